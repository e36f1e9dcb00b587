/*
 * Answers a screenshot request with a log line and writes no file.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace engine {

void NullRenderer::RequestScreenshot(std::string path) {
    Log::Info(Str("NullRenderer: headless, no screenshot written to ", path), "render");
}

}  // namespace engine
