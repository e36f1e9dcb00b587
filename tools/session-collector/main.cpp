// session-collector: receives the analytics session posts of local runs on 127.0.0.1,
// keeps every body in a SQLite file and prints one line per session.
//
//   session-collector --db FILE [--port N] [--port-file FILE]
//
// Port 0 (the default) takes a free port; the port is printed and, with --port-file,
// written to that file once the server listens. SIGINT or SIGTERM stop it.

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tools/session-collector/SessionStore.h"

namespace {

constexpr size_t kMaxBodyBytes = 4u * 1024u * 1024u;

constexpr const char* kUsage =
    "usage: session-collector --db FILE [--port N] [--port-file FILE]\n"
    "  Receives the analytics session posts of local runs on 127.0.0.1 (run the game with\n"
    "  --set URL_PROD=http://127.0.0.1:PORT/v), keeps every body in the SQLite file FILE and\n"
    "  prints one line per session. --port 0 (the default) takes a free port; the port is\n"
    "  printed and, with --port-file, written to that file once the server listens.\n"
    "  SIGINT or SIGTERM stop it. Exit 0 when stopped, 1 when FILE or the port cannot be\n"
    "  opened, 2 for bad arguments.\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// One line: the session key and its counts, never the device identifiers.
std::string Summary(const std::string& body) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return "not JSON";
    const auto session = json.value("session", nlohmann::json());
    if (!session.is_object()) return "no session";
    auto count = [&](const char* list) {
        const auto it = session.find(list);
        return it != session.end() && it->is_array() ? it->size() : size_t{0};
    };
    std::string line = "session " + session.value("key", std::string("?"));
    line += " games=" + std::to_string(count("games"));
    line += " events=" + std::to_string(session.contains("events") ? session["events"].size() : 0);
    line += " ads=" + std::to_string(count("ads_interstitial") + count("ads_rewarded") + count("ads_banner") +
                                     count("ads_inapp"));
    line += " playtime_ms=" + std::to_string(session.value("playtime", 0));
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dbPath, portFile;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--db")
            dbPath = value;
        else if (arg == "--port-file")
            portFile = value;
        else if (arg == "--port") {
            try {
                port = std::stoi(value);
            } catch (const std::exception&) {
                return Usage();
            }
            if (port < 0 || port > 65535) return Usage();
        } else
            return Usage();
    }
    if (dbPath.empty()) return Usage();

    tools::SessionStore store(dbPath);
    if (!store.ok()) {
        std::fprintf(stderr, "session-collector: %s: %s\n", dbPath.c_str(), store.error().c_str());
        return 1;
    }

    // Signals are taken by one thread that stops the server; the others never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    server.set_payload_max_length(kMaxBodyBytes);
    std::mutex storeMutex;
    server.Post(R"((.*)/v6/analytics/session)",
                [&](const httplib::Request& request, httplib::Response& response) {
                    std::lock_guard lock(storeMutex);
                    if (!store.Add(request.path, request.body)) {
                        std::fprintf(stderr, "session-collector: cannot store: %s\n", store.error().c_str());
                        response.status = 500;
                        return;
                    }
                    std::printf("session-collector: %s (%zu bytes) %s\n", request.path.c_str(),
                                request.body.size(), Summary(request.body).c_str());
                    std::fflush(stdout);
                    response.set_content("{}", "application/json");
                });

    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "session-collector: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf(
        "session-collector: listening on http://127.0.0.1:%d (post to "
        "http://127.0.0.1:%d/v6/analytics/session)\n",
        bound, bound);
    std::fflush(stdout);
    if (!portFile.empty()) {
        const std::string temporary = portFile + ".tmp";
        std::ofstream(temporary) << bound << "\n";
        std::rename(temporary.c_str(), portFile.c_str());  // readers never see a half-written file
    }

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    server.listen_after_bind();
    // listen ended by itself (not by a signal): let the stopper thread go too.
    kill(getpid(), SIGTERM);
    stopper.join();
    return 0;
}
