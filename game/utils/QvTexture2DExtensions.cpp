/*
 * Builds new textures from the bytes of existing ones: the pixels are copied into a vector, edited
 * there if needed, and handed to Texture::Create with the source's name and size.
 */
#include "game/utils/QvTexture2DExtensions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/resources/Texture.h"

namespace game {
namespace {

// Clamping comes before the narrowing cast, so 1.2 gives 255 instead of wrapping to 50; 0.5 rounds
// to 128.
uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

}  // namespace

std::shared_ptr<const engine::Texture> QvTexture2DExtensions::Duplicate(
    const std::shared_ptr<const engine::Texture>& that) {
    if (!that) return nullptr;
    const auto pixels = that->pixels();
    return engine::Texture::Create(that->name(), that->width(), that->height(),
                                   std::vector<uint8_t>(pixels.begin(), pixels.end()));
}

std::shared_ptr<const engine::Texture> QvTexture2DExtensions::DuplicateReadable(
    const std::shared_ptr<const engine::Texture>& that) {
    return Duplicate(that);
}

std::shared_ptr<const engine::Texture> QvTexture2DExtensions::ReplaceColor(
    const std::shared_ptr<const engine::Texture>& that, const engine::Color& color,
    const engine::Color& colorReplace) {
    if (!that) return nullptr;
    const auto source = that->pixels();
    std::vector<uint8_t> pixels(source.begin(), source.end());
    const uint8_t replacement[4] = {Byte(colorReplace.r), Byte(colorReplace.g), Byte(colorReplace.b),
                                    Byte(colorReplace.a)};
    const float wanted[4] = {color.r, color.g, color.b, color.a};
    // Writing the bound as i + 3 avoids unsigned underflow on an empty buffer and stops before an
    // incomplete last pixel.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        float distance = 0;
        for (size_t c = 0; c < 4; ++c) {
            const float d = static_cast<float>(pixels[i + c]) / 255.f - wanted[c];
            distance += d * d;
        }
        // One byte step in one channel is already about 1.5e-5, so the limit only absorbs float
        // rounding. A wanted channel of 0.5 lies between 127 and 128 and matches no pixel.
        if (distance < 1e-10f)
            std::copy(replacement, replacement + 4, pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return engine::Texture::Create(that->name(), that->width(), that->height(), std::move(pixels));
}

}  // namespace game
