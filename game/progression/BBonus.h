#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"
#include "game/player/Bonus.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// One offer of the bonus panel: label, icon, and a button that grants the bonus for two
// games against a rewarded advertisement.
class BBonus : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<BBonus>& type);

    // Shows the translated label and the catalogue's icon of `bonus`, and makes the button
    // ask for a rewarded ad whose reward grants `bonus`.
    void Init(const std::string& bonusName, Bonus bonus);
    Bonus bonus() const { return _bonus; }

private:
    engine::Ref<engine::Text> tBonusName;
    engine::Ref<engine::Image> iBonusIcon;
    engine::Ref<engine::Button> bBonus;

    Bonus _bonus = Bonus::None;
    // Made once by Init and reused by every click.
    std::function<void(bool)> _grant;
    void Grant(bool ok);
};

}  // namespace game
