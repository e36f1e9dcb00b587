// The settings asset: read from its file as the hub reads it, with the command-line overrides applied.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "nexari/QVConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    // a folder of this process's own, holding only the file under test
    static const std::filesystem::path root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tvr-fuzz-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        engine::Resources::SetRoot(pattern);
        return std::filesystem::path(pattern);
    }();
    std::ofstream(root / "QVConfigData.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Resources::ClearCache();
    if (auto settings = nexari::QVConfig::Create()) settings->ApplyOverrides();
    return 0;
}
