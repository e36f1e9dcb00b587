#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace engine::testing {

// A fresh directory under the system temp folder, removed with its content afterwards.
class VendorTempDir {
public:
    VendorTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tvr-vendor-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        _path = pattern;
    }
    ~VendorTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    VendorTempDir(const VendorTempDir&) = delete;
    VendorTempDir& operator=(const VendorTempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The lines of a text file; empty when it does not exist.
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace engine::testing
