/*
 * Builds one hidden offer button per bonus on the first frame and shows two of them at a time.
 * Start fills bBonuses so that an entry's position equals its Bonus value, then makes the first
 * draw; each later Display draws a fresh pair. Without a usable template the list stays empty and
 * no draw is made.
 */
#include "game/progression/Bonuses.h"

#include <numeric>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/Prefab.h"
#include "game/progression/BBonus.h"

namespace game {

namespace {

// Shuffles in place (Fisher-Yates from the end) on the engine's seeded generator, so every
// order is equally likely and a run's seed draws the same pairs again.
void RandomSelf(std::vector<int>& items) {
    // n is the length of the part not yet settled, and Range must exclude its upper bound to stay
    // inside it. With 9 items the first pass swaps slot 8 with one of slots 0 to 8; the last pass,
    // at n = 2, settles slots 0 and 1.
    for (size_t n = items.size(); n >= 2; --n)
        std::swap(items[n - 1], items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)))]);
}

}  // namespace

int Bonuses::BONUS_COUNT = Bonuses::kBonusCount;

void Bonuses::Describe(engine::TypeInfo<Bonuses>& type) {
    type.Name("Bonuses")
        .Base<AMenu>()
        .Field("pBBonus", &Bonuses::pBBonus)
        .Field("content", &Bonuses::content)
        .Field("bonusNames", &Bonuses::bonusNames);
}

void Bonuses::Start() {
    AMenu::Start();
    if (!pBBonus) {
        engine::Log::Error("Bonuses: no offer button template (pBBonus); the panel stays empty", "game");
        return;
    }
    if (static_cast<int>(bonusNames.size()) < BONUS_COUNT)
        engine::Log::Error("Bonuses: " + std::to_string(bonusNames.size()) + " label keys for " +
                               std::to_string(BONUS_COUNT) + " bonuses; the others show no label",
                           "game");
    engine::Transform* parent = content ? content.get() : &transform();
    for (int i = 0; i < BONUS_COUNT; ++i) {
        engine::GameObject* made = engine::Instantiate(pBBonus, parent);
        BBonus* button = made ? made->GetComponent<BBonus>() : nullptr;
        if (!button) {
            engine::Log::Error("Bonuses: the offer button template has no BBonus", "game");
            if (made) engine::Destroy(made);
            bBonuses.clear();
            return;
        }
        // A list of names that is too short gives an empty key here instead of a read past its
        // end.
        button->Init(i < static_cast<int>(bonusNames.size()) ? bonusNames[i] : std::string(),
                     static_cast<Bonus>(i));
        bBonuses.emplace_back(button);
        made->SetActive(false);
    }
    ActivateTwoBonus();
}

void Bonuses::Display() {
    AMenu::Display();
    // Display can come before Start has built the buttons; Start then makes the first draw itself.
    if (!bBonuses.empty()) ActivateTwoBonus();
}

void Bonuses::ActivateTwoBonus() {
    for (auto& b : bBonuses)
        if (b) b->gameObject().SetActive(false);
    std::vector<int> order(kBonusCount);
    std::iota(order.begin(), order.end(), 0);
    RandomSelf(order);
    // order holds each of 0 to 8 once, so its first two values always differ: an order starting 7,
    // 2 shows entries 7 and 2.
    for (int pick = 0; pick < 2; ++pick) {
        const int i = order[pick];
        if (i < static_cast<int>(bBonuses.size()) && bBonuses[i]) bBonuses[i]->gameObject().SetActive(true);
    }
}

}  // namespace game
