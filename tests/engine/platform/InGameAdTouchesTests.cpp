/*
 * Taps the screen with injected pointer events and records the clicks that a simulated ad client
 * reports for a board standing in the 3D scene. A tap travels from Input through InGameAdTouches
 * to the client, whose click event adds the surface's name to the clicks list. The tests change
 * what stands in front of the board, the state of the client, or its camera, and then compare that
 * list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/InGameAdTouches.h"
#include "engine/vendor/InGameAdSurface.h"
#include "engine/vendor/SimulatedInGameAdsClient.h"
#include "engine/vendor/VendorClients.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// A camera at the origin looking down +z at a 2 m ad board 10 m away, the simulated
// client started with that camera and its clicks on.
class InGameAdTouchesTests : public EngineTestContext {
protected:
    // The screen size is saved in the initializer list, before the body changes it, so that the
    // destructor can put it back. The screen and the installed vendor clients are reached through
    // static calls and would otherwise carry over into later tests.
    InGameAdTouchesTests() : _width(Screen::width()), _height(Screen::height()) {
        Screen::SetResolution(400, 800);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        board = Box("Board", {0, 0, 10}, false)->gameObject().AddComponent<InGameAdSurface>();
        board->placementId = "board";
        client = std::make_shared<SimulatedInGameAdsClient>();
        client->onAdContentClick.AddListener(
            [this](const InGameAdContent& c) { clicks.push_back(c.surfaceName); });
        VendorClients::Install({.inGameAds = client});
        client->Init();
        client->SetCamera(camera);
        client->SetClicksEnabled(true);
        InGameAdTouches::Enable();
    }
    ~InGameAdTouchesTests() override {
        VendorClients::Install({});
        Screen::SetResolution(_width, _height);
    }

    BoxCollider* Box(const char* name, Vector3 position, bool trigger) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {2, 2, 0.1f};
        box->isTrigger = trigger;
        return box;
    }
    // A tap at a screen point; the click event comes on a later frame.
    void Tap(Vector2 at, int pointer = 0) {
        // Press and release fall in separate frames, and the two frames after the release give the
        // click event time to arrive before the caller checks.
        Input::InjectPointerDown(pointer, at);
        StepFrames(1);
        Input::InjectPointerUp(pointer, at);
        StepFrames(2);
    }
    // Worked out at each call from the current resolution, here (200, 400), which looks straight
    // along the camera's axis at the board.
    static Vector2 Centre() { return {Screen::width() / 2.0f, Screen::height() / 2.0f}; }

    Camera* camera = nullptr;
    InGameAdSurface* board = nullptr;
    std::shared_ptr<SimulatedInGameAdsClient> client;
    std::vector<std::string> clicks;

private:
    int _width, _height;
};

TEST_F(InGameAdTouchesTests, ATapOnTheBoardRaisesOneClickForIt) {
    Tap(Centre());
    ASSERT_EQ(clicks.size(), 1u);
    // The name reported is that of the game object, not the placement id, which is spelled in
    // lower case.
    EXPECT_EQ(clicks[0], "Board");
    // Beside the board the ray meets nothing.
    Tap({5, 5});
    // The first click is still in the list, so a count of one means the second tap added nothing.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(InGameAdTouchesTests, WhatStandsBetweenDecides) {
    struct Row {
        const char* label;
        bool trigger;  // the object in front is a trigger volume
        size_t clicks;
    };
    for (const Row& row :
         {Row{"a wall hides the board", false, 0}, Row{"a trigger volume does not", true, 1}}) {
        SCOPED_TRACE(row.label);
        clicks.clear();
        // Halfway to the board and the same size, so it covers the line from the camera.
        BoxCollider* front = Box("Front", {0, 0, 5}, row.trigger);
        StepFrames(1);
        Tap(Centre());
        EXPECT_EQ(clicks.size(), row.clicks);
        // The object is removed and given a frame to go, so the wall of the first row does not
        // stand in front of the second.
        Destroy(&front->gameObject());
        StepFrames(1);
    }
}

TEST_F(InGameAdTouchesTests, NoClickWhenTheClientCannotTakeIt) {
    struct Row {
        const char* label;
        std::function<void()> change;
    };
    // Declared outside the rows so that the listener can be removed after the loop.
    Input::ListenerId uiListener = 0;
    const Row rows[] = {
        {"clicks off", [this] { client->SetClicksEnabled(false); }},
        {"board hidden", [this] { board->gameObject().SetActive(false); }},
        {"no camera", [this] { client->SetCamera({}); }},
        {"a UI control took the press",
         [&uiListener] {
             // This row has to stay last: its listener remains until the loop ends and would take
             // the press in any row after it.
             uiListener = Input::AddPointerListener(
                 Input::kUiPriority, [](const PointerEvent& e) { Input::CapturePointer(e.pointerId); });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Everything is switched back on first, so each row has just its own reason for the
        // missing click.
        client->SetClicksEnabled(true);
        board->gameObject().SetActive(true);
        client->SetCamera(camera);
        row.change();
        Tap(Centre());
        EXPECT_TRUE(clicks.empty());
    }
    Input::RemovePointerListener(uiListener);
}

TEST_F(InGameAdTouchesTests, TheCameraHandedLaterIsTheOneUsed) {
    // A second camera turned away: the board is not in front of it.
    auto* away = GameObject::Create("Away")->AddComponent<Camera>();
    // Half a turn about y makes this camera look down -z, with the board behind it.
    away->transform().SetRotation(Euler(0, 180, 0));
    client->SetCamera(away);
    Tap(Centre());
    EXPECT_TRUE(clicks.empty());
    // The same tap now clicks, so the camera alone made the difference.
    client->SetCamera(camera);
    Tap(Centre());
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace engine::testing
