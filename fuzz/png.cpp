// PNG bytes.
#include "engine/resources/Texture.h"
#include "fuzz/FuzzSupport.h"

// The texture and the error are both discarded; returning at all is the pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    std::string error;
    engine::Texture::FromPngBytes({data, size}, "fuzz", error);
    return 0;
}
