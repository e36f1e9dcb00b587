#pragma once

#include <memory>
#include <string>

namespace engine {

// What a UI image shows: a sprite's name and pixel size, plus the loaded picture itself
// as an opaque shared asset for the renderer (the UI never looks inside it). Empty when
// no sprite is set.
struct SpriteHandle {
    std::string name;
    float width = 0;
    float height = 0;
    float pixelsPerUnit = 100;
    std::shared_ptr<const void> asset;

    SpriteHandle() = default;
    SpriteHandle(std::string spriteName, float w, float h, std::shared_ptr<const void> picture = nullptr)
        : name(std::move(spriteName)), width(w), height(h), asset(std::move(picture)) {}

    explicit operator bool() const { return !name.empty() || asset != nullptr; }
    friend bool operator==(const SpriteHandle& a, const SpriteHandle& b) {
        return a.name == b.name && a.asset == b.asset && a.width == b.width && a.height == b.height;
    }
};

}  // namespace engine
