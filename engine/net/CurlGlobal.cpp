#include "engine/net/CurlGlobal.h"

#include <curl/curl.h>

#include "engine/core/Log.h"

namespace engine::net_detail {

bool EnsureCurlGlobalInit() {
    // Never cleaned up: the state lives as long as the process, and cleanup is not
    // safe while another thread may still be using libcurl.
    static const bool initialised = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            Log::Error(Str("libcurl initialisation failed: ", curl_easy_strerror(code)), "net");
            return false;
        }
        return true;
    }();
    return initialised;
}

}  // namespace engine::net_detail
