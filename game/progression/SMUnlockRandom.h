#pragma once

#include "game/progression/SkinMenu.h"

namespace game {

class Skin;

// The home screen's skin menu, with a button that unlocks (and wears) a random locked skin
// against a rewarded advertisement; a completed rating grants the same unlock.
class SMUnlockRandom : public SkinMenu {
public:
    static void Describe(engine::TypeInfo<SMUnlockRandom>& type);

    engine::Ref<engine::Button> bUnlock;

    // Unlocks and wears a skin still locked (not InApp) at this moment, then draws the
    // next one; the unlock button hides once none is left. Callable by name.
    void UnlockRandomSkin();
    // The skin the next unlock grants, unless it is unlocked meanwhile (null: none left).
    const Skin* toUnlock() const { return _toUnlock; }

protected:
    void FirstFrame() override;

private:
    const Skin* _toUnlock = nullptr;
    void CheckRandom();
};

}  // namespace game
