#include "engine/resources/Texture.h"

#include <algorithm>
#include <climits>
#include <cstring>

// Static linkage keeps these decoder symbols private to this file, so another module
// that compiles its own copy of the decoder links beside us.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The decoder appends each image data chunk to a buffer it grows chunk by chunk; an empty
// first chunk reaches memcpy with a null buffer, which is undefined. Empty data chunks carry
// nothing, so they are dropped before decoding; `bytes` is returned untouched when it has
// none (the usual case). Chunks past a malformed one are left to the decoder to refuse.
std::span<const uint8_t> WithoutEmptyDataChunks(std::span<const uint8_t> bytes, std::vector<uint8_t>& copy) {
    constexpr size_t kSignature = 8, kChunkFrame = 12;  // length, type, CRC
    auto isEmptyData = [&](size_t at) {
        return BigEndian32(&bytes[at]) == 0 && std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
    };
    bool any = false;
    for (size_t at = kSignature; at + kChunkFrame <= bytes.size();) {
        const uint32_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - kChunkFrame) break;
        any = any || isEmptyData(at);
        at += kChunkFrame + length;
    }
    if (!any) return bytes;
    copy.assign(bytes.begin(),
                bytes.begin() + static_cast<std::ptrdiff_t>(std::min(kSignature, bytes.size())));
    size_t at = kSignature;
    for (; at + kChunkFrame <= bytes.size();) {
        const uint32_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - kChunkFrame) break;
        const size_t end = at + kChunkFrame + length;
        if (!isEmptyData(at))
            copy.insert(copy.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    if (at < bytes.size())
        copy.insert(copy.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    return copy;
}

}  // namespace

std::shared_ptr<const Texture> Texture::FromPngBytes(std::span<const uint8_t> bytes, const std::string& name,
                                                     std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "not a PNG image (empty or too large)";
        return nullptr;
    }
    std::vector<uint8_t> cleaned;
    bytes = WithoutEmptyDataChunks(bytes, cleaned);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
        const char* reason = stbi_failure_reason();
        error = std::string("not a PNG image: ") + (reason ? reason : "unknown format");
        return nullptr;
    }
    if (static_cast<int64_t>(width) * height > kMaxPixels) {
        error = "the PNG image is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than the " + std::to_string(kMaxPixels) + " a texture may hold";
        return nullptr;
    }
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                          &channels, kBytesPerPixel);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = std::string("cannot decode the PNG image: ") + (reason ? reason : "unknown failure");
        return nullptr;
    }
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(width) * height * kBytesPerPixel);
    stbi_image_free(data);
    return std::shared_ptr<const Texture>(new Texture(name, width, height, std::move(rgba)));
}

std::shared_ptr<const Texture> Texture::Create(std::string name, int width, int height,
                                               std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * kBytesPerPixel)
        return nullptr;
    return std::shared_ptr<const Texture>(new Texture(std::move(name), width, height, std::move(rgba)));
}

Color Texture::GetPixel(int x, int y) const {
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * kBytesPerPixel];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

}  // namespace engine
