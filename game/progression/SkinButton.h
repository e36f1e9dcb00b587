#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Skin;
class SkinMenu;

// One skin of the skin menu: its picture, a lock while it is locked, and a select button
// for an unlocked skin (not for the one worn, whose frame is tinted colorActive).
class SkinButton : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<SkinButton>& type);

    engine::Ref<engine::Button> bSelect;
    engine::Ref<engine::Image> iSelect;
    engine::Ref<engine::Image> iSkin;
    engine::Ref<engine::GameObject> iLock;
    engine::Color colorActive = engine::Color::White();

    // The skin shown (a record of the scene's SkinModule).
    const Skin* data = nullptr;

    void SetSkin(const Skin* skin);
    // Refreshes lock, select button and frame from the skin store.
    virtual void UpdateUI();
    // Shows the skin's picture and the lock.
    virtual void SetupUI();

    SkinMenu* skinMenu() const;

    void Awake() override;

protected:
    // Makes `data` the current skin, refreshes the menu and dresses the avatar in it.
    void Wear();

private:
    engine::Ref<SkinMenu> _skinMenu;
};

}  // namespace game
