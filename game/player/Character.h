#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Gradient.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class GameObject;
class Material;
class Text;
class Image;
}  // namespace engine

namespace game {

// The root of a skin template: the figure holding the remote, with its remote model
// (ButtonId buttons), aim line, animator (a trigger per TypeRemoteButton name), camera,
// power button and charge text, bonus button and image. On its first frame it hands its
// camera to the scene's Cam; whenever it is enabled it shows the current bonus.
//
// Template fields (all editor data): "buttonPowerObject" (ref: its first child is the spent
// look), "tPowerLimit" (ref to a Text), "matActiveButton" (material asset), "colorActiveIcon"
// (colour), "lasterActif" (gradient), "buttonBonus" (ref), "iBonus" (ref to an Image).
class Character : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<Character>& type);

    engine::Ref<engine::GameObject> buttonPowerObject;
    engine::Ref<engine::Text> tPowerLimit;
    std::shared_ptr<engine::Material> matActiveButton;
    engine::Color colorActiveIcon = engine::Color::White();
    engine::Gradient lasterActif;
    engine::Ref<engine::GameObject> buttonBonus;
    engine::Ref<engine::Image> iBonus;

    // Hides buttonBonus; with a current bonus, iBonus shows its icon from the catalogue.
    // With no bonus iBonus keeps whatever it showed, but it is hidden.
    void ChangeBonus();
    // Plays "PushOnOff" (for the avatar's animations).
    void SoundPushButton();

    void OnEnable() override;
    void Start() override;
};

}  // namespace game
