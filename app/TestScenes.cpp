/*
 * Builds small scenes in code, chosen by name, for test runs of the executable. BuildTestScene
 * picks one of three: a fixed picture with a clickable button, a coroutine that drives a game and
 * its ads through the hub, or a button that opens the settings window. The scenes report through
 * log lines, and the ad scene also ends the run itself, with a different quit code on failure.
 */
#include "app/TestScenes.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "nexari/AdsManager.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"
#include "nexari/Settings/SettingManager.h"

namespace app {
namespace {

// Both anchors sit on one point, so `size` is the widget's own size in canvas units rather than an
// addition to a stretched area, and the zero position puts it at that anchor.
engine::RectTransform& Widget(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                              engine::Vector2 size) {
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    engine::RectTransform& rt = engine::EnsureRectTransform(*o);
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

engine::Text* Label(const char* name, engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 size,
                    const char* text, int fontSize) {
    auto* label = Widget(name, parent, anchor, size).gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Text takes no part in hit tests, so a press on a button's label goes to the button's image
    // beneath.
    label->raycastTarget = false;
    return label;
}

void RenderFixture() {
    using namespace engine;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({0, 0, -5});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};

    GameObject* lightObject = GameObject::Create("Light");
    lightObject->transform().SetEulerAngles({50, -30, 0});
    lightObject->AddComponent<Light>();

    GameObject* cube = GameObject::Create("Cube");
    cube->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    cube->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
    auto red = std::make_shared<Material>("Red");
    red->color = Color::Red();
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(red);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();  // reference 1248 x 2688: half a pixel per unit at 624 wide
    Transform& root = canvasObject->transform();

    // 400 x 160 units come out as 200 x 80 pixels in a 624-wide window.
    RectTransform& buttonRect = Widget("bBlue", root, {0.5f, 0.15f}, {400, 160});
    auto* image = buttonRect.gameObject().AddComponent<Image>();
    image->color = {0.1f, 0.3f, 0.95f, 1};
    auto* button = buttonRect.gameObject().AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    button->onClick.AddListener([] { Log::Info("render-fixture: button clicked", "app"); });
    Label("Label", buttonRect.transform(), {0.5f, 0.5f}, {120, 80}, "Play", 40);

    Label("Title", root, {0.5f, 0.9f}, {1000, 120}, "Render fixture", 64);
}

// Plays the framework's flows through the hub the way the game will: one won game, then an
// interstitial and a rewarded ad on whatever ad client is installed, then quits. Logs
// "framework-flows: done interstitial=1 rewarded=<0|1>", or an error naming the step that
// did not finish within its bound.
class FrameworkFlows final : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(Run()); }

private:
    static constexpr float kStepBoundSeconds = 20;

    // Each awaited step is followed by a check of `_failed`, because WaitFor also returns normally
    // after a timeout. Without the co_return the flow would carry on to the next ad after a failed
    // step.
    engine::Routine Run() {
        using engine::Log;
        nexari::QVManager* hub = nexari::QVManager::instance.get();
        nexari::AdsManager* ads = hub ? hub->adsManager() : nullptr;
        if (!ads) {
            Fail("finding the hub's ads wrapper");
            co_return;
        }
        hub->OnGameStarted(1);
        co_await engine::WaitForSeconds(1);
        hub->OnGameFinished(true);

        // each awaited routine is bound to a local first (see engine/core/Routine.h)
        ads->ShowInterstitial();  // a run's first request is answered at once
        // The request above carries no callback. This waits until an ad is ready, and the second
        // ShowInterstitial below is the one whose end is tracked.
        engine::Routine interstitialLoad =
            WaitFor("interstitial load", [ads] { return ads->IsInterstitialAdReady(true); });
        co_await interstitialLoad;
        if (_failed) co_return;
        // Callbacks can arrive after this component is gone, so they hold a Ref and test it before
        // touching a field, where a bare `this` would dangle.
        engine::Ref<FrameworkFlows> self(this);
        ads->ShowInterstitial(
            [self] {
                if (self) self->_interstitialDone = true;
            },
            -1, true);
        engine::Routine interstitialFlow =
            WaitFor("interstitial flow", [self] { return self && self->_interstitialDone; });
        co_await interstitialFlow;
        if (_failed) co_return;

        engine::Routine rewardedLoad = WaitFor("rewarded load", [ads] { return ads->IsRewardedAdReady(); });
        co_await rewardedLoad;
        if (_failed) co_return;
        // `_rewardedDone` is kept apart from the result: a callback that passes false still
        // finishes the step, and the run then logs rewarded=0.
        ads->ShowRewarded([self](bool rewarded) {
            if (!self) return;
            self->_rewardedDone = true;
            self->_rewarded = rewarded;
        });
        engine::Routine rewardedFlow =
            WaitFor("rewarded flow", [self] { return self && self->_rewardedDone; });
        co_await rewardedFlow;
        if (_failed) co_return;

        Log::Info(engine::Str("framework-flows: done interstitial=1 rewarded=", _rewarded ? 1 : 0), "app");
        engine::Application::Quit();
    }

