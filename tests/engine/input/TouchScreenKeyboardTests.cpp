/*
 * Checks the life of an on-screen keyboard: opening it, closing it through SimulateClose and what
 * its handle reports afterwards. At most one keyboard is current, and a handle stays readable
 * after its keyboard has closed or lost focus. SimulateClose stands in for the user and returns
 * false when nothing is open.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class TouchScreenKeyboardTests : public EngineTestContext {};

TEST_F(TouchScreenKeyboardTests, OpenIsLoggedAndStaysVisibleUntilAScriptClosesIt) {
    auto kb = TouchScreenKeyboard::Open("abc", TouchScreenKeyboardType::NumberPad, false, false, false, false,
                                        "hint", 5);
    ASSERT_NE(kb, nullptr);
    EXPECT_TRUE(log.Contains("TouchScreenKeyboard opened"));
    EXPECT_TRUE(kb->active());
    EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::Visible);
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    StepFrames(3);
    EXPECT_TRUE(kb->active());
    // Seven characters are handed in against the limit of 5 given to Open, so the text is cut to
    // "12345".
    EXPECT_TRUE(TouchScreenKeyboard::SimulateClose(TouchScreenKeyboard::Status::Done, "1234567"));
    EXPECT_FALSE(kb->active());
    EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::Done);
    EXPECT_EQ(kb->text(), "12345") << "the character limit applies";
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_FALSE(TouchScreenKeyboard::SimulateClose(TouchScreenKeyboard::Status::Done, "x"))
        << "nothing open";
}

TEST_F(TouchScreenKeyboardTests, SecondOpenTakesFocusFromTheFirst) {
    auto first = TouchScreenKeyboard::Open("a");
    auto second = TouchScreenKeyboard::Open("b");
    EXPECT_EQ(first->status(), TouchScreenKeyboard::Status::LostFocus);
    EXPECT_EQ(TouchScreenKeyboard::current(), second);
    // No text is passed here, so the handle keeps the text it was opened with.
    TouchScreenKeyboard::SimulateClose(TouchScreenKeyboard::Status::Canceled);
    EXPECT_EQ(second->status(), TouchScreenKeyboard::Status::Canceled);
    EXPECT_EQ(second->text(), "b");
}

TEST_F(TouchScreenKeyboardTests, SecureTextNeverReachesTheLog) {
    TouchScreenKeyboard::Open("hunter2-secret", TouchScreenKeyboardType::Default, false, false, true);
    TouchScreenKeyboard::SimulateClose(TouchScreenKeyboard::Status::Done, "other-secret");
    // Text can enter at opening and at closing, so both strings are looked for in the log.
    EXPECT_FALSE(log.Contains("hunter2"));
    EXPECT_FALSE(log.Contains("other-secret"));
}

}  // namespace
}  // namespace engine::testing
