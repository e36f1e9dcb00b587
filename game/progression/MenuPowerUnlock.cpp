/*
 * Builds the power rows on the first frame by instantiating the template once per entry and
 * passing that entry's button and sprite to the row, which then handles its own ad and grant.
 */
#include "game/progression/MenuPowerUnlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "game/progression/PowerUnlockable.h"

namespace game {

void MenuPowerUnlock::Describe(engine::TypeInfo<MenuPowerUnlock>& type) {
    type.Name("MenuPowerUnlock")
        .Base<AMenu>()
        .Field("pPowerUnlockable", &MenuPowerUnlock::pPowerUnlockable)
        .Field("powerUnlocks", &MenuPowerUnlock::powerUnlocks)
        .Field("content", &MenuPowerUnlock::content)
        .Field("bBack", &MenuPowerUnlock::bBack);
}

void MenuPowerUnlock::Start() {
    AMenu::Start();
    engine::Transform* parent = content ? content.get() : &transform();
    if (!pPowerUnlockable && !powerUnlocks.empty())
        engine::Log::Error("MenuPowerUnlock: no row template (pPowerUnlockable)", "game");
    // Without a template the loop runs over an empty list, so the back button below is still
    // wired. Either way the conditional yields a temporary, so entry refers to a copy that lives
    // until the loop ends.
    for (const PowerUnlock& entry : pPowerUnlockable ? powerUnlocks : std::vector<PowerUnlock>{}) {
        engine::GameObject* made = engine::Instantiate(pPowerUnlockable, parent);
        if (PowerUnlockable* row = made ? made->GetComponent<PowerUnlockable>() : nullptr)
            row->Init(entry.unlockButton, entry.sprite);
    }
    if (engine::Button* back = bBack.get()) back->onClick.AddListener([this] { Hide(); }, this);
}

}  // namespace game
