/*
 * Keeps the worn avatar's bonus icon and camera in step with the player and the scene. Enabling
 * the avatar refreshes the icon through ChangeBonus, and Start hands its camera to the scene's
 * Cam. The push sound is a separate entry point, callable by name.
 */
#include "game/player/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ResourcesManager.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "nexari/QVManager.h"
#include "nexari/Sound/SoundManager.h"

namespace game {

void Character::Describe(engine::TypeInfo<Character>& type) {
    type.Name("Character")
        .Base<QVBehaviour>()
        .Field("buttonPowerObject", &Character::buttonPowerObject)
        .Field("tPowerLimit", &Character::tPowerLimit)
        .Field("matActiveButton", &Character::matActiveButton)
        .Field("colorActiveIcon", &Character::colorActiveIcon)
        .Field("lasterActif", &Character::lasterActif)
        .Field("buttonBonus", &Character::buttonBonus)
        .Field("iBonus", &Character::iBonus)
        .Callable("SoundPushButton", &Character::SoundPushButton);
}

void Character::OnEnable() {
    ChangeBonus();
}

void Character::Start() {
    Cam* holder = cam();
    if (!holder) return;
    holder->qvCamera = GetComponentInChildren<engine::Camera>(true);
    // UpdateCam works on whatever qvCamera holds, so the assignment has to come first; otherwise
    // the previous camera would be set up again.
    holder->UpdateCam();
}

void Character::ChangeBonus() {
    // Switched off on each call, whatever the bonus, and ahead of the returns below that would
    // skip it.
    if (auto* bonusButton = buttonBonus.get()) bonusButton->SetActive(false);
    Player* owner = player();
    const Bonus bonus = owner ? owner->currentBonus : Bonus::None;
    engine::Image* image = iBonus.get();
    if (!image) return;
    // The image keeps its last icon, but an icon of a bonus that ended must not stay on show.
    image->gameObject().SetActive(bonus != Bonus::None);
    if (bonus == Bonus::None) return;
    // Without a resources manager the image is still shown, with the sprite it already had.
    if (ResourcesManager* resources = resourcesManager()) image->sprite = resources->GetBonusIcon(bonus);
}

void Character::SoundPushButton() {
    nexari::QVManager* hub = qvManager();
    nexari::SoundManager* sound = hub ? hub->soundManager() : nullptr;
    if (sound) sound->PlayEffect("PushOnOff", 1.f, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
}

}  // namespace game
