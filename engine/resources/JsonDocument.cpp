/*
 * Parses into a fresh block and swaps it in only on success, so a failed Parse leaves the
 * document's earlier values in place.
 */
#include "engine/resources/JsonDocument.h"

#include "engine/resources/JsonAccess.h"

namespace engine {

struct JsonDocument::Data {
    nlohmann::json json;
    bool parsed = false;
};

JsonDocument::JsonDocument() : _data(std::make_shared<Data>()) {}
JsonDocument::~JsonDocument() = default;

bool JsonDocument::Parse(std::string_view text, std::string& error) {
    auto data = std::make_shared<Data>();
    if (!detail::ParseJson(text, data->json, error)) return false;
    data->parsed = true;
    // Copies of this document keep the old block.
    _data = std::move(data);
    return true;
}

JsonValue JsonDocument::root() const {
    return _data->parsed ? detail::JsonAccess::Wrap(_data->json) : JsonValue();
}

}  // namespace engine
