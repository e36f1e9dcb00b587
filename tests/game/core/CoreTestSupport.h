#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/TypeRegistrations.h"
#include "engine/resources/Resources.h"

namespace game::testing {

// Every type of the build registered, as the app does.
inline void RegisterAllTypes() {
    for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
}

// A throw-away resources root for one test, filled with small files; the previous root and
// cache come back when it goes.
class TempResources {
public:
    explicit TempResources(const std::string& tag)
        : _dir(std::filesystem::temp_directory_path() /
               ("tvr-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()))) {
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        engine::Resources::SetRoot(_dir.string());
    }
    ~TempResources() {
        engine::Resources::SetRoot(std::getenv("TVR_RESOURCES") ? std::getenv("TVR_RESOURCES") : "");
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = _dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void Copy(const std::filesystem::path& from, const std::string& relative) const {
        const auto path = _dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(from, path, std::filesystem::copy_options::overwrite_existing);
    }
    // A map template with one empty station (it never ends: no robot runs the end test).
    void WriteMap(const std::string& relative, const std::string& rootName) const {
        Write(relative + ".json", R"({"name": ")" + rootName +
                                      R"(", "components": [{"type": "Map", "stepsParent": {"ref": "Steps"}}],
                                      "children": [{"name": "Steps", "children": [
                                        {"name": "Step0", "components": [{"type": "Step"}]}]}]})");
    }
    const std::filesystem::path& dir() const { return _dir; }

private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path _dir;
};

}  // namespace game::testing
