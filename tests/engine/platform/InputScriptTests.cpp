/*
 * Covers input scripts in two stages: parsing text into commands, with errors that name the line,
 * and playing the commands against a running engine. The player tests advance through Frame, which
 * lets the player act and then runs one engine frame, so input, widgets and gestures have seen a
 * command by the time the test looks. Commands that take no time run together in one frame, while
 * wait, await and pan hold the script back.
 */
#include "engine/platform/InputScript.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/input/GestureRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "tests/engine/platform/PlatformFixture.h"
#include "tests/support/CaseNames.h"

namespace engine::testing {
namespace {

struct BadLine {
    const char* line;
    // A fragment that the message must contain, not its full text.
    const char* error;
};

class InputScriptParseTests : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptParseTests, BadLineIsRefusedWithItsLineNumber) {
    std::string error;
    // A valid line goes first, so a parser that reported a fixed line or counted from zero would
    // be caught.
    auto script = InputScript::Parse(std::string("wait 1\n") + GetParam().line + "\n", error);
    // One bad line refuses the whole script, although the line before it is valid.
    EXPECT_FALSE(script);
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Rows cover unknown words, missing or surplus arguments, and numbers out of range. NaN has its
// own row because it compares false with everything, so a plain check for below zero would let it
// through.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptParseTests,
    ::testing::Values(BadLine{"jump 3", "unknown command"}, BadLine{"tap", "widget path"},
                      BadLine{"press 10", "x and y"}, BadLine{"press 10 20 30", "x and y"},
                      BadLine{"release a b", "x and y"}, BadLine{"pan 1 2", "pan takes"},
                      BadLine{"pan 1 2 -1", "pan takes"}, BadLine{"wait -0.5", "wait takes"},
                      BadLine{"wait nan", "wait takes"}, BadLine{"key hyper", "unknown key"},
                      BadLine{"screenshot", "file name"}, BadLine{"await", "widget path"},
                      BadLine{"quit now", "quit takes"}),
    tvr::testing::NameFrom([](const BadLine& row) { return std::string(row.line); }));

TEST(InputScriptParse, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto script = InputScript::Parse(
        "# start\n\n  tap Canvas/Home/bPlay  \npress 10 20.5 # finger\n"
        "release 10 20.5\npan -30 40 0.5\nwait 1.25\nscreenshot out dir/a.png\nkey F12\nquit",
        error);
    ASSERT_TRUE(script) << error;
    // The text has ten lines; the comment and the blank one yield no command.
    ASSERT_EQ(script->commands.size(), 8u);
    const auto& c = script->commands;
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_EQ(c[0].text, "Canvas/Home/bPlay");
    EXPECT_EQ(c[0].line, 3);
    // The comment after the command is cut off before the numbers are read.
    EXPECT_EQ(c[1].point, Vector2(10, 20.5f));
    // For a pan, the point holds the distance to drag, so negative values are valid.
    EXPECT_EQ(c[3].point, Vector2(-30, 40));
    EXPECT_DOUBLE_EQ(c[3].seconds, 0.5);
    EXPECT_DOUBLE_EQ(c[4].seconds, 1.25);
    // The file name is the rest of the line, inner space included.
    EXPECT_EQ(c[5].text, "out dir/a.png");
    EXPECT_EQ(c[6].key, KeyCode::F12);
    EXPECT_EQ(c[7].kind, ScriptCommand::Kind::Quit);
}

class InputScriptPlayerTests : public PlatformFixture {
protected:
    InputScriptPlayer Player(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        // EXPECT_TRUE does not stop the test, so a failed parse falls back to an empty script
        // instead of dereferencing an empty result.
        return InputScriptPlayer(script ? *script : InputScript{}, input, renderer.get());
    }
    // One frame of the run: the player, then the engine.
    void Frame(InputScriptPlayer& player) {
        // The player goes first so that the engine handles its input in the same frame.
        player.BeforeFrame(kFrame);
        StepFrames(1);
    }
};

TEST_F(InputScriptPlayerTests, CommandAfterAWaitRunsOnTheFrameItsTimeHasPassed) {
    auto player = Player("wait 0.5\nkey space\n");
    for (int frame = 1; frame <= 30; ++frame) {
        Frame(player);
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "frame " << frame;
    }
    // Frame 31 both ends the wait and sends the key, so no extra frame is lost between commands.
    Frame(player);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(player.finished());
}

TEST_F(InputScriptPlayerTests, TapReachesTheWidgetAtItsPathAndAMissingOneIsAnError) {
    Image* image = Panel("bPlay", {600, 400}, {200, 100});
    int clicks = 0;
    image->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The wait keeps the second tap out of the first frame, so the expected error can be
    // registered before it is logged.
    auto player = Player("tap Canvas/bPlay\nwait 0.1\ntap Canvas/bMissing\n");
    Frame(player);
    EXPECT_EQ(clicks, 1);

    log.ExpectError("no active widget at \"Canvas/bMissing\"");
    for (int i = 0; i < 10; ++i) Frame(player);
    EXPECT_EQ(clicks, 1);
    // A missing widget is logged but does not stop the script.
    EXPECT_TRUE(player.finished());
}

// A script can follow a run that moves on by itself (a self-playing run): what comes after an
// await waits for the widget to be shown, however long that takes.
TEST_F(InputScriptPlayerTests, AwaitHoldsTheScriptUntilTheWidgetIsShown) {
    Image* panel = Panel("Win", {600, 400}, {200, 100});
    panel->gameObject().SetActive(false);
    auto player = Player("await Canvas/Win\nkey space\nawait Canvas/Win\nkey return\n");
    for (int frame = 1; frame <= 90; ++frame) {
        Frame(player);
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "frame " << frame;
    }
    EXPECT_FALSE(player.finished());
    panel->gameObject().SetActive(true);
    // One frame is enough for the rest of the script: the first await ends, space is sent, the
    // second await passes at once, and return follows.
    Frame(player);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return)) << "a widget already shown holds nothing";
    EXPECT_TRUE(player.finished());
}

