#include "engine/resources/Texture.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <zlib.h>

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

// Walks the chunks before the decoder sees them, for two of its habits: it sizes its buffer for
// image data by what a chunk's header claims, before reading it (a few bytes claiming 2 GB
// make it allocate 2 GB), and an empty first data chunk makes it copy from a null buffer
// (undefined). A chunk that claims more bytes than the file holds is refused here; empty data
// chunks carry nothing and are dropped (into `copy`; `bytes` is handed back untouched when
// there are none, the usual case). What follows the end chunk, and a file too short to hold
// a chunk, are left to the decoder to judge.
bool CheckChunks(std::span<const uint8_t>& bytes, std::vector<uint8_t>& copy, std::string& error) {
    constexpr size_t kSignature = 8, kChunkFrame = 12;  // length, type, CRC
    if (bytes.size() < kSignature + kChunkFrame) return true;
    bool anyEmptyData = false;
    size_t end = bytes.size();
    for (size_t at = kSignature; at + kChunkFrame <= bytes.size();) {
        const uint32_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - kChunkFrame) {
            error = "not a PNG image: a chunk claims " + std::to_string(length) +
                    " bytes, more than the file holds";
            return false;
        }
        anyEmptyData = anyEmptyData || (length == 0 && std::memcmp(&bytes[at + 4], "IDAT", 4) == 0);
        at += kChunkFrame + length;
        if (std::memcmp(&bytes[at - length - 8], "IEND", 4) == 0) {
            end = at;
            break;
        }
    }
    if (!anyEmptyData) return true;
    copy.assign(bytes.begin(), bytes.begin() + kSignature);
    size_t at = kSignature;
    while (at + kChunkFrame <= end) {
        const size_t next = at + kChunkFrame + BigEndian32(&bytes[at]);
        if (next != at + kChunkFrame || std::memcmp(&bytes[at + 4], "IDAT", 4) != 0)
            copy.insert(copy.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(next));
        at = next;
    }
    copy.insert(copy.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    bytes = copy;
    return true;
}

// Whether the image data (the data chunks' bytes, one zlib stream) inflates to at most
// `limitBytes`. The decoder grows its output for as long as the stream goes on, so a small
// stream of zeros would take gigabytes before it is judged; counting first needs only a
// fixed buffer. A stream that is malformed is left to the decoder to refuse.
bool InflatesWithin(std::span<const uint8_t> png, uint64_t limitBytes) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return true;
    unsigned char out[1 << 15];
    uint64_t total = 0;
    bool within = true, done = false;
    for (size_t at = 8; !done && at + 12 <= png.size();) {
        const uint32_t length = BigEndian32(&png[at]);
        if (length > png.size() - at - 12) break;
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0 && length > 0) {
            z.next_in = const_cast<Bytef*>(&png[at + 8]);
            z.avail_in = length;
            do {
                z.next_out = out;
                z.avail_out = sizeof out;
                const int rc = inflate(&z, Z_NO_FLUSH);
                total += sizeof out - z.avail_out;
                if (total > limitBytes) within = false;
                if (!within || rc == Z_STREAM_END || (rc != Z_OK && rc != Z_BUF_ERROR)) done = true;
            } while (!done && z.avail_out == 0);
        }
        at += 12 + length;
    }
    inflateEnd(&z);
    return within;
}

// The most bytes the image data of a `width` x `height` PNG with this header may inflate to:
// one filter byte per row and up to 8 bytes a pixel (16-bit RGBA), doubled for interlacing.
uint64_t InflatedBound(std::span<const uint8_t> png, int width, int height) {
    uint64_t bytesPerPixel = 8;
    if (png.size() >= 26 && std::memcmp(&png[12], "IHDR", 4) == 0) {
        const uint64_t depth = png[24];
        const uint64_t channels = png[25] == 2 ? 3 : png[25] == 4 ? 2 : png[25] == 6 ? 4 : 1;
        bytesPerPixel = (channels * depth + 7) / 8;
    }
    const uint64_t rowBytes = 1 + bytesPerPixel * static_cast<uint64_t>(width);
    return 2 * rowBytes * static_cast<uint64_t>(height) + 1024;
}

}  // namespace

std::shared_ptr<const Texture> Texture::FromPngBytes(std::span<const uint8_t> bytes, const std::string& name,
                                                     std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "not a PNG image (empty or too large)";
        return nullptr;
    }
    std::vector<uint8_t> cleaned;
    if (!CheckChunks(bytes, cleaned, error)) return nullptr;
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
    if (!InflatesWithin(bytes, InflatedBound(bytes, width, height))) {
        error = "not a PNG image: its image data inflates to more than a " + std::to_string(width) + " x " +
                std::to_string(height) + " image holds";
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
