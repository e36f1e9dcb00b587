/*
 * Fills the skin grid with buttons and keeps them up to date. On the first frame SetupUI makes the
 * buttons, and FirstFrame then collects them into _skinsBtn, hooks up the back button and hides
 * the menu. UpdateSkinsUI walks that list, so it has nothing to refresh before Start has run.
 */
#include "game/progression/SkinMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/SkinButton.h"
#include "game/progression/SkinModule.h"

namespace game {

void SkinMenu::Describe(engine::TypeInfo<SkinMenu>& type) {
    type.Name("SkinMenu")
        .Base<AMenu>()
        .Field("bBack", &SkinMenu::bBack)
        .Field("_content", &SkinMenu::_content)
        .Field("_pfSkinButtonReward", &SkinMenu::_pfSkinButtonReward)
        .Field("_pfSkinButtonInApp", &SkinMenu::_pfSkinButtonInApp);
}

void SkinMenu::Start() {
    AMenu::Start();
    FirstFrame();
}

void SkinMenu::FirstFrame() {
    SetupUI();
    _skinsBtn.clear();
    engine::GameObject* grid = _content ? &_content->gameObject() : &gameObject();
    for (SkinButton* b : grid->GetComponentsInChildren<SkinButton>(true)) _skinsBtn.emplace_back(b);
    if (engine::Button* back = bBack.get())
        back->onClick.AddListener([this] { AskInterstitial([this] { Hide(); }); }, this);
    gameObject().SetActive(false);
}

void SkinMenu::SetupUI() {
    SkinModule* module = SkinModule::Instance();
    if (!module) return;
    const auto& skins = module->records();
    const int n = static_cast<int>(skins.size());
    if (engine::RectTransform* grid = _content.get()) {
        // Two skins to a row, rounded up: 5 skins give 5 / 2 + 5 % 2 = 3 rows, a height of 1065.
        const float h = static_cast<float>(n / 2 + n % 2) * kRowHeight;
        const float x = grid->anchoredPosition().x;
        grid->SetSizeDelta({0, h});
        // Moving down by half the height (-532.5 for 3 rows) keeps the top edge in place when the
        // pivot is centred.
        grid->SetAnchoredPosition({x, -h / 2});
    }
    engine::Transform* parent = _content ? &_content->transform() : &transform();
    for (const auto& skin : skins) {
        const auto& buttonTemplate = skin->InApp ? _pfSkinButtonInApp : _pfSkinButtonReward;
        if (!buttonTemplate) {
            engine::Log::Error(std::string("SkinMenu: no button template for ") +
                                   (skin->InApp ? "store skins" : "rewarded skins") + " (skin '" + skin->key +
                                   "')",
                               "game");
            // A missing template costs only the skins of its kind; the others still get their
            // buttons.
            continue;
        }
        engine::GameObject* made = engine::Instantiate(buttonTemplate, parent);
        SkinButton* button = made ? made->GetComponent<SkinButton>() : nullptr;
        if (!button) continue;
        made->SetActive(true);
        button->data = skin.get();
        // Must precede UpdateUI: SetupUI shows the lock for any skin, and UpdateUI then hides it
        // on an unlocked one.
        button->SetupUI();
        button->UpdateUI();
    }
}

void SkinMenu::UpdateSkinsUI() {
    for (auto& b : _skinsBtn)
        if (SkinButton* button = b.get()) button->UpdateUI();
}

}  // namespace game
