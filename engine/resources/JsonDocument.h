#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/Json.h"

namespace engine {

// A parsed JSON text that owns its values, for asset loaders outside this module. Views
// from root() stay valid while the document (or a copy of it) lives.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = default;
    JsonDocument& operator=(const JsonDocument&) = default;

    // Parses authored JSON (comments allowed); false with `error` naming the position on failure.
    bool Parse(std::string_view text, std::string& error);
    // The top-level value; missing until a Parse succeeds.
    JsonValue root() const;

private:
    struct Data;
    std::shared_ptr<Data> _data;
};

}  // namespace engine
