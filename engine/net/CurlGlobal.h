#pragma once

namespace engine::net_detail {

// Initialises libcurl's process-wide state once; safe to call from any thread.
// Returns false when initialisation failed (requests then fail as connection errors).
bool EnsureCurlGlobalInit();

}  // namespace engine::net_detail
