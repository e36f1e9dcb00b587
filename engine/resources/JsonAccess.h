#pragma once

// Inside the resources module only: the bridge between JsonValue and the JSON library.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/resources/Json.h"

namespace engine::detail {

// The reader of the resource loader's JSON nodes.
const DataReader& JsonReader();

struct JsonAccess {
    static JsonValue Wrap(const nlohmann::json& node) { return JsonValue(&node, JsonReader()); }
    // Null for a missing value or one another reader made.
    static const nlohmann::json* Native(const JsonValue& value) {
        return value.reader() == &JsonReader() ? static_cast<const nlohmann::json*>(value.node()) : nullptr;
    }
};

// Logs an error line of the resource loader. Its messages quote names, keys and paths read
// from files, so line breaks are escaped too: a file cannot write a log line of its own.
void LogError(std::string_view message, std::string_view category);

// Reads a whole file; false with `reason` ("not a regular file", "Permission denied") otherwise.
bool ReadFileBytes(const std::filesystem::path& file, std::string& out, std::string& reason);

// Parses authored JSON (comments allowed). False with a message naming the position on failure.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace engine::detail
