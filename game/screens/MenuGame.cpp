#include "game/screens/MenuGame.h"

#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/ResourcesManager.h"
#include "game/map/Map.h"
#include "game/player/RemoveEvent.h"
#include "game/player/TypeRemoteButton.h"
#include "game/robots/Boss.h"
#include "game/robots/BossStep.h"
#include "nexari/Utils/SpriteFields.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// A boss's picture is either a loaded sprite or already an image's sprite handle.
[[maybe_unused]] engine::SpriteHandle HandleOf(const engine::SpriteHandle& sprite) {
    return sprite;
}
[[maybe_unused]] engine::SpriteHandle HandleOf(const std::shared_ptr<const engine::Sprite>& sprite) {
    return nexari::SpriteHandleOf(sprite, sprite ? sprite->name() : std::string());
}

}  // namespace

void MenuGame::Describe(engine::TypeInfo<MenuGame>& type) {
    type.Name("MenuGame")
        .Base<AMenu>()
        .Field("bBack", &MenuGame::bBack)
        .Field("bSkip", &MenuGame::bSkip)
        .Field("UIBoss", &MenuGame::UIBoss)
        .Field("UIBossPrevision", &MenuGame::UIBossPrevision)
        .Field("bossFillBar", &MenuGame::bossFillBar)
        .Field("bossIcon", &MenuGame::bossIcon)
        .Field("bossIconPrevision", &MenuGame::bossIconPrevision)
        .Field("bossSteps", &MenuGame::bossSteps)
        .Field("bossStepPrefab", &MenuGame::bossStepPrefab)
        .Field("bonusButton", &MenuGame::bonusButton);
}

void MenuGame::Start() {
    if (engine::GameObject* parent = bossSteps.get(); parent && bossStepPrefab) {
        for (int i = 0; i < Game::STEP_BEFORE_BOSS; ++i) {
            engine::GameObject* pip = engine::Instantiate(bossStepPrefab, &parent->transform());
            if (!pip) break;
            const int index = pip->transform().GetSiblingIndex();
            if (index > 0) pip->transform().SetSiblingIndex(index - 1);
        }
    }
    SetStateAfterInterstitial(bBack.get(), Game::States::Home);
    SetStateAfterReward(bSkip.get(), Game::States::Win);
    // The bonus button is a plain button (the player shows it while a bonus runs): a remote
    // widget of type Bonus would hide itself whenever it is enabled.
    if (engine::GameObject* bonus = bonusButton.get()) {
        if (auto* press = bonus->GetComponent<engine::Button>())
            press->onClick.AddListener([] { RemoveEvent::onPressButton().Invoke(TypeRemoteButton::Bonus); },
                                       this);
    }
    // A screen that starts hidden is first enabled before this frame, when there were no
    // pips to light: the first showing's choice is made again now that they exist.
    ShowBossOrPrevision();
}

void MenuGame::OnEnable() {
    ShowBossOrPrevision();
}

void MenuGame::ShowBossOrPrevision() {
    Game* g = game();
    Map* map = g ? g->map() : nullptr;
    if (!map) return;
    if (map->isBossMap()) {
        ActivateBoss();
    } else {
        DeactivateBoss();
    }
}

void MenuGame::ActivateBoss() {
    if (engine::Image* bar = bossFillBar.get()) {
        // a fill still running from an earlier boss would overwrite the full bar
        engine::Tweens::Kill(*bar);
        bar->SetFillAmount(1);
    }
    SetActive(UIBoss, true);
    Game* g = game();
    Map* map = g ? g->map() : nullptr;
    Boss* boss = map ? map->boss.get() : nullptr;
    if (engine::Image* icon = bossIcon.get(); icon && boss && boss->bossIconSprite)
        icon->sprite = HandleOf(boss->bossIconSprite);
    SetActive(UIBossPrevision, false);
}

void MenuGame::DeactivateBoss() {
    SetActive(UIBoss, false);
    SetActive(UIBossPrevision, true);
    if (engine::Image* icon = bossIconPrevision.get()) {
        if (ResourcesManager* resources = resourcesManager()) {
            engine::SpriteHandle sprite = resources->GetBossIcon();
            if (sprite) icon->sprite = sprite;
        }
    }
    DataManager* data = dataManager();
    SetPrevision(data ? data->GetNextBoss() : 0);
}

void MenuGame::SetPrevision(int BossStepValue) {
    engine::GameObject* parent = bossSteps.get();
    if (!parent) return;
    for (BossStep* step : parent->GetComponentsInChildren<BossStep>(false)) {
        if (step->transform().GetSiblingIndex() > BossStepValue - 1) {
            step->StepOff();
        } else {
            step->StepOn();
        }
    }
}

}  // namespace game
