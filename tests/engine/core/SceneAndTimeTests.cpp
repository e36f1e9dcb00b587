/*
 * Drives the engine frame by frame and checks when scene loads take effect and what the clock
 * reports. The scene tests register builders by name, request a load, then step frames, because a
 * request is carried out at the end of a frame and not inside the call. The time tests feed raw
 * seconds to Step and compare the unscaled delta with the scaled one, which is clamped and follows
 * the time scale.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "tests/engine/core/Journal.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class SceneTests : public EngineTestContext {
protected:
    // Empties the journal before the test body runs, so that entries from an earlier test can't
    // show up in this one.
    SceneTests() { Journal().clear(); }
};

TEST_F(SceneTests, LoadSceneReplacesActiveRootsButKeepsPersistentOnes) {
    int builds = 0;
    SceneManager::RegisterSceneBuilder("Game", [&](std::string_view) {
        ++builds;
        GameObject::Create("level")->AddComponent<Recorder>();
        return true;
    });
    GameObject* hub = GameObject::Create("hub");
    hub->AddComponent<Recorder>();
    DontDestroyOnLoad(hub);
    GameObject::Create("old")->AddComponent<Recorder>();
    SceneManager::LoadScene("Game");
    EXPECT_NE(GameObject::Find("old"), nullptr) << "the load waits for the end of the frame";
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("hub"), nullptr);
    EXPECT_NE(GameObject::Find("level"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
    EXPECT_EQ(builds, 1);
    // No builder is registered under this name, so the load fails. The error comes out during the
    // step below, which is why it can still be announced after this call.
    SceneManager::LoadScene("Nowhere");
    log.ExpectError("Scene 'Nowhere' couldn't be loaded");
    StepFrames(1);
}

TEST_F(SceneTests, ChildDetachedFromAPersistentRootStaysPersistent) {
    SceneManager::RegisterSceneBuilder("Game", [](std::string_view) { return true; });
    GameObject* hub = GameObject::Create("hub");
    GameObject* part = GameObject::Create("part", &hub->transform());
    DontDestroyOnLoad(hub);
    // The part went into the persistent scene with its root. Detaching makes it a root of its own,
    // and it must keep that scene, or the load below would destroy it.
    part->transform().SetParent(nullptr);
    EXPECT_EQ(part->scene(), &world().persistentScene());
    SceneManager::LoadScene("Game");
    StepFrames(1);
    EXPECT_NE(GameObject::Find("part"), nullptr);
}

TEST_F(SceneTests, LoadRequestedWhileTheOldSceneIsTornDownWaitsItsTurn) {
    // names longer than a short string's inline room, so that a stale view would read freed memory
    const std::string first = "FirstSceneWithALongName", second = "SecondSceneWithALongName";
    struct LoadsOnDestroy : Behaviour {
        std::string next;
        // Runs while the first load is clearing the old scene, so this request arrives in the
        // middle of another load. It has to be held for the next frame: frame one builds `first`,
        // frame two builds `second`.
        void OnDestroy() override { SceneManager::LoadScene(next); }
    };
    std::vector<std::string> built;
    for (const std::string& name : {first, second}) {
        SceneManager::RegisterSceneBuilder(name, [&](std::string_view sceneName) {
            built.emplace_back(sceneName);
            return true;
        });
    }
    GameObject::Create("old")->AddComponent<LoadsOnDestroy>()->next = second;
    SceneManager::LoadScene(first);
    StepFrames(1);
    EXPECT_EQ(built, (std::vector<std::string>{first}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, first);
    StepFrames(1);
    EXPECT_EQ(built, (std::vector<std::string>{first, second}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, second);
}

TEST_F(SceneTests, BeforeFirstSceneHooksRunOnceBeforeTheScene) {
    std::vector<std::string> order;
    // SceneManager holds the hooks, so clearing them first leaves just the one added below to run.
    SceneManager::ClearBeforeFirstSceneLoad();
    SceneManager::AddBeforeFirstSceneLoad("bootstrap", [&] { order.push_back("hook"); });
    SceneManager::RegisterSceneBuilder("Game", [&](std::string_view) {
        order.push_back("scene");
        return true;
    });
    engine().Start("Game");
    // The hook refers to the local `order`, so it must be gone before the test returns.
    SceneManager::ClearBeforeFirstSceneLoad();
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "scene"}));
}

class TimeTests : public EngineTestContext {};

TEST_F(TimeTests, ScaledClockIsClampedAndScaledUnscaledIsNot) {
    engine().Step(1.0);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    SetTimeScale(0.5f);
    // 0.1 s is below the clamp, so just the scale acts: 0.1 * 0.5 = 0.05.
    engine().Step(0.1);
    EXPECT_NEAR(Time::deltaTime(), 0.05, 1e-6);
    SetTimeScale(-1);  // refused
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(TimeTests, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    struct Fixed : Behaviour {
        int steps = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++steps;
            seenDelta = Time::deltaTime();
        }
    };
    auto* f = GameObject::Create("f")->AddComponent<Fixed>();
    StepFrames(1);  // Start first
    // The frame that starts the component may already have run fixed steps, so counting begins
    // again here.
    f->steps = 0;
    StepSeconds(1.0);
    // One scaled second holds 1.0 / 0.02 = 50 fixed steps. Inside FixedUpdate, deltaTime gives the
    // fixed step and not the frame's own delta.
    EXPECT_EQ(f->steps, 50);
    EXPECT_FLOAT_EQ(f->seenDelta, 0.02f);
    SetTimeScale(0);
    StepSeconds(1.0);
    EXPECT_EQ(f->steps, 50);
}

TEST_F(TimeTests, FirstFrameAfterPauseCarriesPausedRealTime) {
    StepFrames(1);
    engine().SetPaused(true);
    EXPECT_TRUE(Application::isPaused());
    engine().SetPaused(false);
    engine().Step(12.0);  // the driver reports the paused wall time
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 12.0f);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
}

}  // namespace
}  // namespace engine::testing
