/*
 * Checks the number, string, colour and easing helpers with tables of inputs and expected results.
 * Each test loops over its rows and names the current one with SCOPED_TRACE, so a failure points
 * to the input. The helpers are called directly, with no engine context. One test changes the
 * process-wide C locale and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <string>

#include "game/utils/QvFloatExtensions.h"
#include "game/utils/QvIntegerExtensions.h"
#include "game/utils/QvStringExtensions.h"
#include "game/utils/UtilsEase.h"

namespace game {
namespace {

TEST(QvFloatExtensions, ToStringTime) {
    struct Row {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded: 75.9 becomes 75 s, that is 1 minute 15. Minutes keep
    // counting past 59, so 3600 reads 60:00 and 6000.5 reads 100:00. A negative time reads as
    // zero.
    for (const Row& row : {Row{0, "00:00"}, Row{59.99f, "00:59"}, Row{75.9f, "01:15"}, Row{600, "10:00"},
                           Row{3600, "60:00"}, Row{6000.5f, "100:00"}, Row{-0.5f, "00:00"}}) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(QvFloatExtensions::ToStringTime(row.seconds), row.text);
    }
    EXPECT_EQ(QvFloatExtensions::ToStringTime(NAN), "00:00") << "not a number reads as no time";
}

TEST(QvIntegerExtensions, OrdinalSuffixes) {
    struct Row {
        int n;
        const char* text;
    };
    // The last digit picks the suffix, except that 11, 12 and 13 take "th" in any hundred: 101
    // ends in 01 and gives "st", while 111 ends in 11 and gives "th".
    for (const Row& row : {Row{1, "1st"}, Row{2, "2nd"}, Row{3, "3rd"}, Row{4, "4th"}, Row{11, "11th"},
                           Row{12, "12th"}, Row{13, "13th"}, Row{21, "21st"}, Row{22, "22nd"},
                           Row{101, "101st"}, Row{111, "111th"}, Row{113, "113th"}, Row{0, "0th"}}) {
        SCOPED_TRACE(row.n);
        EXPECT_EQ(QvIntegerExtensions::ToStringWithSuffix(row.n), row.text);
    }
}

TEST(QvIntegerExtensions, ThousandsWithCommasWhateverTheLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer that the
    // pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // Takes the first locale that is installed. If neither is, the test goes on under the current
    // one.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name)) break;
    struct Row {
        int n;
        const char* text;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. Its
    // negation does not fit either, which makes it the edge case for handling the sign.
    for (const Row& row : {Row{0, "0"}, Row{999, "999"}, Row{1000, "1,000"}, Row{1234567, "1,234,567"},
                           Row{-1234, "-1,234"}, Row{-2147483647 - 1, "-2,147,483,648"}}) {
        SCOPED_TRACE(row.n);
        EXPECT_EQ(QvIntegerExtensions::ToDisplay(row.n), row.text);
    }
    // The locale belongs to the whole process, so leaving it changed would affect later tests.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(QvStringExtensions, SentenceCaseAndCamelCase) {
    struct Row {
        const char* in;
        const char* spaced;
        const char* camel;
        const char* enumText;
        const char* capital;
    };
    // A run of capitals is not split, so ABTest stays whole. The enum text lowers everything after
    // the first letter, giving "Abtest", while capitalising touches the first letter alone. Camel
    // case joins words at spaces and raises the letter that follows.
    const Row rows[] = {
        {"GameOver", "Game Over", "gameOver", "Game over", "GameOver"},
        {"playing", "playing", "playing", "Playing", "Playing"},
        {"Game over now", "Game over now", "gameOverNow", "Game over now", "Game over now"},
        {"ABTest", "ABTest", "aBTest", "Abtest", "ABTest"},
        {"", "", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(QvStringExtensions::AddSpacesToSentence(row.in), row.spaced);
        EXPECT_EQ(QvStringExtensions::ToCamelCase(row.in), row.camel);
        EXPECT_EQ(QvStringExtensions::EnumToString(row.in), row.enumText);
        EXPECT_EQ(QvStringExtensions::ToCapitalize(row.in), row.capital);
    }
}

TEST(QvStringExtensions, HtmlColours) {
    struct Row {
        const char* text;
        engine::Color color;
    };
    // Short forms double each digit, so the final 8 in #0F08 is 0x88 = 136, and eight digits carry
    // the alpha last (0x80 = 128). A wrong length, a digit that is not hexadecimal and empty text
    // all give opaque white.
    const Row rows[] = {
        {"#FF0000", {1, 0, 0, 1}}, {"#00ff0080", {0, 1, 0, 128 / 255.f}},
        {"#fff", {1, 1, 1, 1}},    {"#0F08", {0, 1, 0, 136 / 255.f}},
        {"red", {1, 0, 0, 1}},     {"Black", {0, 0, 0, 1}},
        {"#12345", {1, 1, 1, 1}},  {"#GG0000", {1, 1, 1, 1}},
        {"", {1, 1, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const engine::Color c = QvStringExtensions::ToColor(row.text);
        EXPECT_NEAR(c.r, row.color.r, 1e-4f);
        EXPECT_NEAR(c.g, row.color.g, 1e-4f);
        EXPECT_NEAR(c.b, row.color.b, 1e-4f);
        EXPECT_NEAR(c.a, row.color.a, 1e-4f);
    }
}

TEST(UtilsEase, CurvesRunFromZeroToOneAndMeetAtTheMiddle) {
    struct Row {
        const char* name;
        std::function<float(float)> curve;
        float atQuarter;
    };
    // At t = 0.25 an In curve is the plain power (0.25 squared = 0.0625) and an Out curve its
    // mirror (1 - 0.75 squared = 0.4375). An InOut curve squeezes the In shape into the first
    // half: 2 * 0.0625 = 0.125 for the quadratic.
    const Row rows[] = {
        {"InQuad", UtilsEase::InQuad, 0.0625f},          {"OutQuad", UtilsEase::OutQuad, 0.4375f},
        {"InOutQuad", UtilsEase::InOutQuad, 0.125f},     {"InCubic", UtilsEase::InCubic, 0.015625f},
        {"OutCubic", UtilsEase::OutCubic, 0.578125f},    {"InOutCubic", UtilsEase::InOutCubic, 0.0625f},
        {"InQuart", UtilsEase::InQuart, 0.00390625f},    {"OutQuart", UtilsEase::OutQuart, 0.68359375f},
        {"InOutQuart", UtilsEase::InOutQuart, 0.03125f}, {"InQuint", UtilsEase::InQuint, 0.0009765625f},
        {"OutQuint", UtilsEase::OutQuint, 0.76269531f},  {"InOutQuint", UtilsEase::InOutQuint, 0.015625f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(row.curve(0), 0, 1e-6f);
        EXPECT_NEAR(row.curve(1), 1, 1e-6f);
        EXPECT_NEAR(row.curve(0.25f), row.atQuarter, 1e-6f);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The other curves do not pass through 0.5 at the middle.
        if (std::string(row.name).rfind("InOut", 0) == 0) {
            // Symmetric about the middle, and continuous across it.
            EXPECT_NEAR(row.curve(0.5f), 0.5f, 1e-6f);
            // For InOutQuad this expects 1 - 0.125 = 0.875.
            EXPECT_NEAR(row.curve(0.75f), 1 - row.atQuarter, 1e-6f);
            EXPECT_NEAR(row.curve(0.4999f), row.curve(0.5001f), 1e-3f);
        }
    }
}

}  // namespace
}  // namespace game
