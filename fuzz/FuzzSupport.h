#pragma once

// Shared set-up of the fuzz harnesses: each harness defines LLVMFuzzerTestOneInput and
// calls Setup() first. Built as libFuzzer fuzzers with TVR_FUZZ (clang), or linked to a
// replay driver that runs a corpus once, as a test.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process: registers every type the game knows, silences the log (the inputs
// are meant to be wrong; printing each error would dominate the run) and points the
// resources at the repository's folder.
void Setup();

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
