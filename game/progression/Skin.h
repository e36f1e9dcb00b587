#pragma once

#include <memory>
#include <string>

#include "engine/ui/SpriteHandle.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Prefab;
}

namespace game {

// The data of one avatar skin, on the root of its template beside the template's Character:
// its key in the skin store (non-empty and unique among the skins), its picture in the skin
// menu, and whether it is sold in the store (never drawn by the random unlock).
class Skin : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<Skin>& type);

    std::string key;
    engine::SpriteHandle sprite;
    bool InApp = false;

    // The skin as its template describes it, read without making a copy of the template
    // (an unattached record); null with an error line when the root carries no Skin.
    static std::unique_ptr<Skin> Read(const std::shared_ptr<const engine::Prefab>& skinTemplate);

    // For a record made by Read: the template it was read from (worn through
    // Player::ChangeSkin) and that template's root object name.
    const std::shared_ptr<const engine::Prefab>& skinTemplate() const { return _template; }
    const std::string& objectName() const { return _objectName; }

private:
    std::shared_ptr<const engine::Prefab> _template;
    std::string _objectName;
};

}  // namespace game
