/*
 * Checks the behaviour that game components inherit: the scan that fills the static scene
 * references, the singleton rule, delayed callbacks, the keyboard prompt, the clean-up on
 * destruction and Module's store access. Small components defined here expose or count what the
 * tests need to see. The references and singleton instances are static, so the fixture resets them
 * before each test. The scan tests build inactive roots and then activate one, which runs the
 * creation hook that starts the scan.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/graphics/Screen.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/ISingleton.h"
#include "game/core/Module.h"
#include "game/core/ResourcesManager.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "tests/game/core/CoreTestSupport.h"
#include "tests/support/EngineTestContext.h"

namespace game::testing {
namespace {

// ISingleton is a template, so this type has a static instance of its own, apart from those of the
// game's real singletons.
class CountingSingleton : public ISingleton<CountingSingleton> {
public:
    static void Describe(engine::TypeInfo<CountingSingleton>& type) {
        type.Name("CountingSingleton").Base<Module>();
    }
};

// The using-declarations bring Module's accessors into the public section, so the test can call
// them directly.
class StoreModule : public Module {
public:
    static void Describe(engine::TypeInfo<StoreModule>& type) { type.Name("StoreModule").Base<Module>(); }
    using Module::GetFloat;
    using Module::GetInt;
    using Module::GetString;
    using Module::SetFloat;
    using Module::SetInt;
    using Module::SetString;
};

// A plain game component; it counts its clean-ups in a process-wide counter (it is gone by then).
class Probe : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<Probe>& type) { type.Name("Probe").Base<QVBehaviour>(); }
    static int& cleanUps() {
        static int n = 0;
        return n;
    }

protected:
    void OnDestroyNotQuitting() override { ++cleanUps(); }
};

class QVBehaviourTests : public engine::testing::EngineTestContext {
protected:
    QVBehaviourTests() {
        RegisterAllTypes();
        engine::TypeRegistry::Register<CountingSingleton>();
        engine::TypeRegistry::Register<StoreModule>();
        engine::TypeRegistry::Register<Probe>();
        engine::PlayerPrefs::SetStore(store);
        // A reference or instance left by an earlier test would make the scan or the singleton
        // rule start from the wrong state.
        QVBehaviour::ClearSceneReferences();
        CountingSingleton::ResetInstance();
    }
    ~QVBehaviourTests() override {
        QVBehaviour::ClearSceneReferences();
        engine::PlayerPrefs::SetStore(nullptr);
        // The resolution is shared by the process, and one test changes it.
        engine::Screen::ResetResolution();
    }

    // An inactive root, so that its components wake only when the test activates it.
    engine::GameObject* Root(const std::string& name) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->SetActive(false);
        return root;
    }

    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
};

TEST_F(QVBehaviourTests, SceneScanTakesRootsInOrderAndStopsAfterTheGameRoot) {
    engine::GameObject* a = Root("A");
    a->AddComponent<DataManager>();
    engine::GameObject* b = Root("B");
    b->AddComponent<Game>();
    // The Cam sits on a child, which shows that the Game's root is searched to the bottom before
    // the scan stops.
    engine::GameObject* camHolder = engine::GameObject::Create("CamHolder", &b->transform());
    camHolder->AddComponent<Cam>();
    engine::GameObject* c = Root("C");
    c->AddComponent<Player>();
    c->AddComponent<ResourcesManager>();

    // Activating this root alone starts the scan while A, B and C stay inactive, so the references
    // found below also prove that inactive roots are searched. Of the four roots only A and B are
    // visited.
    engine::GameObject* probeObject = Root("Probe");
    Probe* probe = probeObject->AddComponent<Probe>();
    probeObject->SetActive(true);  // the first creation hook scans

    EXPECT_NE(probe->game(), nullptr);
    EXPECT_NE(probe->dataManager(), nullptr) << "found on a root before the Game's";
    EXPECT_NE(probe->cam(), nullptr) << "found under the Game's root";
    EXPECT_EQ(probe->player(), nullptr) << "roots after the Game's are not visited";
    EXPECT_EQ(probe->resourcesManager(), nullptr);

    // Later creation hooks do not scan again while the Game lives.
    c->SetActive(true);
    EXPECT_EQ(probe->player(), nullptr);
}

TEST_F(QVBehaviourTests, SceneScanFindsSingletonsOnInactiveChildrenAndRefillsOnlyWhatWasDestroyed) {
    engine::GameObject* root = Root("Game");
    root->AddComponent<Game>();
    root->AddComponent<DataManager>();
    // This child stays off when its root is activated, so its Player can't announce itself and has
    // to be found by the search.
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", &root->transform());
    hidden->SetActive(false);
    hidden->AddComponent<Player>();
    root->SetActive(true);

    Game* first = Game::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->game(), first);
    EXPECT_NE(first->player(), nullptr) << "an inactive child is still searched";
    DataManager* data = first->dataManager();
    ASSERT_NE(data, nullptr);

    // A new Game in a later root: the scan runs again (the old Game is gone) and keeps the
    // DataManager that still lives.
    engine::DestroyImmediate(first);
    // The reference reads as null once its target is destroyed, and that is what lets the next
    // creation hook scan again.
    EXPECT_EQ(Game::instance.get(), nullptr);
    // Only the Game component was destroyed; the first root and its DataManager still stand. The
    // scan meets a second DataManager here and must pass over it, filling just the empty Game
    // reference.
    engine::GameObject* next = Root("Next");
    next->AddComponent<Game>();
    next->AddComponent<DataManager>();
    next->SetActive(true);
    ASSERT_NE(Game::instance.get(), nullptr);
    EXPECT_EQ(Game::instance->game(), Game::instance.get());
    EXPECT_EQ(Game::instance->dataManager(), data) << "a live static is never replaced";
}

TEST_F(QVBehaviourTests, SingletonKeepsTheFirstInstanceAndForgetsItOnlyWhenThatOneGoes) {
    engine::GameObject* first = engine::GameObject::Create("First");
    CountingSingleton* one = first->AddComponent<CountingSingleton>();
    engine::GameObject* second = engine::GameObject::Create("Second");
    CountingSingleton* two = second->AddComponent<CountingSingleton>();
    EXPECT_EQ(CountingSingleton::Instance(), one);
    // The surplus component is removed with a delay, so it takes a frame before the lookup returns
    // null.
    StepFrames(1);
    EXPECT_EQ(second->GetComponent<CountingSingleton>(), nullptr) << "the later one removed itself";
    EXPECT_TRUE(second->IsAlive()) << "its object stays";
    (void)two;

    engine::GameObject* third = engine::GameObject::Create("Third");
    // Destroyed while the first one is registered, so its own clean-up must check that it is the
    // registered instance before clearing anything.
    CountingSingleton* three = third->AddComponent<CountingSingleton>();
    engine::DestroyImmediate(three);  // never registered: Instance stays
    EXPECT_EQ(CountingSingleton::Instance(), one);
    engine::DestroyImmediate(one);
    EXPECT_EQ(CountingSingleton::Instance(), nullptr);
}

TEST_F(QVBehaviourTests, InvokeCallbackWaitsInScaledOrRealTimeAndDiesWithItsComponent) {
    engine::GameObject* object = engine::GameObject::Create("Caller");
    Probe* probe = object->AddComponent<Probe>();
    int scaled = 0, unscaled = 0, dropped = 0;
    // Both calls wait 2 s, but the second counts real time. At scale 0 it is still waiting after
    // 1.9 s and has fired by 2.1 s, while the first has not advanced at all. Another 2.1 s at
    // scale 1 fires the first; by then 4.2 s of real time have passed, enough to expose a call
    // that repeats.
    probe->InvokeCallback(2.f, [&] { ++scaled; });
    probe->InvokeCallback(
        2.f, [&] { ++unscaled; }, true);
    SetTimeScale(0);
    StepSeconds(1.9);
    EXPECT_EQ(unscaled, 0);
    StepSeconds(0.2);
    EXPECT_EQ(unscaled, 1) << "real time runs at scale 0";
    EXPECT_EQ(scaled, 0) << "scaled time stands still";
    SetTimeScale(1);
    StepSeconds(2.1);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1) << "each call fires once";

    engine::GameObject* other = engine::GameObject::Create("Other");
    Probe* gone = other->AddComponent<Probe>();
    gone->InvokeCallback(0.5f, [&] { ++dropped; });
    // The callback still has 0.5 s to wait when its object goes; stepping a full second would have
    // run it.
    engine::Destroy(other);
    StepSeconds(1);
    EXPECT_EQ(dropped, 0);
}

TEST_F(QVBehaviourTests, InvokeCallbackRefusesAnEmptyActionAtTheCall) {
    engine::GameObject* object = engine::GameObject::Create("Caller");
    Probe* probe = object->AddComponent<Probe>();
    // Expected before the call, because the refusal is logged by the call itself, with the
    // object's name. Calling an empty std::function throws, and by then the trace to the caller
    // would be lost. A delay of 0 would come due within the two frames below.
    log.ExpectError("InvokeCallback on Caller refused");
    probe->InvokeCallback(0.f, nullptr);
    StepFrames(2);  // nothing fails later
}

TEST_F(QVBehaviourTests, ScreenScaleIsMeasuredAgainstTheReferenceResolution) {
    engine::Screen::SetResolution(1242, 2688);
    engine::GameObject* object = engine::GameObject::Create("Caller");
    Probe* probe = object->AddComponent<Probe>();
    // The reference is 1248 by 2688: a width of 1242 gives about 0.995, and the equal height gives
    // exactly 1.
    EXPECT_FLOAT_EQ(probe->ScreenScaleW(), 1242.f / 1248.f);
    EXPECT_FLOAT_EQ(probe->ScreenScaleH(), 1.f);
}

TEST_F(QVBehaviourTests, KeyboardActionRunsOnceOnDoneAndNeverOnCancel) {
    engine::GameObject* object = engine::GameObject::Create("Caller");
    Probe* probe = object->AddComponent<Probe>();
    std::vector<std::string> got;
    probe->OpenKeyboard([&](const std::string& text) { got.push_back(text); }, "abc");
    StepFrames(2);
    // The canceled keyboard carries a text too, which must be discarded. The list stays empty
    // until the second prompt, so its single entry also shows that the first action did not
    // linger.
    engine::TouchScreenKeyboard::SimulateClose(engine::TouchScreenKeyboard::Status::Canceled, "zzz");
    StepFrames(3);
    EXPECT_TRUE(got.empty());

    probe->OpenKeyboard([&](const std::string& text) { got.push_back(text); }, "abc");
    StepFrames(1);
    engine::TouchScreenKeyboard::SimulateClose(engine::TouchScreenKeyboard::Status::Done, "typed");
    // More frames than one delivery needs, so an action that ran on every frame after Done would
    // leave extra entries.
    StepFrames(3);
    EXPECT_EQ(got, std::vector<std::string>{"typed"});
}

TEST_F(QVBehaviourTests, CleanUpRunsOnDestructionButNotWhileTheApplicationQuits) {
    // The counter is shared by the process and may hold counts from earlier tests.
    Probe::cleanUps() = 0;
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    gone->AddComponent<Probe>();
    engine::Destroy(gone);
    // Destroy is deferred, so the clean-up is counted only after a frame.
    StepFrames(1);
    EXPECT_EQ(Probe::cleanUps(), 1);

    Probe* staying = engine::GameObject::Create("Staying")->AddComponent<Probe>();
    EXPECT_FALSE(staying->isQuitting());
    // Shutdown takes the second probe down as well, but as part of quitting, so the count must
    // stay at 1.
    engine().Shutdown();
    EXPECT_EQ(Probe::cleanUps(), 1) << "shutdown skips the clean-up";
}

TEST_F(QVBehaviourTests, ModuleUsesBareKeys) {
    engine::GameObject* object = engine::GameObject::Create("Store");
    StoreModule* module = object->AddComponent<StoreModule>();
    module->SetInt("SKIN", 3);
    module->SetFloat("F", 0.5f);
    module->SetString("S", "x");
    // DataManager would store this under "SKIN1"; Module passes the key through unchanged, so the
    // two can't share an entry by using the same name.
    EXPECT_EQ(store->GetInt("SKIN", 0), 3) << "no version suffix";
    EXPECT_FALSE(store->HasKey("SKIN1"));
    EXPECT_EQ(module->GetInt("SKIN", 0), 3);
    EXPECT_FLOAT_EQ(module->GetFloat("F", 0), 0.5f);
    EXPECT_EQ(module->GetString("S", ""), "x");
    EXPECT_EQ(module->GetString("absent", "def"), "def");
}

}  // namespace
}  // namespace game::testing
