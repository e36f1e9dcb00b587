/*
 * Decides whether a URL may be requested: https to any host, plain http just to loopback hosts.
 * CheckUrlPolicy parses the text once with libcurl and takes the scheme, host and normalised URL
 * from that one handle, so the URL it returns is the one it checked. Each failed step returns at
 * once with a reason.
 */
#include "engine/net/UrlPolicy.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/CurlGlobal.h"

namespace engine {

namespace {

struct CurlUrlDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};

using CurlString = std::unique_ptr<char, CurlStringDeleter>;

// The string is allocated by libcurl and must go back through curl_free, which CurlString does. A
// part that is absent gives null, like any other failure.
CurlString GetPart(CURLU* handle, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, 0) != CURLUE_OK) {
        return nullptr;
    }
    return CurlString(text);
}

std::string Lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The parser has already normalised numeric IPv4 forms ("127.1", "0x7f000001")
// to dotted quads, so the checks below see the address the connection will use.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    // libcurl returns IPv6 hosts in brackets, which inet_pton does not accept.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        const std::string inner = host.substr(1, host.size() - 2);
        in6_addr v6{};
        return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

UrlPolicyVerdict Refuse(std::string reason) {
    UrlPolicyVerdict verdict;
    verdict.reason = std::move(reason);
    return verdict;
}

}  // namespace

UrlPolicyVerdict CheckUrlPolicy(std::string_view url) {
    if (url.empty()) {
        return Refuse("empty URL");
    }
    // The parser takes a C string; an embedded NUL would make it check a different
    // URL than the caller passed.
    if (url.find('\0') != std::string_view::npos) {
        return Refuse("malformed URL (embedded NUL)");
    }
    net_detail::EnsureCurlGlobalInit();

    std::unique_ptr<CURLU, CurlUrlDeleter> handle(curl_url());
    if (!handle) {
        return Refuse("out of memory parsing URL");
    }
    // A string_view need not end in NUL, so the parser gets a copy that does.
    const std::string text(url);
    // With no flags set, libcurl guesses no scheme, so a bare "example.com/a" is refused here.
    const CURLUcode parsed = curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0);
    if (parsed != CURLUE_OK) {
        return Refuse(Str("malformed URL (", curl_url_strerror(parsed), ")"));
    }

    const CurlString schemePart = GetPart(handle.get(), CURLUPART_SCHEME);
    if (!schemePart) {
        return Refuse("URL has no scheme");
    }
    const std::string scheme = Lowercase(schemePart.get());
    if (scheme != "https" && scheme != "http") {
        return Refuse(Str("scheme '", scheme, "' is not allowed; use https"));
    }

    const CurlString hostPart = GetPart(handle.get(), CURLUPART_HOST);
    if (!hostPart || hostPart.get()[0] == '\0') {
        return Refuse("URL has no host");
    }
    const std::string host = Lowercase(hostPart.get());

    UrlPolicyVerdict verdict;
    if (scheme == "http") {
        if (!IsLoopbackHost(host)) {
            return Refuse(Str("plain http is only allowed to loopback hosts, not '", host, "'; use https"));
        }
        // Tells the caller that this allowed URL is unencrypted; it stays unset for https.
        verdict.plainHttp = true;
    }

    const CurlString normalized = GetPart(handle.get(), CURLUPART_URL);
    if (!normalized) {
        return Refuse("malformed URL (cannot be normalised)");
    }
    verdict.allowed = true;
    verdict.normalizedUrl = normalized.get();
    return verdict;
}

}  // namespace engine
