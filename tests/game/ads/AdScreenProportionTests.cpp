/*
 * Checks how much of the screen an advertising board covers and how that share is logged. The
 * first tests take the arithmetic alone: area to percentage, percentage to text, and the projected
 * area of a box seen by a camera. The later ones run the game scene and count log lines, at Info
 * level for a board that covers enough and at Error level for one that does not. The screen size
 * is shared by the whole process, so each test or fixture that changes it stores the old size and
 * puts it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/vendor/InGameAdSurface.h"
#include "game/ads/AdScreenProportion.h"
#include "game/player/Cam.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/EngineTestContext.h"

namespace game::testing {
namespace {

// The part shared by all coverage lines. It serves both as a filter for counting and as the start
// of a complete expected line.
constexpr const char* kLine = "[InGameAds] Proportions : phone = ";

// The figures for an area on this device, scaled to both reference screens.
TEST(AdScreenProportionMaths, AreasScaleToBothReferenceScreens) {
    struct Row {
        int deviceHeight;
        int area;
        float phone, tablet;
        const char* message;
    };
    // The figures follow from scaling the area by the square of the height ratio. For 100000
    // pixels at height 2688, the phone share is 100000 / (1242 * 2688) = 3.00%. For the tablet the
    // area grows by (2732 / 2688)^2 to about 103300, which is 1.85% of 2048 * 2732. At height 1344
    // the same area counts four times as much.
    const Row rows[] = {
        {2688, 100000, 2.9954f, 1.8463f, "[InGameAds] Proportions : phone = 3.00% tablet = 1.85%"},
        {2688, 50000, 1.4977f, 0.9231f, "[InGameAds] Proportions : phone = 1.50% tablet = 0.92%"},
        {1344, 100000, 11.9816f, 7.3851f, "[InGameAds] Proportions : phone = 11.98% tablet = 7.39%"},
        {2688, 0, 0.f, 0.f, "[InGameAds] Proportions : phone = 0.00% tablet = 0.00%"},
    };
    const int width = engine::Screen::width(), height = engine::Screen::height();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // Keeps the phone's shape at any height. The multiplication comes first because these are
        // integers: 1344 * 1242 / 2688 gives 621, while 1344 / 2688 would already be 0.
        engine::Screen::SetResolution(row.deviceHeight * 1242 / 2688, row.deviceHeight);
        const float phone = AdScreenProportion::GetProportionOnScreen(row.area, 1242, 2688);
        const float tablet = AdScreenProportion::GetProportionOnScreen(row.area, 2048, 2732);
        EXPECT_NEAR(phone, row.phone, 1e-3f);
        EXPECT_NEAR(tablet, row.tablet, 1e-3f);
        EXPECT_EQ(AdScreenProportion::ProportionsMessage(phone, tablet), row.message);
    }
    engine::Screen::SetResolution(width, height);
}

TEST(AdScreenProportionMaths, FiguresIgnoreTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    bool switched = false;
    // setlocale returns null and changes nothing for a locale that is not installed, so the loop
    // stops at the first one that works.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_ALL, name)) {
            switched = true;
            break;
        }
    // With a decimal comma in force, a formatter that follows the locale would write 3,00 here.
    EXPECT_EQ(AdScreenProportion::ProportionsMessage(2.9954f, 1234.5f),
              "[InGameAds] Proportions : phone = 3.00% tablet = 1234.50%");
    // Restored before the skip below, which leaves the test at once and would otherwise leave the
    // locale changed for later tests.
    std::setlocale(LC_ALL, before.c_str());
    if (!switched) GTEST_SKIP() << "no comma-decimal locale installed; checked in the C locale only";
}

// The order of the corners decides the sign: 4 * 3 / 2 = 6 one way round, and -6 when the last two
// corners change places.
TEST(AdScreenProportionMaths, TriangleAreaIsSigned) {
    EXPECT_FLOAT_EQ(AdScreenProportion::GetTriangleArea({0, 0}, {4, 0}, {0, 3}), 6.f);
    EXPECT_FLOAT_EQ(AdScreenProportion::GetTriangleArea({0, 0}, {0, 3}, {4, 0}), -6.f);
}

// A 1000 x 1000 screen and a 90 degree camera at the origin: a 2 x 2 face 2 m ahead spans
// half the screen each way, 250000 pixels, whichever axis of the box is the thin one.
class QuadAreaTests : public engine::testing::EngineTestContext {
protected:
    QuadAreaTests() : _width(engine::Screen::width()), _height(engine::Screen::height()) {
        engine::Screen::SetResolution(1000, 1000);
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->fieldOfView = 90;
    }
    ~QuadAreaTests() override { engine::Screen::SetResolution(_width, _height); }

    // A box mesh of `size` (its bounds decide the thin axis), placed and turned.
    engine::GameObject* Board(engine::Vector3 position, engine::Vector3 size, engine::Vector3 euler) {
        // Only the eight corners are needed, since no triangles are drawn. The bounds must be
        // recalculated after the corners are added, because they tell which axis is thin.
        auto mesh = std::make_shared<engine::Mesh>();
        const engine::Vector3 h = size * 0.5f;
        for (float x : {-h.x, h.x})
            for (float y : {-h.y, h.y})
                for (float z : {-h.z, h.z}) mesh->vertices.emplace_back(x, y, z);
        mesh->RecalculateBounds();
        engine::GameObject* o = engine::GameObject::Create("Board");
        o->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        return o;
    }

    engine::Camera* camera = nullptr;

private:
    int _width, _height;
};

// The measured face runs through the middle of the box. Its front side, at 1.975 m, would cover
// about 256400 pixels instead of 250000, far outside the tolerance of 2.
TEST_F(QuadAreaTests, ProjectedFaceAcrossTheThinnestAxis) {
    struct Row {
        const char* label;
        engine::Vector3 position, size, euler;
        int area;
    };
    const Row rows[] = {
        {"z thin, facing the camera", {0, 0, 2}, {2, 2, 0.05f}, {0, 0, 0}, 250000},
        {"x thin, turned a quarter", {0, 0, 2}, {0.05f, 2, 2}, {0, 90, 0}, 250000},
        {"y thin, tipped a quarter", {0, 0, 2}, {2, 0.05f, 2}, {90, 0, 0}, 250000},
        {"twice as far, a quarter the area", {0, 0, 4}, {2, 2, 0.05f}, {0, 0, 0}, 62500},
        {"edge on", {0, 0, 2}, {2, 2, 0.05f}, {0, 90, 0}, 0},
        {"behind the camera", {0, 0, -2}, {2, 2, 0.05f}, {0, 0, 0}, 0},
        {"straddling the camera plane", {0, 0, 0}, {2, 2, 0.05f}, {90, 0, 0}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        engine::GameObject* board = Board(row.position, row.size, row.euler);
        EXPECT_NEAR(AdScreenProportion::GetQuadScreenPixelArea(*board, *camera), row.area, 2);
        // Removed at once, so that no board is left over when the next row is measured.
        engine::DestroyImmediate(board);
    }
    // An object without a mesh has no face to project and gives 0, although it stands in view.
    engine::GameObject* bare = engine::GameObject::Create("NoMesh");
    bare->transform().SetPosition({0, 0, 2});
    EXPECT_EQ(AdScreenProportion::GetQuadScreenPixelArea(*bare, *camera), 0);
    // The object's scale counts (the mesh's bounds only choose the face).
    engine::GameObject* scaled = Board({0, 0, 2}, {1, 1, 0.05f}, {0, 0, 0});
    // A 1 m board scaled by 2 must measure the same as the 2 m board in the rows above.
    scaled->transform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(AdScreenProportion::GetQuadScreenPixelArea(*scaled, *camera), 250000, 2);
}

// The measuring tool in the game scene at the phone reference size.
class CoverageLineTests : public AdsFixture {
protected:
    CoverageLineTests() : _width(engine::Screen::width()), _height(engine::Screen::height()) {
        engine::Screen::SetResolution(1242, 2688);
    }
    ~CoverageLineTests() override { engine::Screen::SetResolution(_width, _height); }
    // Count() takes a level and everything above it.
    size_t Lines() const {
        // Taking away the warnings and errors leaves the Info lines alone. With one Info and one
        // Error line, the counts are 2 and 1, so the result is 1.
        return log.Count(engine::LogLevel::Info, kLine) - log.Count(engine::LogLevel::Warning, kLine);
    }
    size_t ErrorLines() const { return log.Count(engine::LogLevel::Error, kLine); }

private:
    int _width, _height;
};

// Each measurement adds one line for each of the two boards: 2 at the first Home, 4 after the key
// and 6 after coming back Home.
TEST_F(CoverageLineTests, OneLinePerBoardAtHomeAndOnTheKey) {
    StartGame(3);
    // Both boards of the home view cover enough of either screen.
    EXPECT_EQ(Lines(), 2u);
    EXPECT_EQ(ErrorLines(), 0u);
    PressP();
    EXPECT_EQ(Lines(), 4u);
    // Back home after a level: measured again once the next map is there.
    SetState(Game::States::Playing);
    StepFrames(1);
    SetState(Game::States::Home);
    StepFrames(3);
    EXPECT_EQ(Lines(), 6u);
}

// A square board 10 m ahead of the avatar's camera (72 degrees), facing it, alone in the scene:
// its share is the same on either device, since the area scales with the screen's height.
struct KnownBoard {
    const char* label;
    int width, height;  // the device
    float side;         // metres
    // True when the share is large enough to be logged as Info; false when the line must be an
    // error.
    bool information;
    const char* figures;
};

class KnownBoardTests : public AdsFixture, public ::testing::WithParamInterface<KnownBoard> {
protected:
    KnownBoardTests() : _width(engine::Screen::width()), _height(engine::Screen::height()) {
        // The size is set while the fixture is built, before StartGame, so the first measurement
        // already sees the row's device.
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
    }
    ~KnownBoardTests() override { engine::Screen::SetResolution(_width, _height); }

private:
    int _width, _height;
};

TEST_P(KnownBoardTests, LogsItsShareAtHomeAndOnTheKey) {
    const KnownBoard& row = GetParam();
    StartGame(3);
    // With the scene's own boards hidden, later measurements concern only the board made below.
    for (const char* name : {"AdBoardHome", "AdBoard0"}) {
        engine::GameObject* shipped = engine::GameObject::Find(name);
        ASSERT_NE(shipped, nullptr) << name;
        shipped->SetActive(false);
    }
    engine::Camera* camera = cam() ? cam()->qvCamera.get() : nullptr;
    ASSERT_NE(camera, nullptr);
    // The expected figures depend on this angle. At 10 m the view is 2 * 10 * tan(36°) = 14.53 m
    // high, so a 2 m board covers 370 of 2688 pixels each way: 136900 pixels, or 4.10% of the
    // phone screen.
    ASSERT_FLOAT_EQ(camera->fieldOfView, 72.f);
    engine::GameObject* board = engine::GameObject::Create("KnownBoard");
    board->AddComponent<engine::MeshFilter>()->meshName = "Quad";
    board->AddComponent<engine::InGameAdSurface>();
    board->transform().SetPosition(camera->transform().position() + camera->transform().forward() * 10.f);
    // Sharing the camera's rotation keeps the board square to the view; any tilt would shrink its
    // share.
    board->transform().SetRotation(camera->transform().rotation());
    board->transform().SetLocalScale({row.side, row.side, 1});

    const std::string line = std::string(kLine) + row.figures;
    const engine::LogLevel level = row.information ? engine::LogLevel::Info : engine::LogLevel::Error;
    // The error has to be announced before the state change that causes it.
    if (!row.information) log.ExpectError(line);
    // Back to Home (as after a level): measured once the state change is over.
    SetState(Game::States::Playing);
    StepFrames(1);
    SetState(Game::States::Home);
    StepFrames(3);
    EXPECT_EQ(log.Count(level, line), 1u);
    PressP();
    EXPECT_EQ(log.Count(level, line), 2u);
    if (row.information) {
        // Counting at Info also includes errors, so this confirms that the lines found above
        // really were Info.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, kLine), 0u);
    }
}

// A quarter of the side gives a sixteenth of the area: 4.10 / 16 = 0.26 and 2.53 / 16 = 0.16. The
// labels become part of the test names, so they use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Boards, KnownBoardTests,
    ::testing::Values(KnownBoard{"phone_2m", 1242, 2688, 2.f, true, "4.10% tablet = 2.53%"},
                      KnownBoard{"tablet_2m", 2048, 2732, 2.f, true, "4.10% tablet = 2.53%"},
                      KnownBoard{"phone_half_metre", 1242, 2688, 0.5f, false, "0.26% tablet = 0.16%"},
                      KnownBoard{"tablet_half_metre", 2048, 2732, 0.5f, false, "0.26% tablet = 0.16%"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(CoverageLineTests, ASmallOrHiddenBoardIsAnError) {
    StartGame(3);
    // Drops the lines already logged at Home, so the counts below start from zero.
    log.Clear();
    engine::GameObject* board = engine::GameObject::Find("AdBoardHome");
    ASSERT_NE(board, nullptr);
    // A tenth of the size: a hundredth of the area, well under the threshold.
    board->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    log.ExpectError(kLine);
    PressP();
    // The map's other board is unchanged and still logs its Info line; only the shrunken one turns
    // into an error.
    EXPECT_EQ(Lines(), 1u);
    EXPECT_EQ(ErrorLines(), 1u);
    // Turned away behind the camera: 0 % on both.
    board->transform().SetPosition({0, 0, -50});
    log.ExpectError("phone = 0.00% tablet = 0.00%");
    PressP();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "phone = 0.00% tablet = 0.00%"), 1u);
}

TEST_F(CoverageLineTests, AStoreBuildMeasuresNothing) {
    // The fixture's constructor has already switched the debug build on, so both settings are
    // changed here, before StartGame, for the game to start as a store build.
    engine::Application::SetInstallMode(engine::ApplicationInstallMode::Store);
    engine::Application::SetDebugBuild(false);
    StartGame(3);
    PressP();
    EXPECT_EQ(Lines() + ErrorLines(), 0u);
}

}  // namespace
}  // namespace game::testing
