// The game's screens in a real window under Xvfb (Mesa's software rasteriser): one run
// through the home screen, the game screen in play (after the play button) and the win
// screen (after the game screen's skip and a simulated rewarded ad watched to its end),
// each screenshot checked for the colours of its widgets at their places. Widget places
// are canvas units on the 1248 x 2688 reference, matched on the width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/integration/window/Screenshot.h"

namespace {

namespace fs = std::filesystem;

using tvr::window_testing::HaveXvfb;
using tvr::window_testing::ReadAll;
using tvr::window_testing::Rgb;
using Shot = tvr::window_testing::Screenshot;

bool Green(const Rgb& c) {
    return c.g > 140 && c.g > c.r + 50 && c.g > c.b + 50;
}
bool Blue(const Rgb& c) {
    return c.b > 170 && c.b > c.r + 80 && c.b > c.g + 30;
}
bool Orange(const Rgb& c) {
    return c.r > 200 && c.g > 100 && c.g < 200 && c.b < 90;
}
bool Purple(const Rgb& c) {
    return c.r > 110 && c.b > 170 && c.g < 120;
}
bool Red(const Rgb& c) {
    return c.r > 150 && c.g < 115 && c.b < 115 && c.r > c.g + 80;
}
bool White(const Rgb& c) {
    return c.r > 220 && c.g > 220 && c.b > 220;
}
bool Gold(const Rgb& c) {
    return c.r > 200 && c.g > 160 && c.b < 110;
}
bool ButtonGrey(const Rgb& c) {
    return c.r > 90 && c.r < 170 && std::abs(c.r - c.g) < 12 && c.b > c.r + 5 && c.b < c.r + 30;
}
bool DarkPanel(const Rgb& c) {
    return c.r < 110 && c.g < 110 && c.b < 130 && std::abs(c.r - c.g) < 30;
}

class ScreenWindowTests : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveXvfb())
            GTEST_SKIP() << "Xvfb or xauth is not installed (scripts/install-deps installs xvfb and xauth)";
        char pattern[] = "/tmp/tvr-screens-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        if (!dir.empty() && !::testing::Test::HasFailure()) {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    }

    // Runs the game in a window with an input script; returns its exit status.
    int Run(const std::string& script, const std::string& arguments,
            const std::string& screen = "1280x1400x24") {
        std::ofstream(dir / "input.txt") << script;
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string sanitizer =
            "ASAN_OPTIONS=" + std::string(asan ? asan : "") + (asan ? ":" : "") + "detect_leaks=0 ";
        const std::string command = "timeout 100 " TVR_WITH_XVFB " " + screen +
                                    " env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " + sanitizer +
                                    TVR_TVREMOTE + " --data-dir " + (dir / "data").string() + " --script " +
                                    (dir / "input.txt").string() + " " + arguments + " 2>" +
                                    (dir / "log.txt").string() + " >" + (dir / "out.txt").string();
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const { return ReadAll(dir / "log.txt"); }
    // What the run printed (the self-playing driver's level lines).
    std::string Out() const { return ReadAll(dir / "out.txt"); }
    std::string Path(const char* file) const { return (dir / file).string(); }

    fs::path dir;
};

// What each screen must show at the phone size, whoever brought it up.
// Home: the green play button low in the middle with its white label, skins (purple) and
// powers (orange) below it, the blue settings button in the top right corner.
void ExpectHomeWidgets(const Shot& home) {
    EXPECT_PRED1(Green, home.AtCanvas(-250, 660)) << home.AtCanvas(-250, 660);
    EXPECT_GT(home.CountInCanvas(0, 660, 400, 120, White), 200) << "the play label";
    EXPECT_PRED1(Purple, home.AtCanvas(-300, 315)) << home.AtCanvas(-300, 315);
    EXPECT_PRED1(Orange, home.AtCanvas(300, 315)) << home.AtCanvas(300, 315);
    EXPECT_PRED1(Blue, home.AtCanvasFromTop(624 - 120 - 70, 170))
        << home.AtCanvasFromTop(624 - 120 - 70, 170);
}

// In play on a first boss cycle's level: back (blue, top left), skip (orange, top right), the
// next boss's icon (the first boss's red screen) after the row of dark pips, the remote with
// its red power key; the home screen is gone.
void ExpectFirstCycleGameWidgets(const Shot& play) {
    EXPECT_PRED1(Blue, play.AtCanvasFromTop(-624 + 120 - 70, 170))
        << play.AtCanvasFromTop(-624 + 120 - 70, 170);
    EXPECT_PRED1(Orange, play.AtCanvasFromTop(624 - 200 + 145, 170))
        << play.AtCanvasFromTop(624 - 200 + 145, 170);
    EXPECT_PRED1(Red, play.AtCanvasFromTop(399, 400 - 20))
        << "next boss icon " << play.AtCanvasFromTop(399, 400 - 20);
    EXPECT_PRED1(DarkPanel, play.AtCanvasFromTop(-436, 400))
        << "first pip " << play.AtCanvasFromTop(-436, 400);
    EXPECT_PRED1(Red, play.AtCanvas(-440, 795 - 55)) << "power key " << play.AtCanvas(-440, 795 - 55);
    EXPECT_PRED1(DarkPanel, play.AtCanvas(-550, 580)) << "remote body " << play.AtCanvas(-550, 580);
    EXPECT_FALSE(Green(play.AtCanvas(-250, 660))) << "the home screen is gone";
}

