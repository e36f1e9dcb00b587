#pragma once

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestDriver.h"
#include "game/player/Player.h"
#include "tests/support/AdReadyGameContext.h"

namespace game::testing {

// The Game scene on Home with the ads ready (AdReadyGameContext), and what the progression
// tests look at: the player, rewarded requests, shown objects.
class ProgressionFixture : public AdReadyGameContext {
protected:
    size_t RewardedRequests() { return Requests("ShowRewardedAd"); }

    Player* player() const { return engine::FindObjectOfType<Player>(); }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    static bool Shown(const engine::Component* part) {
        return part && part->gameObject().activeInHierarchy();
    }
    template <class T>
    static bool Shown(const engine::Ref<T>& ref) {
        return Shown(ref.get());
    }
};

}  // namespace game::testing
