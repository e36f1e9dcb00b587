#include "game/screens/MenuWin.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/map/Map.h"
#include "game/progression/PowerMenu.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject().SetActive(shown);
}

}  // namespace

void MenuWin::Describe(engine::TypeInfo<MenuWin>& type) {
    type.Name("MenuWin")
        .Base<AMenu>()
        .Field("bNext", &MenuWin::bNext)
        .Field("bLoseIt", &MenuWin::bLoseIt)
        .Field("bNoThx", &MenuWin::bNoThx)
        .Field("powerMenu", &MenuWin::powerMenu)
        .Callable("DisplayLoseIt", &MenuWin::DisplayLoseIt);
}

void MenuWin::Awake() {
    AMenu::Awake();
    powerMenu = engine::Ref<AMenu>(GetComponentInChildren<PowerMenu>(true));
    SetShown(bLoseIt, false);
}

void MenuWin::Start() {
    auto toHome = [this] {
        AskInterstitial([this] {
            if (Game* g = game()) g->SetState(Game::States::Home);
        });
    };
    if (engine::Button* next = bNext.get()) next->onClick.AddListener(toHome, this);
    // Losing the offer moves it on, once the next map is loaded.
    auto loseOffer = [this] {
        AskInterstitial([this] {
            if (Game* g = game()) g->SetState(Game::States::Home);
            if (auto* bar = dynamic_cast<PowerMenu*>(powerMenu.get())) bar->UpdateIndex();
        });
    };
    if (engine::Button* loseIt = bLoseIt.get()) loseIt->onClick.AddListener(loseOffer, this);
    if (engine::Button* noThanks = bNoThx.get()) noThanks->onClick.AddListener(toHome, this);
}

// Counts a won normal level. The state machine has advanced the stored level already, so
// arming "BossReady" here makes the next map the boss map. A boss map's own win is not
// counted: the map's boss flag is read, not its boss, which is gone once it was killed.
void MenuWin::OnEnable() {
    Game* g = game();
    Map* map = g ? g->map() : nullptr;
    if (map && map->isBossMap()) return;
    DataManager* data = dataManager();
    if (!data) return;
    int next = data->GetNextBoss() + 1;
    if (next > Game::STEP_BEFORE_BOSS) {
        data->SetBossReady(true);
        next = 0;
    }
    data->SetNextBoss(next);
}

void MenuWin::Display() {
    AMenu::Display();
    if (AMenu* bar = powerMenu.get()) {
        bar->Display();
    } else {
        SetShown(bLoseIt, false);
        SetShown(bNext, true);
    }
}

void MenuWin::Hide() {
    AMenu::Hide();
    // the lose-it button belongs to the offer that was on screen, not to the next one
    CancelInvoke("DisplayLoseIt");
    if (AMenu* bar = powerMenu.get()) bar->Hide();
}

void MenuWin::SetClassicNext() {
    SetShown(bLoseIt, false);
    SetShown(bNext, true);
    SetShown(bNoThx, false);
}

void MenuWin::SetLoseItNext() {
    SetShown(bNext, false);
    SetShown(bNoThx, false);
    Invoke("DisplayLoseIt", 2);
}

void MenuWin::DisplayLoseIt() {
    SetShown(bLoseIt, true);
}

}  // namespace game
