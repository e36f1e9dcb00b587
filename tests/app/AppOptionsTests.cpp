/*
 * Checks command-line parsing, the headless frame limit and frame pacing. The parsing tests go
 * through the Parse helper and look at both the options and the error text. The pacing tests feed
 * made-up time points to FramePacer, so they neither sleep nor depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "app/AppOptions.h"
#include "app/FramePacer.h"

namespace {

std::optional<app::AppOptions> Parse(std::vector<const char*> args, std::string& error) {
    // Stands in for the program name that argv carries first, so the tests list just the flags.
    args.insert(args.begin(), "tvremote");
    return app::ParseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(AppOptionsTests, ParsesFlagsAndRejectsBadValues) {
    std::string error;
    auto o =
        Parse({"--headless", "--frames", "30", "--set", "URL_PROD=http://127.0.0.1:9/v", "--size", "300x600"},
              error);
    // An ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 30);
    ASSERT_EQ(o->settings.size(), 1u);
    EXPECT_EQ(o->settings[0].second, "http://127.0.0.1:9/v");
    EXPECT_EQ(o->width, 300);

    const std::vector<std::vector<const char*>> bad = {{"--frames", "-1"},   {"--frames"},
                                                       {"--set", "=x"},      {"--size", "10"},
                                                       {"--seconds", "abc"}, {"--bogus"}};
    for (const auto& args : bad) {
        // Cleared for each case so that a message left by the previous one cannot satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// Values that cannot end a run are refused: a limit of nothing, of forever or of no number.
TEST(AppOptionsTests, RefusesLimitsThatCannotEndARun) {
    // Besides zero and negative limits, this covers text that overflows: 1e400 is beyond a double,
    // and the last seed is beyond 64 bits.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames", "0"},      {"--seconds", "0"},    {"--seconds", "-2"},
        {"--seconds", "inf"},   {"--seconds", "-inf"}, {"--seconds", "nan"},
        {"--seconds", "1e400"}, {"--seconds", "0x"},   {"--frames", "1.5"},
        {"--seed", "1.5"},      {"--seed", "-"},       {"--seed", "99999999999999999999"}};
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0] << " " << args[1];
        // The message has to name the offending flag.
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(AppOptionsTests, NegativeSeedsAreWholeNumbers) {
    std::string error;
    auto minusOne = Parse({"--seed", "-1"}, error);
    ASSERT_TRUE(minusOne) << error;
    // The seed is unsigned, so -1 wraps to the largest value, the same 18446744073709551615 that
    // is parsed in full below.
    EXPECT_EQ(*minusOne->seed, std::numeric_limits<unsigned long long>::max());
    auto top = Parse({"--seed", "18446744073709551615"}, error);
    ASSERT_TRUE(top) << error;
    EXPECT_EQ(*top->seed, *minusOne->seed);
}

TEST(AppOptionsTests, HeadlessFrameLimitEndsEveryRunThatHasALimit) {
    constexpr double kFrame = 1.0 / 60;
    constexpr long kMax = std::numeric_limits<long>::max();
    struct Case {
        const char* label;
        long frames;
        double seconds;
        long expected;
    };
    // A 0 in either field means no limit from it, and the smaller of two limits wins. At 60 frames
    // per second 0.11 s is 6.6 frames and rounds up to 7, while 0.1 s must stay 6 even if the
    // division lands slightly above it. The huge values check that a count too large for a long
    // becomes its maximum instead of overflowing in the conversion.
    const Case cases[] = {
        {"no limit", 0, 0, 0},
        {"frames only", 10, 0, 10},
        {"less than a frame rounds up", 0, 0.005, 1},
        {"less than a frame with frames", 10, 0.005, 1},
        {"whole frames stay whole", 0, 0.1, 6},
        {"a part frame rounds up", 0, 0.11, 7},
        {"frames first", 10, 5, 10},
        {"seconds first", 600, 1, 60},
        {"huge seconds keep frames", 10, 1e300, 10},
        {"huge seconds alone saturate", 0, 1e300, kMax},
        {"just above the long range", 0, 1e19 * kFrame, kMax},
    };
    for (const Case& c : cases) {
        app::AppOptions o;
        o.frames = c.frames;
        o.seconds = c.seconds;
        EXPECT_EQ(app::HeadlessFrameLimit(o, kFrame), c.expected) << c.label;
    }
}

TEST(FramePacerTests, FastFramesSleepToThePeriodAndSlowFramesDoNot) {
    using namespace std::chrono;
    app::FramePacer pacer(60);
    const auto period = pacer.period();
    EXPECT_NEAR(duration<double>(period).count(), 1.0 / 60, 1e-9);

    auto t = app::FramePacer::Clock::time_point{} + seconds(100);
    EXPECT_EQ(pacer.Delay(t), app::FramePacer::Clock::duration::zero());  // the first frame starts the count
    // frames of 2 ms: each sleeps the rest of its period, so the loop runs at 60 per second
    for (int i = 0; i < 5; ++i) {
        t += milliseconds(2);
        const auto delay = pacer.Delay(t);
        // The period is about 16.67 ms, so about 14.67 ms remain. Adding the delay to t plays the
        // part of the sleep.
        EXPECT_EQ(delay, period - milliseconds(2)) << "frame " << i;
        t += delay;
    }
    // a frame as long as its period (a vsync wait) sleeps nothing
    t += period;
    EXPECT_EQ(pacer.Delay(t), app::FramePacer::Clock::duration::zero());
    // a late frame sleeps nothing, and the next one is paced from it rather than hurried
    t += period * 3;
    EXPECT_EQ(pacer.Delay(t), app::FramePacer::Clock::duration::zero());
    t += milliseconds(1);
    // If the pacer still counted from the old schedule, this frame would get no delay while it
    // caught up.
    EXPECT_EQ(pacer.Delay(t), period - milliseconds(1));
}

TEST(FramePacerTests, UnknownRefreshRatesPaceAtSixty) {
    // Zero, negative, infinite and NaN rates give no usable period, so each must fall back to the
    // default.
    for (double hz :
         {0.0, -30.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(app::FramePacer(hz).hz(), app::FramePacer::kDefaultHz) << hz;
    EXPECT_EQ(app::FramePacer(144).hz(), 144);
}

}  // namespace
