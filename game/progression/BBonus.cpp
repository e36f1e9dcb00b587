/*
 * Fills one bonus offer and turns a click on its button into a rewarded ad, whose result callback
 * activates the bonus on the player and hides the panel. Init has to run first, since it registers
 * the click listener; the grant uses the bonus stored by the latest Init.
 */
#include "game/progression/BBonus.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/ResourcesManager.h"
#include "game/player/Player.h"
#include "game/screens/MenuHome.h"
#include "nexari/AdsManager.h"
#include "nexari/I18n/I18nManager.h"
#include "nexari/QVManager.h"

namespace game {

void BBonus::Describe(engine::TypeInfo<BBonus>& type) {
    type.Name("BBonus")
        .Base<QVBehaviour>()
        .Field("tBonusName", &BBonus::tBonusName)
        .Field("iBonusIcon", &BBonus::iBonusIcon)
        .Field("bBonus", &BBonus::bBonus);
}

void BBonus::Init(const std::string& bonusName, Bonus bonus) {
    _bonus = bonus;
    nexari::QVManager* hub = qvManager();
    if (engine::Text* label = tBonusName.get()) {
        nexari::I18nManager* i18n = hub ? hub->i18nManager() : nullptr;
        label->text = i18n ? i18n->GetString(bonusName) : bonusName;
    }
    if (engine::Image* icon = iBonusIcon.get()) {
        if (ResourcesManager* resources = resourcesManager()) icon->sprite = resources->GetBonusIcon(bonus);
    }
    // A repeated Init refreshes the label, icon and _bonus but stops here, so the button never
    // gets a second listener and one click asks for one ad.
    if (_grant) return;
    // The ad can end after this object is gone, so the callback holds a Ref and does nothing once
    // it no longer resolves.
    engine::Ref<BBonus> self(this);
    _grant = [self](bool ok) {
        if (BBonus* b = self.get()) b->Grant(ok);
    };
    if (engine::Button* button = bBonus.get()) {
        button->onClick.AddListener(
            [this] {
                nexari::QVManager* h = qvManager();
                if (nexari::AdsManager* ads = h ? h->adsManager() : nullptr) ads->ShowRewarded(_grant);
            },
            this);
    }
}

// A false result leaves both the player and the panel as they were.
void BBonus::Grant(bool ok) {
    if (!ok) return;
    if (Player* p = player()) {
        p->bonusActivation = 2;
        p->ActivateBonus(_bonus);
    }
    Game* g = game();
    MenuHome* home = g ? g->menuHome.get() : nullptr;
    if (AMenu* panel = home ? home->bonuses.get() : nullptr) panel->Hide();
}

}  // namespace game