// Won without a power offer: the green next button, the gold title; no lose-it or no-thanks;
// the game screen is hidden.
void ExpectWinWidgetsWithoutOffer(const Shot& win) {
    EXPECT_PRED1(Green, win.AtCanvasFromTop(-250, 1344 + 260)) << win.AtCanvasFromTop(-250, 1344 + 260);
    EXPECT_GT(win.CountInCanvas(0, 1344 + 560, 900, 200, Gold), 300) << "the title";
    EXPECT_LT(win.CountInCanvas(0, 1344 - 560, 400, 120, ButtonGrey), 500) << "no-thanks is shown";
    EXPECT_LT(win.CountInCanvas(0, 1344 - 260, 400, 160, Purple), 500) << "lose-it is shown";
    EXPECT_FALSE(Orange(win.AtCanvasFromTop(624 - 200 + 145, 170))) << "the game screen is hidden";
}

TEST_F(ScreenWindowTests, HomeGameAndWinScreensShowTheirWidgets) {
    const std::string script =
        "wait 1.5\n"
        "screenshot " +
        Path("home.png") +
        "\n"
        "wait 0.2\n"
        "tap Canvas/Home/bPlay\n"
        "wait 0.6\n"
        "screenshot " +
        Path("game.png") +
        "\n"
        "wait 0.2\n"
        "tap Canvas/Game/bSkip\n"
        "wait 2.5\n"
        "screenshot " +
        Path("win.png") +
        "\n"
        "wait 0.2\n"
        "quit\n";
    ASSERT_EQ(Run(script, "--frames 3000 --set SimAdDuration=1"), 0) << Log();
    EXPECT_EQ(Log().find("ERROR "), std::string::npos) << Log();

    Shot home, play, win;
    ASSERT_TRUE(home.Load(dir / "home.png")) << Log();
    ASSERT_TRUE(play.Load(dir / "game.png")) << Log();
    ASSERT_TRUE(win.Load(dir / "win.png")) << Log();
    ASSERT_EQ(home.width, 624);
    ASSERT_EQ(home.height, 1344);
    ExpectHomeWidgets(home);
    ExpectFirstCycleGameWidgets(play);
    ExpectWinWidgetsWithoutOffer(win);
}

// A hostile robot's TV screen: the lit red of its channel (the remote's power key and the
// bar above the remote are other reds).
bool HostileScreen(const Rgb& c) {
    return c.r > 235 && c.g >= 62 && c.g <= 86 && c.b >= 56 && c.b <= 82;
}

// The self-playing driver through two levels in the window, the script following it: it
// waits for each screen to come up and takes its picture at that moment. The level in play
// shows the station's hostile robots, red screens in the view above the remote.
TEST_F(ScreenWindowTests, AWindowedAutoplayShowsHomeTheLevelInPlayAndTheWinScreen) {
    const std::string script = "await Canvas/Home/bPlay\nwait 0.3\nscreenshot " + Path("home.png") +
                               "\nawait Canvas/Game/Remote\nwait 1\nscreenshot " + Path("game.png") +
                               "\nawait Canvas/Win/bNext\nwait 0.3\nscreenshot " + Path("win.png") + "\n";
    ASSERT_EQ(Run(script, "--autoplay 2 --seed 3 --seconds 90"), 0) << Log();
    EXPECT_EQ(Log().find("ERROR "), std::string::npos) << Log();
    EXPECT_NE(Out().find("autoplay: level 2 "), std::string::npos) << "two levels were played\n" << Out();

    Shot home, play, win;
    ASSERT_TRUE(home.Load(dir / "home.png")) << Log();
    ASSERT_TRUE(play.Load(dir / "game.png")) << Log();
    ASSERT_TRUE(win.Load(dir / "win.png")) << Log();
    ExpectHomeWidgets(home);
    ExpectFirstCycleGameWidgets(play);
    // the view between the top bar and the remote
    EXPECT_GT(play.CountInCanvas(0, 2688 - 1140, 1248, 1240, HostileScreen), 150)
        << "no hostile robot in view";
    EXPECT_LT(win.CountInCanvas(0, 2688 - 1140, 1248, 1240, HostileScreen), 50)
        << "a hostile robot after the win";
    ExpectWinWidgetsWithoutOffer(win);
}

TEST_F(ScreenWindowTests, TheHomeScreenKeepsItsPlacesAtTheTallPhoneSize) {
    ASSERT_EQ(Run("wait 1\nscreenshot " + Path("tall.png") + "\nwait 0.1\nquit\n",
                  "--frames 2000 --size 1242x2688", "1300x2760x24"),
              0)
        << Log();
    Shot tall;
    ASSERT_TRUE(tall.Load(dir / "tall.png")) << Log();
    ASSERT_EQ(tall.width, 1242);
    EXPECT_PRED1(Green, tall.AtCanvas(-250, 660)) << tall.AtCanvas(-250, 660);
    EXPECT_PRED1(Purple, tall.AtCanvas(-300, 315)) << tall.AtCanvas(-300, 315);
    EXPECT_PRED1(Orange, tall.AtCanvas(300, 315)) << tall.AtCanvas(300, 315);
    EXPECT_PRED1(Blue, tall.AtCanvasFromTop(624 - 120 - 70, 170))
        << tall.AtCanvasFromTop(624 - 120 - 70, 170);
}

}  // namespace
