/*
 * Builds WAV files in memory and checks how AudioClip decodes, rejects, writes and reloads them.
 * The helpers nest: sample lists become a chunk body, Fmt and Data make chunks, and Riff joins
 * chunks under a file header. Two tables drive parameterised tests, one comparing decoded samples,
 * the other requiring null and a logged reason. The remaining tests cut a valid file at each
 * length, pass bad shapes to Create, and write and load files in a temporary directory.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian; shifting writes the low byte first whatever the host's byte
// order, so 0x1234 becomes 34 12.
void PutU16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low byte first again: 44100 is 0xAC44 and becomes 44 AC 00 00.
void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// One RIFF chunk; `declaredSize` lets a case lie about the body's length.
struct Chunk {
    std::string tag;
    Bytes body;
    // When empty, Riff writes the body's true length.
    std::optional<std::uint32_t> declaredSize;
};

// Block align defaults to the bytes in one frame, so 16-bit stereo gives 2 * 16 / 8 = 4. The
// division drops remainders: 12-bit mono would give 1 and 4-bit mono 0, so cases with such depths
// pass their own value.
Chunk Fmt(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
          std::optional<std::uint16_t> blockAlign = std::nullopt) {
    const std::uint16_t align = blockAlign.value_or(static_cast<std::uint16_t>(channels * bits / 8));
    Chunk chunk{"fmt ", {}, std::nullopt};
    PutU16(chunk.body, encoding);
    PutU16(chunk.body, channels);
    PutU32(chunk.body, rate);
    // Bytes per second: 44100 Hz with 4-byte frames gives 176400.
    PutU32(chunk.body, rate * align);
    PutU16(chunk.body, align);
    PutU16(chunk.body, bits);
    return chunk;
}

// WAVE_FORMAT_EXTENSIBLE: the real encoding sits in the sub-format GUID.
Chunk FmtExtensible(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Chunk chunk = Fmt(0xFFFE, channels, rate, bits);
    // Counts the bytes that follow this field: 2 for valid bits, 4 for the channel mask, 2 for the
    // encoding and 14 for the rest of the GUID.
    PutU16(chunk.body, 22);    // extension size
    PutU16(chunk.body, bits);  // valid bits
    // Speaker mask: front left plus front right for stereo, front centre otherwise.
    PutU32(chunk.body, channels == 2 ? 3u : 4u);
    PutU16(chunk.body, encoding);
    const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    chunk.body.insert(chunk.body.end(), guidTail, guidTail + 14);
    return chunk;
}

Chunk Data(Bytes body) {
    return {"data", std::move(body), std::nullopt};
}

Bytes Pcm16(std::initializer_list<std::int16_t> samples) {
    Bytes out;
    // The cast wraps negatives into two's complement, so -32768 becomes 0x8000 and is stored as 00
    // 80.
    for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

Bytes Float32(std::initializer_list<float> samples) {
    Bytes out;
    for (float s : samples) {
        std::uint32_t bits = 0;
        // Copies the bit pattern instead of converting the value: 0.5f becomes 0x3F000000, not 0.
        std::memcpy(&bits, &s, sizeof bits);
        PutU32(out, bits);
    }
    return out;
}

// Passing riffSize replaces the size in the file header alone; the chunks are written the same
// way.
Bytes Riff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> riffSize = std::nullopt) {
    Bytes body;
    for (const Chunk& chunk : chunks) {
        body.insert(body.end(), chunk.tag.begin(), chunk.tag.end());
        PutU32(body, chunk.declaredSize.value_or(static_cast<std::uint32_t>(chunk.body.size())));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        // Chunks start on even offsets. The pad byte follows the real body length and is not
        // counted in the chunk's size: three bytes are stored as four under a size of 3.
        if (chunk.body.size() % 2 == 1) body.push_back(0);
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    // The size counts the WAVE tag and the chunks but not the 8 bytes before them. A 16-byte fmt
    // and an empty data chunk take 24 + 8 bytes, giving 36 in a 44-byte file.
    PutU32(out, riffSize.value_or(static_cast<std::uint32_t>(4 + body.size())));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

struct DecodeCase {
    const char* label;
    Bytes bytes;
    int channels;
    int frequency;
    std::vector<float> samples;  // interleaved
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.label;
}

class WavDecodeTests : public ::testing::TestWithParam<DecodeCase> {
protected:
    testing::LogCapture _log;
};

TEST_P(WavDecodeTests, DecodesToExpectedSamples) {
    const DecodeCase& c = GetParam();
    auto clip = AudioClip::FromWavBytes(c.bytes, c.label);
    // Stops the test here on null, since the lines below dereference the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.label);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.frequency);
    // samples() counts frames, not single values: four interleaved stereo values are 2 frames, and
    // at 44100 Hz the length is 2 / 44100 seconds.
    const std::int64_t frames = static_cast<std::int64_t>(c.samples.size()) / c.channels;
    EXPECT_EQ(clip->samples(), frames);
    EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(frames) / c.frequency);
    // A size mismatch ends the test before the loop could index past the decoded data.
    ASSERT_EQ(clip->data().size(), c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(clip->data()[i], c.samples[i], 1e-6) << i;
}

std::vector<DecodeCase> DecodeCases() {
    std::vector<DecodeCase> cases;
    // 8-bit PCM is unsigned with silence at 128, so a byte b decodes to (b - 128) / 128: 0 gives
    // -1 and 64 gives -0.5.
    cases.push_back({"pcm8_mono",
                     Riff({Fmt(1, 1, 8000, 8), Data({0, 128, 255, 64})}),
                     1,
                     8000,
                     {-1.f, 0.f, 127 / 128.f, -0.5f}});
    // Signed 16-bit values are divided by 32768, so -32768 reaches -1 exactly while 32767 stays
    // just below 1.
    cases.push_back({"pcm16_stereo",
                     Riff({Fmt(1, 2, 44100, 16), Data(Pcm16({-32768, 32767, 0, 16384}))}),
                     2,
                     44100,
                     {-1.f, 32767 / 32768.f, 0.f, 0.5f}});
    cases.push_back({"pcm16_odd_rate",
                     Riff({Fmt(1, 1, 11025, 16), Data(Pcm16({100, -100, 8192}))}),
                     1,
                     11025,
                     {100 / 32768.f, -100 / 32768.f, 0.25f}});
    // Odd-sized chunks before and after fmt must be skipped along with their pad byte.
    cases.push_back({"extra_chunks",
                     Riff({{"LIST", {'a', 'b', 'c'}, std::nullopt},
                           Fmt(1, 1, 22050, 16),
                           {"fact", {1, 0, 0, 0, 9}, std::nullopt},
                           Data(Pcm16({-16384, 16384}))}),
                     1,
                     22050,
                     {-0.5f, 0.5f}});
    // The sample format is still unknown when the data chunk is met, so decoding has to wait until
    // fmt has been found.
    cases.push_back(
        {"data_before_fmt", Riff({Data(Pcm16({16384})), Fmt(1, 1, 16000, 16)}), 1, 16000, {0.5f}});
    // The top byte carries the sign: 00 00 80 is 0x800000, or -8388608, which must be
    // sign-extended to give -1 instead of +1.
    cases.push_back({"pcm24_mono",
                     Riff({Fmt(1, 1, 48000, 24), Data({0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F})}),
                     1,
                     48000,
                     {-1.f, 8388607 / 8388608.f}});
    // 0xC0000000 is -2^30 as a signed value, and divided by 2^31 gives -0.5.
    cases.push_back(
        {"pcm32_mono", Riff({Fmt(1, 1, 48000, 32), Data({0x00, 0x00, 0x00, 0xC0})}), 1, 48000, {-0.5f}});
    cases.push_back({"float32_stereo",
                     Riff({Fmt(3, 2, 96000, 32), Data(Float32({0.25f, -0.75f}))}),
                     2,
                     96000,
                     {0.25f, -0.75f}});
    // A NaN sample becomes 0 without spoiling its neighbour or failing the file.
    cases.push_back(
        {"float32_non_finite_is_silence",
         Riff({Fmt(3, 1, 48000, 32), Data(Float32({std::numeric_limits<float>::quiet_NaN(), 0.5f}))}),
         1,
         48000,
         {0.f, 0.5f}});
    cases.push_back({"extensible_pcm16",
                     Riff({FmtExtensible(1, 2, 32000, 16), Data(Pcm16({16384, -16384}))}),
                     2,
                     32000,
                     {0.5f, -0.5f}});
    // A streaming writer's placeholder RIFF size: the chunks still decode.
    cases.push_back(
        {"riff_size_placeholder", Riff({Fmt(1, 1, 8000, 16), Data(Pcm16({16384}))}, 0), 1, 8000, {0.5f}});
    // A data chunk with no bytes is valid and gives a clip of zero frames, unlike a file with no
    // data chunk, which is rejected.
    cases.push_back({"empty_data", Riff({Fmt(1, 1, 8000, 16), Data({})}), 1, 8000, {}});
    return cases;
}

// Labels become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, WavDecodeTests, ::testing::ValuesIn(DecodeCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

struct RejectCase {
    const char* label;
    Bytes bytes;
    const char* reason;  // part of the error line
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.label;
}

class WavRejectTests : public ::testing::TestWithParam<RejectCase> {
protected:
    testing::LogCapture _log;
};

TEST_P(WavRejectTests, GivesNullAndAnErrorNamingTheFile) {
    const RejectCase& c = GetParam();
    const std::string name = std::string("Sounds/") + c.label + ".wav";
    _log.ExpectError(name);
    EXPECT_EQ(AudioClip::FromWavBytes(c.bytes, name), nullptr);
    // Exactly one error may carry the file name, so reporting the same failure at two levels would
    // fail here.
    EXPECT_EQ(_log.Count(LogLevel::Error, name), 1u);
    EXPECT_EQ(_log.Count(LogLevel::Error, c.reason), 1u) << "reason '" << c.reason << "' not logged";
}

std::vector<RejectCase> RejectCases() {
    const Bytes garbage = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', 0xFF, 0x00};
    Chunk longData = Data(Pcm16({1, 2, 3}));
    // The header promises 600 bytes where 6 follow.
    longData.declaredSize = 600;
    Chunk longFmt = Fmt(1, 1, 8000, 16);
    // Close to the signed 32-bit limit: this body starts at offset 20, and 20 + 0x7FFFFFF0 no
    // longer fits in an int, so an end computed that way would wrap and seem to lie inside the
    // file.
    longFmt.declaredSize = 0x7FFFFFF0;
    // Apart from the flaw under test, a case's input is kept plausible so that the intended check
    // is the one to fire. For example, pcm12 passes a block align of 2 because the default would
    // be 1, bad_block_align says 2 where 16-bit stereo needs 4, and partial_frame holds 6 bytes,
    // one and a half frames.
    return {
        {"not_riff", garbage, "not a RIFF/WAVE"},
        {"empty", {}, "not a RIFF/WAVE"},
        {"riff_not_wave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE"},
        {"truncated_data", Riff({Fmt(1, 1, 8000, 16), longData}), "truncated 'data' chunk"},
        {"truncated_fmt", Riff({longFmt}), "truncated 'fmt ' chunk"},
        {"no_fmt", Riff({Data(Pcm16({1}))}), "no fmt chunk"},
        {"no_data", Riff({Fmt(1, 1, 8000, 16)}), "no data chunk"},
        {"short_fmt", Riff({{"fmt ", {1, 0, 1, 0}, std::nullopt}, Data(Pcm16({1}))}), "fmt chunk too short"},
        {"three_channels", Riff({Fmt(1, 3, 8000, 16), Data(Pcm16({1, 2, 3}))}), "channel count 3"},
        {"zero_rate", Riff({Fmt(1, 1, 0, 16), Data(Pcm16({1}))}), "sample rate 0"},
        {"pcm12", Riff({Fmt(1, 1, 8000, 12, 2), Data(Pcm16({1}))}), "12-bit PCM"},
        {"compressed", Riff({Fmt(2, 1, 8000, 4, 1), Data({1})}), "encoding 2"},
        {"bad_block_align", Riff({Fmt(1, 2, 8000, 16, 2), Data(Pcm16({1, 2}))}), "block align 2"},
        {"partial_frame", Riff({Fmt(1, 2, 8000, 16), Data({1, 2, 3, 4, 5, 6})}), "not whole 4-byte frames"},
    };
}

INSTANTIATE_TEST_SUITE_P(Malformed, WavRejectTests, ::testing::ValuesIn(RejectCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

class AudioClipTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the path, so tests of this fixture do not share files.
        _dir = std::filesystem::temp_directory_path() /
               ("audio_clip_tests_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left files behind; removing a path that does not exist is not an
        // error.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    // gtest calls this even when an ASSERT ended the test early, so the directory is removed then
    // too.
    void TearDown() override { std::filesystem::remove_all(_dir); }

    testing::LogCapture _log;
    std::filesystem::path _dir;
};

// Every cut of a valid file is a truncated file: each must fail cleanly, never read past the
// bytes (the sanitizer build checks that), never decode a partial clip.
TEST_F(AudioClipTests, EveryTruncationIsRejected) {
    // 66 bytes: a 12-byte header, 10 for LIST with its pad, 24 for fmt and 20 for data. A cut at
    // 62 leaves two whole frames, yet must fail because the data chunk still declares 12 bytes.
    const Bytes full =
        Riff({{"LIST", {'x'}, std::nullopt}, Fmt(1, 2, 8000, 16), Data(Pcm16({1, 2, 3, 4, 5, 6}))});
    // The uncut file must decode, or the rejections below would prove nothing about truncation.
    ASSERT_NE(AudioClip::FromWavBytes(full, "full"), nullptr);
    _log.ExpectError("cut");
    for (std::size_t length = 0; length < full.size(); ++length) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(AudioClip::FromWavBytes(cut, "cut"), nullptr) << length << " bytes";
    }
    // One error for each length from 0 to 65, the full length being left out.
    EXPECT_EQ(_log.Count(LogLevel::Error, "cut"), full.size());
}

TEST_F(AudioClipTests, CreateRejectsWrongShapes) {
    struct Shape {
        std::int64_t frames;
        int channels;
        int frequency;
        std::size_t samples;
    };
    // One fault per row: no channels, three channels, zero rate, negative rate, negative frame
    // count, and 3 values where 2 frames of 2 channels need 4.
    const Shape shapes[] = {{2, 0, 8000, 0},  {2, 3, 8000, 6},  {2, 1, 0, 2},
                            {2, 1, -8000, 2}, {-1, 1, 8000, 0}, {2, 2, 8000, 3}};
    _log.ExpectError("bad");
    for (const Shape& s : shapes)
        EXPECT_EQ(AudioClip::Create("bad", s.frames, s.channels, s.frequency, std::vector<float>(s.samples)),
                  nullptr)
            << s.frames << " frames, " << s.channels << " channels, " << s.frequency << " Hz, " << s.samples;
    EXPECT_EQ(_log.Count(LogLevel::Error, "bad"), std::size(shapes));
}

TEST_F(AudioClipTests, WriteThenLoadRoundTripsAt16Bits) {
    auto clip = AudioClip::Create("tone", 3, 2, 37800, {0.f, 1.f, -1.f, 0.5f, 2.f, -0.25f});
    ASSERT_NE(clip, nullptr);
    const std::string path = (_dir / "tone.wav").string();
    ASSERT_TRUE(clip->WriteWav(path));
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    auto loaded = AudioClip::LoadWav(path);
    ASSERT_NE(loaded, nullptr);
    // The name comes from the file name without directory or extension, as LoadWav is given
    // nothing but the path.
    EXPECT_EQ(loaded->name(), "tone");
    EXPECT_EQ(loaded->channels(), 2);
    EXPECT_EQ(loaded->frequency(), 37800);
    ASSERT_EQ(loaded->samples(), 3);
    const float expected[] = {0.f, 1.f, -1.f, 0.5f, 1.f, -0.25f};  // out-of-range samples clamp
    // The tolerance is one 16-bit step. Full scale needs it: the largest stored value, 32767,
    // reads back as 32767 / 32768, slightly under 1.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(loaded->data()[i], expected[i], 1.f / 32767) << i;
}

TEST_F(AudioClipTests, LoadFailuresNameThePath) {
    const std::string missing = (_dir / "missing.wav").string();
    const std::string junk = (_dir / "junk.wav").string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before LoadWav opens the file.
    std::ofstream(junk, std::ios::binary) << "definitely not audio";
    _log.ExpectError(missing);
    _log.ExpectError(junk);
    EXPECT_EQ(AudioClip::LoadWav(missing), nullptr);
    EXPECT_EQ(AudioClip::LoadWav(junk), nullptr);
    EXPECT_EQ(_log.Count(LogLevel::Error, missing), 1u);
    EXPECT_EQ(_log.Count(LogLevel::Error, junk), 1u);
}

TEST_F(AudioClipTests, WriteFailureIsReported) {
    auto clip = AudioClip::Create("tone", 1, 1, 8000, {0.f});
    // SetUp creates only _dir, so the parent folder is absent and the write cannot succeed,
    // whatever the user's permissions.
    const std::string path = (_dir / "no_such_dir" / "tone.wav").string();
    _log.ExpectError(path);
    EXPECT_FALSE(clip->WriteWav(path));
    EXPECT_EQ(_log.Count(LogLevel::Error, path), 1u);
}

}  // namespace
}  // namespace engine
