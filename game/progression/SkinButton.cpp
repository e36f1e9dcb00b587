/*
 * Shows one skin in the menu grid and lets the player wear it. SetSkin stores the record, SetupUI
 * then fills in the picture and UpdateUI the parts that depend on the skin store. A click runs
 * Wear. The record is a bare pointer into the SkinModule's list, so it is valid only while the
 * module keeps it.
 */
#include "game/progression/SkinButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/player/Player.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinMenu.h"
#include "game/progression/SkinModule.h"

namespace game {

void SkinButton::Describe(engine::TypeInfo<SkinButton>& type) {
    type.Name("SkinButton")
        .Base<QVBehaviour>()
        .Field("bSelect", &SkinButton::bSelect)
        .Field("iSelect", &SkinButton::iSelect)
        .Field("iSkin", &SkinButton::iSkin)
        .Field("iLock", &SkinButton::iLock)
        .Field("colorActive", &SkinButton::colorActive);
}

void SkinButton::Awake() {
    QVBehaviour::Awake();
    _skinMenu = engine::Ref<SkinMenu>(GetComponentInParent<SkinMenu>());
    if (engine::Button* select = bSelect.get()) select->onClick.AddListener([this] { Wear(); }, this);
}

SkinMenu* SkinButton::skinMenu() const {
    return _skinMenu.get();
}

void SkinButton::Wear() {
    if (!data) return;
    // Stored first, because the menu refresh reads the current key back and would otherwise tint
    // the button of the previous skin.
    SkinModule::SetSkin(data->key);
    if (SkinMenu* menu = _skinMenu.get()) menu->UpdateSkinsUI();
    if (Player* p = player()) p->ChangeSkin(data->skinTemplate());
}

void SkinButton::SetSkin(const Skin* skin) {
    data = skin;
    SetupUI();
    UpdateUI();
}

void SkinButton::SetupUI() {
    if (engine::Image* picture = iSkin.get()) {
        if (data) picture->sprite = data->sprite;
    }
    if (engine::GameObject* lock = iLock.get()) lock->SetActive(true);
}

void SkinButton::UpdateUI() {
    if (!data) return;
    const bool unlocked = SkinModule::IsSkinUnlocked(data->key);
    engine::Button* select = bSelect.get();
    if (select) select->interactable = unlocked;
    // Back to white on each refresh, or a button whose skin was worn earlier would keep its tint
    // after another is chosen.
    if (engine::Image* frame = iSelect.get()) frame->color = engine::Color(1, 1, 1, 1);
    if (engine::GameObject* lock = iLock.get()) lock->SetActive(!unlocked);
    if (unlocked && SkinModule::GetCurrentSkinKey() == data->key) {
        if (engine::Image* frame = iSelect.get()) frame->color = colorActive;
        if (select) select->interactable = false;
    }
}

}  // namespace game
