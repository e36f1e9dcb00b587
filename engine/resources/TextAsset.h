#pragma once

#include <string>

namespace engine {

// The text of a resource file (.txt, .json, .csv, .xml loaded as text), byte for byte.
class TextAsset {
public:
    TextAsset(std::string assetName, std::string content)
        : _name(std::move(assetName)), _text(std::move(content)) {}

    // The file's stem.
    const std::string& name() const { return _name; }
    const std::string& text() const { return _text; }

private:
    std::string _name;
    std::string _text;
};

}  // namespace engine
