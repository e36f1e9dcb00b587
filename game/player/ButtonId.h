#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "game/core/QVBehaviour.h"
#include "game/player/TypeRemoteButton.h"

namespace engine {
class Material;
}

namespace game {

// Marks one button of the avatar's remote model. The Player lights it (ActiveButton) when
// its id is unlocked; an id of None is lit by every relight. Nothing ever unlights it.
//
// Template fields: "id": a TypeRemoteButton name or number.
class ButtonId : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<ButtonId>& type);

    TypeRemoteButton id = TypeRemoteButton::None;

    // Sets this object's mesh renderer material to `mat` and the colour of the first image
    // under it to `imageColor` (each part that is absent is skipped).
    void ActiveButton(const std::shared_ptr<engine::Material>& mat, const engine::Color& imageColor);
    // Whether ActiveButton has run on this button (what a player sees as "lit").
    bool lit() const { return _lit; }

private:
    bool _lit = false;
};

}  // namespace game
