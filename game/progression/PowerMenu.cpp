/*
 * Runs the power offer of the win screen, where the saved level decides whether a Display shows
 * progress or an offer. Display leads to UnlockPower, which first moves index to an entry that can
 * be offered, then resets the bar and sets up the turn. Claim and UnlockNow pass their grants to
 * AskRewarded; each grant adds the button at index and then calls UpdateIndex to move on and store
 * the position.
 */
#include "game/progression/PowerMenu.h"

#include <cmath>

#include "engine/animation/Tweens.h"
#include "engine/animation/UiTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/screens/MenuWin.h"

namespace game {

void PowerMenu::Describe(engine::TypeInfo<PowerMenu>& type) {
    type.Name("PowerMenu")
        .Base<AMenu>()
        .Field("Unlocks", &PowerMenu::Unlocks)
        .Field("power", &PowerMenu::power)
        .Field("button", &PowerMenu::button)
        .Field("bUnlockNow", &PowerMenu::bUnlockNow)
        .Field("index", &PowerMenu::index)
        .Field("all", &PowerMenu::all);
}

void PowerMenu::Awake() {
    AMenu::Awake();
    RemoveWhenAllOwned();
    // With no stored position, the index given by the template stays.
    if (DataManager* data = dataManager(); data && data->SaveindexExist()) index = data->GetIndex();
    if (engine::Button* now = bUnlockNow.get()) now->onClick.AddListener([this] { UnlockNow(); }, this);
}

void PowerMenu::Display() {
    AMenu::Display();
    UnlockPower();
}

void PowerMenu::Hide() {
    AMenu::Hide();
    RemoveWhenAllOwned();
}

// The first level counts as 0 here. With LEVEL_TO_UNLOCK at 2, level 3 gives 2 mod 2 = 0, an offer
// turn, and level 4 gives 3 mod 2 = 1, then 1 / 2 = 0.5. Whole numbers of this size are exact as
// floats, so callers can compare the result with 0 directly.
float PowerMenu::Progress() const {
    DataManager* data = dataManager();
    const float level = static_cast<float>((data ? data->GetLevel() : DataManager::DEFAULT_LEVEL) - 1);
    return std::fmod(level, LEVEL_TO_UNLOCK) / LEVEL_TO_UNLOCK;
}

bool PowerMenu::RemoveWhenAllOwned() {
    DataManager* data = dataManager();
    // Ownership is read from the saved data rather than from the player, so nothing is removed
    // until a set of buttons has been saved.
    if (!data || !data->SaveButtonExist() || !ContainsButton(data->GetButton(), all)) return false;
    engine::Destroy(&gameObject());
    return true;
}

engine::Image* PowerMenu::fill() const {
    engine::GameObject* bar = power.get();
    if (!bar || bar->transform().childCount() == 0) return nullptr;
    return bar->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
}

engine::Text* PowerMenu::percentText() const {
    engine::GameObject* bar = power.get();
    return bar ? bar->GetComponentInChildren<engine::Text>(false) : nullptr;
}

MenuWin* PowerMenu::menuWin() const {
    if (MenuWin* parent = GetComponentInParent<MenuWin>()) return parent;
    Game* g = game();
    return g ? g->menuWin.get() : nullptr;
}

// Returns the first entry in list order that the player lacks; without a player that is entry 0.
// The result is also 0 when every entry is owned or the list is empty, so callers check for an
// empty list before they use it as a position.
int PowerMenu::GetNewIndex() const {
    Player* p = player();
    for (size_t i = 0; i < Unlocks.size(); ++i)
        if (!p || !p->HaveButton(Unlocks[i].unlockButton)) return static_cast<int>(i);
    return 0;
}

// The offer always names a button the player can still gain: an index stored for a longer
// list, or an entry gained meanwhile by other means, moves to the first entry not owned.
void PowerMenu::KeepIndexOnOffer() {
    const int n = static_cast<int>(Unlocks.size());
    Player* p = player();
    const bool outside = index < 0 || index >= n;
    // The range test comes first because Unlocks[index] may only be read for a position inside the
    // list.
    if (!outside && !(p && p->HaveButton(Unlocks[index].unlockButton))) return;
    index = GetNewIndex();
    if (DataManager* data = dataManager()) data->SetIndex(index);
}

// Uses index unchecked, so KeepIndexOnOffer has to run before this.
void PowerMenu::setSprite() {
    engine::GameObject* bar = power.get();
    if (!bar || Unlocks.empty()) return;
    const engine::SpriteHandle& sprite = Unlocks[index].sprite;
    for (engine::Image* image : bar->GetComponentsInChildren<engine::Image>(false)) image->sprite = sprite;
}

void PowerMenu::UnlockPower() {
    RemoveWhenAllOwned();
    MenuWin* win = menuWin();
    if (Unlocks.empty()) {
        engine::Log::Error("PowerMenu: no entries to offer (Unlocks is empty)", "game");
        if (win) win->SetClassicNext();
        if (engine::Button* claim = button.get()) claim->gameObject().SetActive(false);
        return;
    }
    KeepIndexOnOffer();
    engine::Image* bar = fill();
    if (bar) {
        // A tween left from an earlier turn would go on writing the fill amount against the new
        // one, so it ends before the bar is reset to empty.
        engine::Tweens::Kill(*bar);
        bar->SetFillAmount(0);
    }
    setSprite();
    const float p = Progress();
    float value = 100;
    // On a progress turn at level 4, p is 0.5: the bar fills to half and the text reads 50%.
    if (p != 0) {
        if (engine::Button* claim = button.get()) claim->gameObject().SetActive(false);
        if (win) win->SetClassicNext();
        if (engine::Button* now = bUnlockNow.get()) now->gameObject().SetActive(false);
        if (bar) engine::UiTweens::DOFillAmount(*bar, p, 1);
        value = p * 100;
    } else {
        if (bar) engine::UiTweens::DOFillAmount(*bar, 1, 1);
        if (engine::Button* claim = button.get()) {
            claim->gameObject().SetActive(true);
            // The same button is set up again on every offer turn; clearing it first keeps a
            // single Claim listener, so one click asks for one ad.
            claim->onClick.RemoveAllListeners();
            claim->onClick.AddListener([this] { Claim(); }, this);
        }
        if (win) win->SetLoseItNext();
    }
    if (engine::Text* text = percentText()) text->text = std::to_string(std::lrint(value)) + "%";
}

void PowerMenu::Claim() {
    AskRewarded([this] {
        if (Unlocks.empty()) return;
        if (Player* p = player()) p->AddButton(Unlocks[index].unlockButton);
        // With the listener gone, this offer cannot be claimed twice; the next offer turn adds it
        // back.
        if (engine::Button* claim = button.get()) claim->onClick.RemoveAllListeners();
        if (Game* g = game()) g->SetState(Game::States::Home);
        UpdateIndex();
    });
}

void PowerMenu::UnlockNow() {
    AskRewarded([this] {
        if (Unlocks.empty()) return;
        if (DataManager* data = dataManager()) data->SetLastUnlock(0);
        if (engine::Image* bar = fill()) {
            // Ends the fill tween of the current turn so that only the one towards full drives the
            // bar.
            engine::Tweens::Kill(*bar);
            engine::UiTweens::DOFillAmount(*bar, 1, 1);
        }
        if (Player* p = player()) p->AddButton(Unlocks[index].unlockButton);
        if (MenuWin* win = menuWin()) win->SetLoseItNext();
        UpdateIndex();
        if (engine::Text* text = percentText()) text->text = "100%";
        if (engine::Button* now = bUnlockNow.get()) now->gameObject().SetActive(false);
    });
}

// Both grants call this after AddButton, so that the button just gained counts as owned when the
// next entry is picked.
void PowerMenu::UpdateIndex() {
    if (Progress() != 0) return;
    RemoveWhenAllOwned();
    const int n = static_cast<int>(Unlocks.size());
    if (n == 0) return;
    // With 3 entries, index 1 becomes 2, while 2 becomes 3 and wraps to 0. If the player already
    // owns the entry reached, the first one still lacking takes its place.
    if (index <= n - 1) index += 1;
    if (index >= n || index < 0) index = 0;
    Player* p = player();
    if (p && p->HaveButton(Unlocks[index].unlockButton)) index = GetNewIndex();
    if (DataManager* data = dataManager()) data->SetIndex(index);
}

// Leaves index and the bar as they are; the next Display checks them against the buttons gained
// here.
void PowerMenu::UnlockAllPowers() {
    Player* p = player();
    if (!p) return;
    for (const PowerUnlock& entry : Unlocks) p->AddButton(entry.unlockButton);
}

}  // namespace game
