/*
 * Sets up one power row as owned or as unlockable by an ad, and switches it to owned when the
 * reward arrives. Init stores the button type because the ad's callback reads it from the row
 * later; an owned button and a paid-out ad both end in MarkOwned.
 */
#include "game/progression/PowerUnlockable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/player/Player.h"
#include "nexari/AdsManager.h"
#include "nexari/QVManager.h"

namespace game {

void PowerUnlockable::Describe(engine::TypeInfo<PowerUnlockable>& type) {
    type.Name("PowerUnlockable")
        .Base<QVBehaviour>()
        .Field("iIcon", &PowerUnlockable::iIcon)
        .Field("reward", &PowerUnlockable::reward)
        .Field("bUnlock", &PowerUnlockable::bUnlock);
}

void PowerUnlockable::Init(TypeRemoteButton remoteButton, const engine::SpriteHandle& icon) {
    _remoteButton = remoteButton;
    if (engine::Image* image = iIcon.get()) image->sprite = icon;
    Player* p = player();
    if (p && p->HaveButton(remoteButton)) {
        MarkOwned();
        return;
    }
    engine::Button* unlock = bUnlock.get();
    if (!unlock) return;
    unlock->onClick.AddListener(
        [this] {
            nexari::QVManager* hub = qvManager();
            nexari::AdsManager* ads = hub ? hub->adsManager() : nullptr;
            if (!ads) return;
            // The row can be destroyed before the ad ends, so the callback keeps a Ref and does
            // nothing if the row is gone.
            engine::Ref<PowerUnlockable> self(this);
            ads->ShowRewarded([self](bool ok) {
                PowerUnlockable* row = self.get();
                if (!row || !ok) return;
                if (Player* owner = row->player()) owner->AddButton(row->_remoteButton);
                row->MarkOwned();
            });
        },
        this);
}

void PowerUnlockable::MarkOwned() {
    if (engine::GameObject* marker = reward.get()) marker->SetActive(false);
    if (engine::Button* unlock = bUnlock.get()) {
        // The listeners go first so that no further click can ask for an ad on an owned power.
        unlock->onClick.RemoveAllListeners();
        // Only the Button component is destroyed; the row's object and its icon stay in the list.
        engine::Destroy(unlock);
    }
}

}  // namespace game
