#include "game/progression/SMUnlockRandom.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/player/Player.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinModule.h"

namespace game {

void SMUnlockRandom::Describe(engine::TypeInfo<SMUnlockRandom>& type) {
    type.Name("SMUnlockRandom")
        .Base<SkinMenu>()
        .Field("bUnlock", &SMUnlockRandom::bUnlock)
        .Callable("UnlockRandomSkin", &SMUnlockRandom::UnlockRandomSkin);
}

void SMUnlockRandom::FirstFrame() {
    SkinMenu::FirstFrame();
    _toUnlock = SkinModule::GetRandomLockedSkin();
    engine::Button* unlock = bUnlock.get();
    if (!unlock) return;
    if (_toUnlock) {
        unlock->onClick.AddListener([this] { AskRewarded([this] { UnlockRandomSkin(); }); }, this);
    } else {
        unlock->gameObject().SetActive(false);
    }
}

// The draw of the menu's first frame may be stale: the skin may have been unlocked since
// through its own reward button (or the rating came before the menu's first frame). The
// grant then draws again among the skins locked now, so it always gives a new skin.
void SMUnlockRandom::UnlockRandomSkin() {
    if (!_toUnlock || SkinModule::IsSkinUnlocked(_toUnlock->key))
        _toUnlock = SkinModule::GetRandomLockedSkin();
    if (!_toUnlock) {
        CheckRandom();
        return;
    }
    const Skin* granted = _toUnlock;
    SkinModule::SetSkin(granted->key);
    if (Player* p = player()) p->ChangeSkin(granted->skinTemplate());
    UpdateSkinsUI();
    CheckRandom();
}

void SMUnlockRandom::CheckRandom() {
    _toUnlock = SkinModule::GetRandomLockedSkin();
    if (!_toUnlock) {
        if (engine::Button* unlock = bUnlock.get()) unlock->gameObject().SetActive(false);
    }
}

}  // namespace game
