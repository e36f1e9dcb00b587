#pragma once

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/vendor/ScriptedInGameAdsClient.h"
#include "game/ads/GadsmeManager.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "nexari/AnalyticsManager.h"
#include "nexari/QVConfig.h"
#include "tests/support/GameTestContext.h"

namespace game::testing {

// The game scene with the advertising sample chosen (or not) through the forced sample of a
// developer build, as `--dev --set ABForcedSample=...` does.
class AdsFixture : public GameTestContext {
protected:
    AdsFixture() { ForceSample("gadsme"); }
    ~AdsFixture() override { GadsmeManager::instance = nullptr; }

    static void ForceSample(const std::string& sample) {
        engine::Application::SetDebugBuild(true);
        nexari::QVConfig::SetOverrides({{"ABForcedSample", sample}});
    }
    static Cam* cam() { return engine::FindObjectOfType<Cam>(); }
    static Player* player() { return engine::FindObjectOfType<Player>(); }
    engine::ScriptedInGameAdsClient& client() { return vendors->inGameAds(); }

    const nexari::analytics::SessionData* session() const {
        nexari::AnalyticsManager* analytics = hub() ? hub()->analyticsManager() : nullptr;
        return analytics ? analytics->session() : nullptr;
    }
    int SessionEvent(const std::string& key) const {
        const nexari::analytics::SessionData* s = session();
        const int* value = s ? s->events.Find(key) : nullptr;
        return value ? *value : 0;
    }
    void PressP() {
        engine::Input::InjectKeyDown(engine::KeyCode::P);
        StepFrames(1);
        engine::Input::InjectKeyUp(engine::KeyCode::P);
        StepFrames(1);
    }
    // The active in-game ad surfaces of the loaded scene, by object name.
    static std::vector<std::string> VisibleSurfaces();
};

}  // namespace game::testing