    // Waits in real time (ads freeze game time) until `done` holds, or fails the step.
    engine::Routine WaitFor(const char* step, std::function<bool()> done) {
        // The deadline is fixed once: a wait that begins at 3 s fails at the first check past 23
        // s.
        const float until = engine::Time::realtimeSinceStartup() + kStepBoundSeconds;
        // The condition is tested before the clock, so a step that is already done ends without
        // waiting a frame, and one found done after the deadline still passes.
        while (!done()) {
            if (engine::Time::realtimeSinceStartup() > until) {
                Fail(step);
                co_return;
            }
            co_await engine::NextFrame();
        }
    }

    void Fail(const char* step) {
        // The flag is how Run learns of the failure after its await; WaitFor returns no result.
        _failed = true;
        engine::Log::Error(engine::Str("framework-flows: ", step, " did not finish"), "app");
        engine::Application::Quit(1);
    }

    bool _failed = false;
    bool _interstitialDone = false;
    bool _rewardedDone = false;
    bool _rewarded = false;
};

// Reports the stored sound switches when the run ends, for scripted runs of the windows.
class SwitchReporter final : public engine::Behaviour {
public:
    void OnApplicationQuit() override {
        nexari::QVManager* hub = nexari::QVManager::instance.get();
        nexari::QVDataManager* data = hub ? hub->dataManager() : nullptr;
        if (!data) return;
        engine::Log::Info(engine::Str("settings-home: music=", data->GetSoundMusic() ? 1 : 0,
                                      " effects=", data->GetSoundEffect() ? 1 : 0),
                          "app");
    }
};

// A home screen's settings button "Home/bSetting" that opens the framework's settings window.
void SettingsHome() {
    using namespace engine;
    GameObject* home = GameObject::Create("Home");
    home->AddComponent<Canvas>();
    home->AddComponent<CanvasScaler>();
    RectTransform& rect = Widget("bSetting", home->transform(), {0.9f, 0.95f}, {200, 200});
    rect.gameObject().AddComponent<Image>();
    rect.gameObject().AddComponent<Button>()->onClick.AddListener([] {
        // The hub is looked up on each click, not while the scene is built, so the scene can be
        // built before the hub exists; a click without one does nothing.
        if (nexari::QVManager* hub = nexari::QVManager::instance.get(); hub && hub->settingManager())
            hub->settingManager()->Show();
    });
    home->AddComponent<SwitchReporter>();
}

}  // namespace

// The names here have to match TestSceneNames. The argument check accepts only listed names, so a
// scene handled here but not listed is refused before it can be built, and one listed but not
// handled passes that check and fails here.
bool BuildTestScene(std::string_view name) {
    if (name == "settings-home") {
        SettingsHome();
        return true;
    }
    if (name == "framework-flows") {
        engine::GameObject::Create("FrameworkFlows")->AddComponent<FrameworkFlows>();
        return true;
    }
    if (name == "render-fixture") {
        RenderFixture();
        return true;
    }
    return false;
}

const std::vector<std::string_view>& TestSceneNames() {
    // Static, so the returned reference stays valid; the views point at string literals, which
    // last as long as the program.
    static const std::vector<std::string_view> names = {"render-fixture", "framework-flows", "settings-home"};
    return names;
}

}  // namespace app
