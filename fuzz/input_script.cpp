// An input script's text.
#include "engine/platform/InputScript.h"
#include "fuzz/FuzzSupport.h"

// Rejected text is a normal outcome, so the parse result and error are dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    std::string error;
    engine::InputScript::Parse(fuzz::Text(data, size), error);
    return 0;
}
