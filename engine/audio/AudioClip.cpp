/*
 * Turns WAV bytes into float clips and clips back into 16-bit WAV bytes. LoadWav and FromWavBytes
 * both run Decode, which walks the RIFF chunks, has ParseFormat check the format and hands the
 * samples to DecodeSample; failure comes back as text in Decoded::error, which the callers log
 * before returning null. Create takes ready samples and checks their shape instead. The private
 * constructor checks nothing and relies on these three for a sample count of frames times channels
 * and for finite samples. WriteWav tests the size limit before it calls ToWavBytes, which does not
 * test it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kCategory = "audio";
// Refuses files no game sound reaches, before reading them whole into memory.
constexpr std::uintmax_t kMaxWavFileBytes = 1u << 30;

// Encoding codes as the fmt chunk stores them. Extensible is only a marker: ParseFormat replaces
// it with the code from the sub-format, so DecodeSample never meets it.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian; joining them byte by byte works on any host byte order and at any
// alignment. Bytes 0x44 0xAC give 0xAC44, which is 44100. The caller must have checked that the
// bytes exist.
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    // Each byte is widened before its shift: as a promoted int, a top byte of 0x80 or more shifted
    // by 24 would reach the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// Takes a four-character literal, whose terminator makes the array length five and is not written.
// A literal of another length does not compile.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

bool TagIs(const std::uint8_t* p, const char (&tag)[5]) {
    return std::memcmp(p, tag, 4) == 0;
}

struct WavFormat {
    std::uint16_t encoding = 0;  // kFormatPcm or kFormatFloat once resolved
    int channels = 0;
    int frequency = 0;
    // Bytes per frame over all channels. ParseFormat accepts only channels * bitsPerSample / 8
    // here, so it is never zero after a successful parse.
    int blockAlign = 0;
    int bitsPerSample = 0;
};

// A decoded clip or the reason there is none.
struct Decoded {
    std::vector<float> samples;
    std::int64_t frames = 0;
    WavFormat format;
    // Empty means success. Callers test this and not the sample count, since zero frames is a
    // valid result.
    std::string error;
};

// Returns the problem as text, or nullopt when the format can be decoded. `p` must have `size`
// readable bytes. Fields are stored before they are checked, so `format` is not to be used after
// an error.
std::optional<std::string> ParseFormat(const std::uint8_t* p, std::uint32_t size, WavFormat& format) {
    if (size < 16) return Str("fmt chunk too short (", size, " bytes)");
    format.encoding = ReadU16(p);
    format.channels = ReadU16(p + 2);
    const std::uint32_t rate = ReadU32(p + 4);
    format.blockAlign = ReadU16(p + 12);
    format.bitsPerSample = ReadU16(p + 14);
    if (format.encoding == kFormatExtensible) {
        // The real encoding is the first two bytes of the sub-format GUID.
        if (size < 40) return Str("extensible fmt chunk too short (", size, " bytes)");
        format.encoding = ReadU16(p + 24);
    }
    if (format.encoding != kFormatPcm && format.encoding != kFormatFloat)
        return Str("unsupported encoding ", format.encoding, " (only PCM and float)");
    if (format.channels < 1 || format.channels > AudioClip::kMaxChannels)
        return Str("unsupported channel count ", format.channels);
    // Checked while still unsigned, because a rate of 0x80000000 or more would not fit the int
    // field.
    if (rate == 0 || rate > static_cast<std::uint32_t>(AudioClip::kMaxFrequency))
        return Str("unsupported sample rate ", rate);
    format.frequency = static_cast<int>(rate);
    const int bits = format.bitsPerSample;
    const bool pcmOk = format.encoding == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatOk = format.encoding == kFormatFloat && (bits == 32 || bits == 64);
    if (!pcmOk && !floatOk)
        return Str("unsupported ", bits, "-bit ", format.encoding == kFormatPcm ? "PCM" : "float",
                   " samples");
    // Stereo 24-bit must give 2 * 24 / 8 = 6. Decode counts frames by blockAlign but steps through
    // samples by bitsPerSample / 8, so the two have to agree.
    if (format.blockAlign != format.channels * bits / 8)
        return Str("block align ", format.blockAlign, " does not match ", format.channels, " x ", bits,
                   " bits");
    return std::nullopt;
}

// Expects a format that ParseFormat accepted; the default case is 32-bit PCM. Integer samples are
// divided by half their range, so the lowest value gives exactly -1 and the highest falls just
// short of 1.
float DecodeSample(const std::uint8_t* p, const WavFormat& format) {
    if (format.encoding == kFormatFloat) {
        float value = 0;
        if (format.bitsPerSample == 32) {
            const std::uint32_t bits = ReadU32(p);
            // Copies the bit pattern instead of converting the number; a pointer cast would break
            // the aliasing rules.
            std::memcpy(&value, &bits, sizeof value);
        } else {
            const std::uint64_t bits = ReadU32(p) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
            double wide = 0;
            std::memcpy(&wide, &bits, sizeof wide);
            value = static_cast<float>(wide);
        }
        return std::isfinite(value) ? value : 0.f;
    }
    switch (format.bitsPerSample) {
        case 8:  // unsigned, 128 is silence
            return (static_cast<int>(p[0]) - 128) / 128.f;
        case 16:
            return static_cast<std::int16_t>(ReadU16(p)) / 32768.f;
        case 24: {
            std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
            // Extends the sign by hand: bytes FF FF FF read as 16777215, and taking away 16777216
            // leaves -1. Without this, negative samples would read as large positive ones.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v / 8388608.0);
        }
        default:
            // Divides in double, since a float has too few mantissa bits for every 32-bit integer.
            return static_cast<float>(static_cast<std::int32_t>(ReadU32(p)) / 2147483648.0);
    }
}

// Only notes where the samples lie during the walk and decodes them afterwards, so fmt and data
// may come in either order. Unknown chunks and further data chunks are passed over.
Decoded Decode(std::span<const std::uint8_t> bytes) {
    Decoded result;
    const std::uint8_t* base = bytes.data();
    const std::size_t total = bytes.size();
    // The length test comes first: it makes both tags readable and keeps `total - 8` below from
    // wrapping.
    if (total < 12 || !TagIs(base, "RIFF") || !TagIs(base + 8, "WAVE")) {
        result.error = "not a RIFF/WAVE file";
        return result;
    }
    // Writers that stream often leave the RIFF size at a placeholder (0, or more than was
    // written); then the chunks run to the end of the bytes we hold. A plausible size also
    // keeps trailing junk after the RIFF form out of the chunk walk.
    const std::size_t riffSize = ReadU32(base + 4);
    // The size field counts from byte 8 and includes the four bytes of WAVE, so less than 4 is not
    // plausible. With 100 bytes held, a field of 60 ends the walk at 68, while 0 or 500 ends it at
    // 100.
    const std::size_t riffEnd = riffSize >= 4 && riffSize <= total - 8 ? 8 + riffSize : total;

    const std::uint8_t* dataChunk = nullptr;
    std::uint32_t dataSize = 0;
    bool haveFormat = false;
    std::size_t offset = 12;
    // Fewer than eight bytes left cannot hold a chunk header; they end the walk without an error.
    while (offset + 8 <= riffEnd) {
        const std::uint8_t* header = base + offset;
        const std::uint32_t size = ReadU32(header + 4);
        const std::size_t available = riffEnd - offset - 8;
        // Bounds each chunk to the bytes held before ParseFormat or the sample loop reads from it.
        if (size > available) {
            result.error = Str("truncated '", std::string(reinterpret_cast<const char*>(header), 4),
                               "' chunk (claims ", size, " bytes, ", available, " present)");
            return result;
        }
        if (TagIs(header, "fmt ")) {
            if (auto problem = ParseFormat(header + 8, size, result.format)) {
                result.error = *problem;
                return result;
            }
            haveFormat = true;
        } else if (TagIs(header, "data") && dataChunk == nullptr) {
            dataChunk = header + 8;
            dataSize = size;
        }
        // Chunks are word aligned; the pad byte after an odd last chunk may be missing.
        offset += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (!haveFormat) {
        result.error = "no fmt chunk";
        return result;
    }
    if (dataChunk == nullptr) {
        result.error = "no data chunk";
        return result;
    }
    const WavFormat& format = result.format;
    const std::size_t frameBytes = static_cast<std::size_t>(format.blockAlign);
    // An empty data chunk passes this test and gives a clip of zero frames.
    if (dataSize % frameBytes != 0) {
        result.error = Str("data chunk of ", dataSize, " bytes is not whole ", frameBytes, "-byte frames");
        return result;
    }
    result.frames = static_cast<std::int64_t>(dataSize / frameBytes);
    // For example, 176400 bytes of 16-bit stereo have 4-byte frames: 44100 frames, 88200 samples
    // of 2 bytes each.
    const std::size_t sampleCount = static_cast<std::size_t>(result.frames) * format.channels;
    const std::size_t sampleBytes = static_cast<std::size_t>(format.bitsPerSample / 8);
    result.samples.resize(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i)
        result.samples[i] = DecodeSample(dataChunk + i * sampleBytes, format);
    return result;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::int64_t frames, int channels, int frequency,
                     std::vector<float> data)
    : _name(std::move(name)),
      _frames(frames),
      _channels(channels),
      _frequency(frequency),
      _data(std::move(data)) {}

std::shared_ptr<const AudioClip> AudioClip::FromWavBytes(std::span<const std::uint8_t> bytes,
                                                         const std::string& name) {
    Decoded decoded = Decode(bytes);
    if (!decoded.error.empty()) {
        Log::Error(Str("cannot decode WAV '", name, "': ", decoded.error), kCategory);
        return nullptr;
    }
    // Uses new because make_shared cannot reach the private constructor.
    return std::shared_ptr<const AudioClip>(new AudioClip(
        name, decoded.frames, decoded.format.channels, decoded.format.frequency, std::move(decoded.samples)));
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Error(Str("cannot open WAV '", path, "': ", ec.message()), kCategory);
        return nullptr;
    }
    if (size > kMaxWavFileBytes) {
        Log::Error(Str("cannot load WAV '", path, "': ", size, " bytes is too large"), kCategory);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that shrank after its size was taken gives a short read and fails here. An empty file
    // gets through and is turned down by Decode.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Error(Str("cannot read WAV '", path, "'"), kCategory);
        return nullptr;
    }
    Decoded decoded = Decode(bytes);
    if (!decoded.error.empty()) {
        Log::Error(Str("cannot decode WAV '", path, "': ", decoded.error), kCategory);
        return nullptr;
    }
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::filesystem::path(path).stem().string(), decoded.frames, decoded.format.channels,
                      decoded.format.frequency, std::move(decoded.samples)));
}

std::shared_ptr<const AudioClip> AudioClip::Create(const std::string& name, std::int64_t frames, int channels,
                                                   int frequency, std::vector<float> data) {
    // Ruling out negative counts first keeps the casts in the size check below from turning them
    // into huge unsigned values.
    if (channels < 1 || channels > kMaxChannels || frequency <= 0 || frequency > kMaxFrequency ||
        frames < 0) {
        Log::Error(Str("cannot create clip '", name, "': ", frames, " frames, ", channels, " channels at ",
                       frequency, " Hz is not a valid shape"),
                   kCategory);
        return nullptr;
    }
    if (data.size() != static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels)) {
        Log::Error(Str("cannot create clip '", name, "': ", data.size(), " samples for ", frames,
                       " frames x ", channels, " channels"),
                   kCategory);
        return nullptr;
    }
    // ToWavBytes depends on this: lround has no defined result for NaN.
    for (float& sample : data)
        if (!std::isfinite(sample)) sample = 0.f;
    return std::shared_ptr<const AudioClip>(
        new AudioClip(name, frames, channels, frequency, std::move(data)));
}

std::vector<std::uint8_t> AudioClip::ToWavBytes() const {
    // Two bytes per sample keep the data size even, so the chunk needs no pad byte.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(_data.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, static_cast<std::uint16_t>(_channels));
    PutU32(out, static_cast<std::uint32_t>(_frequency));
    PutU32(out, static_cast<std::uint32_t>(_frequency * _channels * 2));
    PutU16(out, static_cast<std::uint16_t>(_channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float sample : _data) {
        const float clamped = std::clamp(sample, -1.f, 1.f);
        // Scaling by 32767 keeps 1.0 inside the 16-bit range, where 32768 would wrap to -32768.
        // 0.5 gives 16383.5, which rounds away from zero to 16384, and -1 gives -32767.
        const long scaled = std::lround(clamped * 32767.f);
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled)));
    }
    return out;
}

bool AudioClip::WriteWav(const std::string& path) const {
    // The RIFF size field holds the data bytes plus 36, so the limit lies 36 below the 32-bit
    // maximum.
    if (_data.size() * 2 > std::numeric_limits<std::uint32_t>::max() - 36u) {
        Log::Error(Str("cannot write WAV '", path, "': clip '", _name, "' is too long for a WAV file"),
                   kCategory);
        return false;
    }
    const std::vector<std::uint8_t> bytes = ToWavBytes();
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk shows in the stream state tested next.
        // Windows also resists removing or renaming a file that is still open.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            Log::Error(Str("cannot write WAV '", path, "'"), kCategory);
            return false;
        }
    }
    std::error_code ec;
    // `path` is touched only here, once the whole file is written, so a failure above leaves an
    // earlier file there as it was.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        Log::Error(Str("cannot write WAV '", path, "': ", ec.message()), kCategory);
        return false;
    }
    return true;
}

}  // namespace engine
