/*
 * Runs a two-page rating popup. Awake pairs star buttons with their images and wires the controls,
 * and Show can later reopen the popup with its pages reset. A tapped star goes through SelectStar,
 * which either switches to the improvement page or completes the rating and opens the store page.
 * Both ways of completing go through Submit, which reports to onComplete and stores the done flag
 * that Show checks first.
 */
#include "nexari/RatePopup/QVRatePopup.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "nexari/abstracts/ADataManager.h"

namespace nexari {

void QVRatePopup::Describe(engine::TypeInfo<QVRatePopup>& type) {
    // The key "_bStars" is bound to _starButtons. The member that is itself called _bStars is not
    // described, because Awake builds it.
    type.Name("QVRatePopup")
        .Base<BaseManager>()
        .Field("_starsWindow", &QVRatePopup::_starsWindow, {{"header", "Scene references"}})
        .Field("_bStars", &QVRatePopup::_starButtons)
        .Field("_bStarImages", &QVRatePopup::_starImages)
        .Field("_bStarClose", &QVRatePopup::_bStarClose)
        .Field("_improvementWindow", &QVRatePopup::_improvementWindow)
        .Field("_bImprovementSubmit", &QVRatePopup::_bImprovementSubmit)
        .Field("_iEmptyStar", &QVRatePopup::_iEmptyStar, {{"header", "Sprites"}})
        .Field("_iStar", &QVRatePopup::_iStar)
        .Field("initialValue", &QVRatePopup::initialValue, {{"header", "Configuration"}, {"range", "0,5"}})
        .Field("minValueForRedirect", &QVRatePopup::minValueForRedirect, {{"range", "1,5"}})
        .Field("showOnce", &QVRatePopup::showOnce);
}

void QVRatePopup::Awake() {
    // Starting from an empty list keeps index i in _bStars equal to the star's position in
    // _starButtons, which SelectStar and the click listeners rely on.
    _bStars.clear();
    for (size_t i = 0; i < _starButtons.size(); ++i) {
        const engine::Ref<engine::Button>& button = _starButtons[i];
        engine::Image* image = i < _starImages.size() ? _starImages[i].get() : nullptr;
        if (!image && button) image = button->GetComponent<engine::Image>();
        // A star with no image or no button still gets an entry, so later stars keep their index;
        // users of the list skip the null part.
        _bStars.push_back({engine::Ref<engine::Image>(image), button});
    }
    InitPopup(-1);
    InitButtons();
}

void QVRatePopup::InitPopup(int initialValueOverride) {
    if (engine::GameObject* stars = _starsWindow.get()) stars->SetActive(true);
    if (engine::GameObject* improvement = _improvementWindow.get()) improvement->SetActive(false);
    // The value is an index, not a count: the default initialValue 3 lights indices 0 to 3, four
    // stars. Passing false only paints them, so opening the popup never submits a rating.
    SelectStar(initialValueOverride < 0 ? initialValue : initialValueOverride, false);
}

void QVRatePopup::InitButtons() {
    if (engine::Button* close = _bStarClose.get()) {
        close->onClick.AddListener(
            [this] {
                gameObject().SetActive(false);
                // Closing reports false but leaves the done flag alone, so a later Show can open
                // the popup again unless showOnce is set.
                onComplete.Invoke(false);
            },
            this);
    }
    if (engine::Button* submit = _bImprovementSubmit.get()) {
        submit->onClick.AddListener(
            [this] {
                gameObject().SetActive(false);
                Submit();
            },
            this);
    }
    for (size_t i = 0; i < _bStars.size(); ++i) {
        if (engine::Button* star = _bStars[i].button.get())
            star->onClick.AddListener([this, i] { SelectStar(static_cast<int>(i), true); }, this);
    }
}

void QVRatePopup::Show(int initialValueOverride) {
    if (GetRatePopupDone()) return;
    if (showOnce && GetRatePopupShown()) return;
    gameObject().SetActive(true);
    InitPopup(initialValueOverride);
    SetRatePopupShown(true);
}

void QVRatePopup::SelectStar(int index, bool submit) {
    for (size_t i = 0; i < _bStars.size(); ++i) {
        if (engine::Image* image = _bStars[i].image.get())
            image->sprite = static_cast<int>(i) <= index ? _iStar : _iEmptyStar;
    }
    if (!submit) return;
    // The index is zero-based and the threshold is a count, hence the minus one. With
    // minValueForRedirect 4, the third star (index 2, below 3) leads to the improvement page and
    // the fourth (index 3) goes on to the store.
    if (index < minValueForRedirect - 1) {
        if (engine::GameObject* improvement = _improvementWindow.get()) improvement->SetActive(true);
        if (engine::GameObject* stars = _starsWindow.get()) stars->SetActive(false);
        // Nothing is completed yet on this path: onComplete and the done flag wait for the
        // improvement page's submit button.
        return;
    }
    Submit();
    gameObject().SetActive(false);
    OpenStorePage();
}

void QVRatePopup::Submit() {
    if (engine::GameObject* stars = _starsWindow.get()) stars->SetActive(false);
    // A failing listener must not leave the rating undone: the popup would come back.
    try {
        onComplete.Invoke(true);
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Str("[QVRatePopup] a completion listener failed: ", e.what()));
    }
    // Set after the listeners have run, so a listener that reads GetRatePopupDone during the call
    // still sees the earlier value.
    SetRatePopupDone(true);
}

void QVRatePopup::OpenStorePage() {
    engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
}

bool QVRatePopup::GetRatePopupDone() const {
    return ADataManager::GetBool(RATE_POPUP_DONE, false);
}
bool QVRatePopup::GetRatePopupShown() const {
    return ADataManager::GetBool(RATE_POPUP_SHOWN, false);
}
void QVRatePopup::SetRatePopupShown(bool shown) {
    ADataManager::SetBool(RATE_POPUP_SHOWN, shown);
}
void QVRatePopup::SetRatePopupDone(bool done) {
    ADataManager::SetBool(RATE_POPUP_DONE, done);
}

}  // namespace nexari
