#pragma once

#include <string>
#include <string_view>

namespace engine {

// The outcome of checking a URL against the web policy.
struct UrlPolicyVerdict {
    bool allowed = false;
    // The URL as the transfer will use it (normalised by the same parser); empty when refused.
    std::string normalizedUrl;
    // True when the URL is plain http to a loopback host.
    bool plainHttp = false;
    // Why the URL was refused; never contains the URL's path or query.
    std::string reason;
};

// Decides whether `url` may be requested: https to any host, plain http only to
// loopback hosts (127.0.0.0/8, ::1, localhost). Anything else, including malformed
// URLs and other schemes, is refused. Pure; callable from any thread.
UrlPolicyVerdict CheckUrlPolicy(std::string_view url);

}  // namespace engine
