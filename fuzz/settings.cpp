// The settings asset: read from its file as the hub reads it, with the command-line overrides applied.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "nexari/QVConfig.h"

namespace {

// A folder of this process's own holding only the file under test, removed at exit.
struct TempRoot {
    std::filesystem::path path;
    TempRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tvr-fuzz-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        engine::Resources::SetRoot(pattern);
    }
    ~TempRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static TempRoot root;
    std::ofstream(root.path / "QVConfigData.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Resources::ClearCache();
    if (auto settings = nexari::QVConfig::Create()) settings->ApplyOverrides();
    return 0;
}
