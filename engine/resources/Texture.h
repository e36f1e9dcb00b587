#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A decoded image: RGBA8 pixels, rows top to bottom. Immutable once made; share it as
// std::shared_ptr<const Texture>.
class Texture {
public:
    static constexpr int kBytesPerPixel = 4;
    // The most pixels an image may decode to (4096 x 4096, 64 MB of RGBA): a small
    // compressed file can claim far more, and is refused before it is decoded.
    static constexpr int64_t kMaxPixels = int64_t{4096} * 4096;

    // Decodes PNG bytes; `name` names the texture and the error. Null with `error` set on failure.
    static std::shared_ptr<const Texture> FromPngBytes(std::span<const uint8_t> bytes,
                                                       const std::string& name, std::string& error);
    // Wraps raw RGBA8 pixels (width x height x 4 bytes); null when the sizes disagree.
    static std::shared_ptr<const Texture> Create(std::string name, int width, int height,
                                                 std::vector<uint8_t> rgba);

    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    std::span<const uint8_t> pixels() const { return _pixels; }
    // Colour of the pixel at column x, row y (row 0 is the top); both must be in range.
    Color GetPixel(int x, int y) const;

private:
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
        : _name(std::move(name)), _width(width), _height(height), _pixels(std::move(rgba)) {}

    std::string _name;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
