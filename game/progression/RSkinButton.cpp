/*
 * Adds a rewarded ad to a skin button: a click on the reward button asks for the ad, and a
 * successful result calls Wear. Start wires the click and the icon's animation, while UpdateUI
 * shows the button and icon only as long as SkinModule reports the skin as locked.
 */
#include "game/progression/RSkinButton.h"

#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinModule.h"
#include "nexari/AdsManager.h"
#include "nexari/QVManager.h"

namespace game {

void RSkinButton::Describe(engine::TypeInfo<RSkinButton>& type) {
    type.Name("RSkinButton")
        .Base<SkinButton>()
        .Field("bReward", &RSkinButton::bReward)
        .Field("iReward", &RSkinButton::iReward);
}

void RSkinButton::Start() {
    SkinButton::Start();
    if (engine::RectTransform* icon = iReward.get()) {
        // Both tweens repeat without end (-1 loops). One changes rotation and the other scale, so
        // they can run on the same icon without overwriting each other.
        engine::Tweens::DOShakeRotation(icon->transform(), 1, engine::Vector3(0, 0, 45), 10, 90, true)
            ->SetLoops(-1, engine::LoopType::Restart);
        engine::Tweens::DOPunchScale(icon->transform(), engine::Vector3(0.1f, 0.1f, 0.1f), 1, 10, 1)
            ->SetLoops(-1, engine::LoopType::Restart);
    }
    if (engine::Button* reward = bReward.get()) {
        reward->onClick.AddListener(
            [this] {
                nexari::QVManager* hub = qvManager();
                nexari::AdsManager* ads = hub ? hub->adsManager() : nullptr;
                if (!ads) return;
                // The button can be gone when the ad ends, so the callback holds a Ref and checks
                // it before it calls Wear.
                engine::Ref<RSkinButton> self(this);
                ads->ShowRewarded([self](bool ok) {
                    if (RSkinButton* b = self.get(); b && ok) b->Wear();
                });
            },
            this);
    }
}

void RSkinButton::UpdateUI() {
    SkinButton::UpdateUI();
    // Without a skin there is no key to look up, so the reward parts keep their current state.
    if (!data) return;
    const bool locked = !SkinModule::IsSkinUnlocked(data->key);
    if (engine::Button* reward = bReward.get()) reward->gameObject().SetActive(locked);
    if (engine::RectTransform* icon = iReward.get()) icon->gameObject().SetActive(locked);
}

}  // namespace game