TEST_F(InputScriptPlayerTests, PanDragsFromThePressOverItsTimeThenReleases) {
    auto pan = std::make_shared<PanGesture>();
    GestureRegistration registration = GestureRegistry::Instance().AddGesture(pan);
    std::vector<GestureState> states;
    float movedX = 0, movedY = 0;
    pan->onStateUpdated.AddListener([&](PanGesture& g) {
        // Only changes of state are stored, so a long run of Executing updates becomes one entry.
        if (states.empty() || states.back() != g.state()) states.push_back(g.state());
        movedX += g.deltaX();
        movedY += g.deltaY();
    });
    // The tap leaves the last pointer position at (100, 200), which is where the pan starts.
    auto player = Player("press 100 200\nrelease 100 200\npan 60 -30 0.25\n");
    int frames = 0;
    // The cap keeps a script that never finishes from looping forever; the upper bound below then
    // fails.
    for (; frames < 40 && !player.finished(); ++frames) Frame(player);
    StepFrames(1);

    EXPECT_GE(frames, 15);  // the drag took its quarter second
    EXPECT_LE(frames, 17);
    // the tap before it fails as a pan; the drag itself begins, moves and ends
    auto began = std::find(states.begin(), states.end(), GestureState::Began);
    ASSERT_NE(began, states.end());
    EXPECT_EQ(std::vector<GestureState>(began, states.end()),
              (std::vector<GestureState>{GestureState::Began, GestureState::Executing, GestureState::Ended}));
    // The per-frame deltas must add up to the requested distance, however many frames the drag was
    // split into.
    EXPECT_NEAR(movedX, 60, 1e-3);
    EXPECT_NEAR(movedY, -30, 1e-3);
    // 100 + 60 = 160.
    EXPECT_EQ(pan->focusX(), 160);  // started at the last pointer position
}

TEST_F(InputScriptPlayerTests, QuitAndHeadlessScreenshotEndTheRunQuietly) {
    auto player = Player("screenshot shot.png\nquit\n");
    Frame(player);
    EXPECT_TRUE(Application::quitRequested());
    // The missing screenshot leaves only a log line, and the quit after it still runs.
    EXPECT_TRUE(log.Contains("no screenshot written to shot.png"));
}

}  // namespace
}  // namespace engine::testing
