#pragma once

// Child processes for the whole-executable tests that post to the loopback session collector:
// starting them with their output in a file, waiting for them (bounded), and reading what the
// collector kept.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace tvr::collector_testing {

namespace fs = std::filesystem;

// Starts `argv` with stdout and stderr going to `outFile`; returns the child's pid.
inline pid_t Spawn(const std::vector<std::string>& argv, const fs::path& outFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Milliseconds left until `deadline`, never negative.
inline int MsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// Waits for the child, at most `maxSeconds`, woken by its exit (a pid descriptor becomes
// readable); its exit status, or -1 (then it is killed).
inline int Wait(pid_t pid, double maxSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(maxSeconds));
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidFd >= 0) {
        pollfd entry{pidFd, POLLIN, 0};
        poll(&entry, 1, MsLeft(deadline));
        close(pidFd);
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits (at most `maxMs`) until `name` appears in `dir`, woken by the directory's change
// notifications; true when it is there.
inline bool WaitForFile(const fs::path& dir, const std::string& name, int maxMs) {
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0) return fs::exists(dir / name);
    inotify_add_watch(watch, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_CREATE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    // watching before this first look, so an arrival in between is not missed
    while (!fs::exists(dir / name)) {
        pollfd entry{watch, POLLIN, 0};
        if (poll(&entry, 1, MsLeft(deadline)) <= 0) break;
        alignas(inotify_event) char events[4096];
        if (read(watch, events, sizeof(events)) <= 0) break;
    }
    close(watch);
    return fs::exists(dir / name);
}

// A new empty directory /tmp/<prefix>-XXXXXX; empty when none could be made.
inline fs::path MakeTempDirectory(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The session bodies the collector kept in `db`, in arrival order.
inline std::vector<std::string> Bodies(const fs::path& db) {
    std::vector<std::string> bodies;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return bodies;
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT body FROM sessions ORDER BY id", -1, &query, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW)
            bodies.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    }
    sqlite3_finalize(query);
    sqlite3_close(handle);
    return bodies;
}

// The session collector (the executable at `program`) on a free loopback port, its database
// and output in `dir`; killed with the object unless stopped before.
class LoopbackCollector {
public:
    LoopbackCollector(const LoopbackCollector&) = delete;
    LoopbackCollector& operator=(const LoopbackCollector&) = delete;
    LoopbackCollector(std::string program, fs::path dir)
        : _program(std::move(program)), _dir(std::move(dir)) {}
    ~LoopbackCollector() { Kill(); }

    // Starts it; the base address a run posts to (its URL_PROD), empty when it did not start.
    std::string Start() {
        _pid = Spawn({_program, "--db", db().string(), "--port-file", (_dir / "port").string()},
                     _dir / "collector.out");
        if (_pid <= 0) return {};
        WaitForFile(_dir, "port", 5000);
        const std::string port = ReadFile(_dir / "port");
        if (port.empty()) return {};
        return "http://127.0.0.1:" + std::to_string(std::stoi(port)) + "/v";
    }
    // Stops it as a user would (SIGTERM); its exit status.
    int Stop() {
        if (_pid <= 0) return -1;
        kill(_pid, SIGTERM);
        const int status = Wait(_pid, 10);
        _pid = -1;
        return status;
    }
    // Ends it at once (nothing more is kept).
    void Kill() {
        if (_pid <= 0) return;
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
    fs::path db() const { return _dir / "sessions.sqlite"; }
    std::string output() const { return ReadFile(_dir / "collector.out"); }

private:
    std::string _program;
    fs::path _dir;
    pid_t _pid = -1;
};

}  // namespace tvr::collector_testing
