#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/screens/AMenu.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Prefab;
}  // namespace engine

namespace game {

// The screen shown while playing: back (interstitial, then Home), skip (rewarded, then
// Win), and either the boss's health bar (boss map) or the next boss's icon with a row of
// pips counting the won normal levels towards it (normal map).
class MenuGame : public AMenu {
public:
    static void Describe(engine::TypeInfo<MenuGame>& type);

    engine::Ref<engine::Button> bBack;
    engine::Ref<engine::Button> bSkip;
    // The boss-bar group and the next-boss group; one of them is shown at a time.
    engine::Ref<engine::GameObject> UIBoss;
    engine::Ref<engine::GameObject> UIBossPrevision;
    // A Filled image: its fill amount is the boss's health (1 full), written by the boss.
    engine::Ref<engine::Image> bossFillBar;
    engine::Ref<engine::Image> bossIcon;
    engine::Ref<engine::Image> bossIconPrevision;
    // Parent of the pips; the pips made on the first frame stand before its last child.
    engine::Ref<engine::GameObject> bossSteps;
    // The pip template (its root carries a BossStep).
    std::shared_ptr<const engine::Prefab> bossStepPrefab;
    // Shown by the player controller while a bonus is active; no click action in code.
    engine::Ref<engine::GameObject> bonusButton;

    // Boss map: bar full and shown, the boss's picture beside it, next-boss group hidden.
    void ActivateBoss();
    // Normal map: bar hidden, next-boss group shown with the next boss's icon and the
    // stored "NextBoss" count of pips lit.
    void DeactivateBoss();
    // Lights the first `BossStepValue` active pips under bossSteps and unlights the rest.
    void SetPrevision(int BossStepValue);

protected:
    void Start() override;
    // Chooses the boss bar or the preview for the current map (nothing without a map).
    void OnEnable() override;

private:
    void ShowBossOrPrevision();
};

}  // namespace game
