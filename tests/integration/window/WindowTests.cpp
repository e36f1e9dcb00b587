// tvremote in a window under Xvfb (Mesa's software rasteriser) on the code-built
// "render-fixture" scene: a red cube at the screen's centre, a blue button "Canvas/bBlue"
// centred at 15 % of the height, a dark grey background.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/integration/window/Screenshot.h"

namespace {

namespace fs = std::filesystem;

using tvr::window_testing::HaveXvfb;
using tvr::window_testing::ReadAll;
using tvr::window_testing::Rgb;
using Picture = tvr::window_testing::Screenshot;

class WindowTests : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveXvfb())
            GTEST_SKIP() << "Xvfb or xauth is not installed (scripts/install-deps installs xvfb and xauth)";
        char pattern[] = "/tmp/tvr-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        if (!dir.empty()) {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    }

    // Runs tvremote in a window on the fixture scene, bounded by a frame limit and an outer
    // timeout; returns its exit status. Its stderr goes to log.txt.
    int Run(const std::string& arguments) {
        // In sanitizer builds the child keeps every check but leak detection: the display
        // libraries (D-Bus, Mesa) keep process-lifetime allocations whose stacks cannot be
        // told apart from ours. The headless tests cover our code's leaks.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string sanitizer =
            "ASAN_OPTIONS=" + std::string(asan ? asan : "") + (asan ? ":" : "") + "detect_leaks=0 ";
        const std::string command = "timeout 60 " TVR_WITH_XVFB
                                    " 1280x1400x24 env LIBGL_ALWAYS_SOFTWARE=1 "
                                    "SDL_AUDIODRIVER=dummy " +
                                    sanitizer + TVR_TVREMOTE " --test-scene render-fixture --data-dir " +
                                    (dir / "data").string() + " " + arguments + " 2>" +
                                    (dir / "log.txt").string();
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const { return ReadAll(dir / "log.txt"); }

    fs::path dir;
};

bool Red(const Rgb& c) {
    return c.r > 150 && c.g < 60 && c.b < 60;
}
bool Blue(const Rgb& c) {
    return c.b > 150 && c.r < 90 && c.g < 120;
}
bool Background(const Rgb& c) {
    return std::abs(c.r - 51) < 12 && std::abs(c.g - 51) < 12 && std::abs(c.b - 51) < 12;
}

TEST_F(WindowTests, DrawsTheSceneAndAScriptedTapReachesTheButton) {
    std::ofstream(dir / "input.txt") << "# let the first frames settle, then look and press\n"
                                        "wait 0.2\n"
                                        "screenshot "
                                     << (dir / "shot.png").string()
                                     << "\n"
                                        "wait 0.2\n"
                                        "tap Canvas/bBlue\n"
                                        "wait 0.2\n"
                                        "quit\n";
    ASSERT_EQ(Run("--frames 900 --script " + (dir / "input.txt").string()), 0) << Log();

    Picture shot;
    ASSERT_TRUE(shot.Load(dir / "shot.png")) << Log();
    ASSERT_EQ(shot.width, 624);
    ASSERT_EQ(shot.height, 1344);
    EXPECT_PRED1(Red, shot.At(312, 672)) << "cube centre " << shot.At(312, 672);
    // left of the button's label, inside its 200 x 80 pixel rect centred 201.6 px from the bottom
    EXPECT_PRED1(Blue, shot.At(250, 1344 - 202)) << "button " << shot.At(250, 1344 - 202);
    EXPECT_PRED1(Background, shot.At(20, 20)) << "background " << shot.At(20, 20);
    EXPECT_PRED1(Background, shot.At(20, 672)) << "beside the cube " << shot.At(20, 672);

    EXPECT_NE(Log().find("render-fixture: button clicked"), std::string::npos) << Log();
}

TEST_F(WindowTests, ScreenshotFlagSavesTheLastFrameAtTheRequestedSize) {
    ASSERT_EQ(Run("--frames 5 --size 480x960 --screenshot " + (dir / "last.png").string()), 0) << Log();

    Picture shot;
    ASSERT_TRUE(shot.Load(dir / "last.png")) << Log();
    EXPECT_EQ(shot.width, 480);
    EXPECT_EQ(shot.height, 960);
    EXPECT_PRED1(Red, shot.At(240, 480)) << shot.At(240, 480);
    EXPECT_PRED1(Background, shot.At(10, 480)) << shot.At(10, 480);
    EXPECT_EQ(Log().find("render-fixture: button clicked"), std::string::npos);
}

// Every edge row and column of the window shows the fixture's background: the frame is
// cleared and read back over the whole drawable, whatever the window's size or shape.
TEST_F(WindowTests, TheBackgroundReachesEveryEdgeOfTheWindow) {
    struct Row {
        int width, height;
    };
    for (const Row& row : {Row{624, 1344}, Row{497, 1001}, Row{801, 601}}) {
        const std::string size = std::to_string(row.width) + "x" + std::to_string(row.height);
        SCOPED_TRACE(size);
        const fs::path file = dir / (size + ".png");
        ASSERT_EQ(Run("--frames 5 --size " + size + " --screenshot " + file.string()), 0) << Log();
        Picture shot;
        ASSERT_TRUE(shot.Load(file)) << Log();
        ASSERT_EQ(shot.width, row.width);
        ASSERT_EQ(shot.height, row.height);

        int wrong = 0;
        std::string first;
        auto check = [&](int x, int y) {
            const Rgb c = shot.At(x, y);
            if (Background(c)) return;
            if (wrong++ == 0) {
                std::ostringstream s;
                s << "(" << x << ", " << y << ") is " << c;
                first = s.str();
            }
        };
        for (int x = 0; x < shot.width; ++x) check(x, 0), check(x, shot.height - 1);
        for (int y = 0; y < shot.height; ++y) check(0, y), check(shot.width - 1, y);
        EXPECT_EQ(wrong, 0) << "edge pixels off the background, first " << first;
    }
}

}  // namespace
