#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace engine::testing {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// httplib puts these four into request.headers itself to expose the socket's endpoints; they are
// not part of what the client sent.
bool IsPseudoHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

int BoundLoopbackSocket(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket() failed");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("bind() failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// A throwaway self-signed certificate for 127.0.0.1, valid for a day.
std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
    if (!key || !cert) {
        throw std::runtime_error("could not make a test certificate");
    }
    // The field counts from zero, so 2 means X.509 version 3.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer equal to subject, signed with its own key, is what makes it self-signed. The
    // signature covers the fields, so X509_sign has to come after every setter.
    X509_set_issuer_name(cert.get(), name);
    X509_set_pubkey(cert.get(), key.get());
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        throw std::runtime_error("could not sign the test certificate");
    }
    // The server takes its own references.
    return std::make_unique<httplib::SSLServer>(cert.get(), key.get());
}

}  // namespace

bool ReceivedRequest::HasHeader(const std::string& name) const {
    for (const auto& header : headers) {
        if (SameName(header.first, name)) {
            return true;
        }
    }
    return false;
}

// Returns the first match of a repeated header. An absent header and one with an empty value both
// give an empty string; HasHeader tells them apart.
std::string ReceivedRequest::Header(const std::string& name) const {
    for (const auto& header : headers) {
        if (SameName(header.first, name)) {
            return header.second;
        }
    }
    return {};
}

// http is bound to *owned, so owned has to stay declared first: members are initialised in
// declaration order. Through the base class reference the plain and the TLS server are used alike.
struct LoopbackServer::Server {
    std::unique_ptr<httplib::Server> owned;
    httplib::Server& http;

    explicit Server(std::unique_ptr<httplib::Server> server) : owned(std::move(server)), http(*owned) {}
};

LoopbackServer::LoopbackServer(Transport transport)
    : _server(std::make_unique<Server>(transport == Transport::HttpsSelfSigned
                                           ? MakeSelfSignedServer()
                                           : std::make_unique<httplib::Server>())),
      _tls(transport == Transport::HttpsSelfSigned) {
    _handler = [](const ReceivedRequest&) { return ServerReply{}; };
    _server->http.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        ReceivedRequest received;
        received.method = request.method;
        received.path = request.path;
        received.body = request.body;
        for (const auto& [name, value] : request.headers) {
            if (!IsPseudoHeader(name)) {
                received.headers.emplace_back(name, value);
            }
        }
        Handler handler;
        {
            std::lock_guard lock(_mutex);
            // Recorded before the handler runs, so WaitForRequests also counts requests whose
            // reply hangs.
            _requests.push_back(received);
            // Copied so that it runs without the lock: a handler may then call Requests() itself,
            // and SetHandler during a request takes effect from the next one.
            handler = _handler;
        }
        _changed.notify_all();
        ServerReply reply = handler(received);
        if (reply.hang) {
            std::unique_lock lock(_mutex);
            ++_hanging;
            _changed.notify_all();
            // Bounded so a test that forgets to release cannot wedge the server forever.
            _changed.wait_for(lock, std::chrono::seconds(20), [this] { return _released; });
            --_hanging;
            _changed.notify_all();
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) {
            response.set_header(name, value);
        }
        if (reply.chunked) {
            // The provider runs after this lambda has returned, when reply is gone, so it carries
            // its own copy of the body. done() ends the chunked stream.
            response.set_chunked_content_provider(reply.contentType,
                                                  [body = reply.body](size_t, httplib::DataSink& sink) {
                                                      sink.write(body.data(), body.size());
                                                      sink.done();
                                                      return true;
                                                  });
        } else {
            response.set_content(reply.body, reply.contentType.c_str());
        }
    });
    _port = _server->http.bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("loopback server could not bind");
    }
    _thread = std::thread([this] { _server->http.listen_after_bind(); });
    // stop() is a no-op until the accept loop runs, so wait for it (bounded).
    for (int i = 0; i < 500 && !_server->http.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

LoopbackServer::~LoopbackServer() {
    // Comes first: a handler still waiting would otherwise hold up the join for as long as 20
    // seconds.
    ReleaseHanging();
    _server->http.stop();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void LoopbackServer::SetHandler(Handler handler) {
    std::lock_guard lock(_mutex);
    _handler = std::move(handler);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return (_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(_port) + path;
}

std::vector<ReceivedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

int LoopbackServer::HangingCount() const {
    std::lock_guard lock(_mutex);
    return _hanging;
}

// Counts handlers blocked at this moment, not all that ever hung; after a timeout the result is
// whether the condition holds then.
bool LoopbackServer::WaitForHanging(int count, int maxMs) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::milliseconds(maxMs), [&] { return _hanging >= count; });
}

bool LoopbackServer::WaitForRequests(size_t count, int maxMs) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::milliseconds(maxMs),
                             [&] { return _requests.size() >= count; });
}

void LoopbackServer::ReleaseHanging() {
    std::lock_guard lock(_mutex);
    _released = true;
    _changed.notify_all();
}

RawListener::RawListener() {
    _fd = BoundLoopbackSocket(_port);
    if (listen(_fd, 16) != 0) {
        // The destructor does not run when a constructor throws, so the descriptor is closed by
        // hand.
        close(_fd);
        throw std::runtime_error("listen() failed");
    }
}

RawListener::~RawListener() {
    close(_fd);
}

// A listening socket polls readable while a connection is queued. Nothing is accepted here, so
// asking again can still give true until ServeOne takes the connection.
bool RawListener::SawConnection(int waitMs) const {
    pollfd entry{_fd, POLLIN, 0};
    return poll(&entry, 1, waitMs) > 0 && (entry.revents & POLLIN) != 0;
}

std::string RawListener::ServeOne(int maxMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    const auto msLeft = [&] {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Clamped because poll treats a negative timeout as waiting forever.
        return static_cast<int>(std::max<long long>(0, left.count()));
    };
    if (!SawConnection(msLeft())) {
        return {};
    }
    const int connection = accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
        return {};
    }
    std::string data;
    // npos stands for a length not known yet; it keeps the loop reading until the blank line after
    // the head shows up.
    size_t wanted = std::string::npos;
    while (data.size() < wanted) {
        pollfd entry{connection, POLLIN, 0};
        if (poll(&entry, 1, msLeft()) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            break;
        }
        data.append(buffer, static_cast<size_t>(got));
        const size_t headEnd = data.find("\r\n\r\n");
        if (wanted == std::string::npos && headEnd != std::string::npos) {
            size_t length = 0;
            const size_t field = data.find("\r\nContent-Length: ");
            // The match must lie inside the head, since a body may contain the same text. 18 is
            // the length of the searched string, so the number starts right after it.
            if (field != std::string::npos && field < headEnd) {
                length = std::stoul(data.substr(field + 18));
            }
            // With the blank line found at offset 100 and a length of 5, the request is complete
            // at 109 bytes.
            wanted = headEnd + 4 + length;
        }
    }
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    close(connection);
    // Exact equality also rejects the npos case, where the head never completed.
    return data.size() == wanted ? data : std::string();
}

int ClosedLoopbackPort() {
    int port = 0;
    close(BoundLoopbackSocket(port));
    return port;
}

int CountOpenFds() {
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) {
        return -1;
    }
    int count = 0;
    while (readdir(dir) != nullptr) {
        ++count;
    }
    closedir(dir);
    return count;  // includes ".", ".." and the directory's own descriptor: constant overhead
}

}  // namespace engine::testing
