#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/SpriteHandle.h"
#include "game/screens/AMenu.h"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine

namespace game {

class BBonus;

// A bonus's label and icon as one record (kept for editor data; nothing reads it).
struct BonusData {
    std::string name;
    engine::SpriteHandle icon;
};

// The home screen's bonus panel: nine offer buttons made on its first frame (one per Bonus,
// in Bonus order), of which two, drawn at random, are shown after every draw.
class Bonuses : public AMenu {
public:
    static void Describe(engine::TypeInfo<Bonuses>& type);
    static constexpr int kBonusCount = 9;

    // Shows the panel; once its buttons exist, draws a new pair.
    void Display() override;

    // The nine buttons in Bonus order (empty before the first frame).
    const std::vector<engine::Ref<BBonus>>& buttons() const { return bBonuses; }

protected:
    void Start() override;

private:
    static int BONUS_COUNT;
    std::shared_ptr<const engine::Prefab> pBBonus;
    engine::Ref<engine::Transform> content;
    std::vector<std::string> bonusNames;
    std::vector<engine::Ref<BBonus>> bBonuses;

    void ActivateTwoBonus();
};

}  // namespace game
