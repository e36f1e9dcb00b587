#pragma once

#include "game/progression/SkinButton.h"

namespace engine {
class RectTransform;
}

namespace game {

// A skin button that also unlocks its locked skin against a rewarded advertisement (the
// reward button with its ever-shaking video icon shows while the skin is locked).
class RSkinButton : public SkinButton {
public:
    static void Describe(engine::TypeInfo<RSkinButton>& type);

    engine::Ref<engine::Button> bReward;
    engine::Ref<engine::RectTransform> iReward;

    void UpdateUI() override;
    void Start() override;
};

}  // namespace game
