#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteHandle.h"
#include "nexari/BaseManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace nexari {

// Asks the player for a star rating. At or above minValueForRedirect stars it opens the
// store page; below, an improvement page. Either completion is final on the device
// ("RATE_POPUP_DONE"); with showOnce the popup also shows only once.
class QVRatePopup : public BaseManager {
public:
    static constexpr const char* RATE_POPUP_SHOWN = "RATE_POPUP_SHOWN";
    static constexpr const char* RATE_POPUP_DONE = "RATE_POPUP_DONE";

    struct StarButton {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Button> button;
    };

    engine::Ref<engine::GameObject> _starsWindow;
    // Lowest star first.
    std::vector<engine::Ref<engine::Button>> _starButtons;
    // Each star's image, in the same order, wherever it sits in the popup; a star without an
    // entry here uses the Image on its button's own object.
    std::vector<engine::Ref<engine::Image>> _starImages;
    engine::Ref<engine::Button> _bStarClose;
    engine::Ref<engine::GameObject> _improvementWindow;
    engine::Ref<engine::Button> _bImprovementSubmit;
    engine::SpriteHandle _iEmptyStar, _iStar;
    // Index of the last full star shown on opening (0..5).
    int initialValue = 3;
    // The smallest number of stars that leads to the store page (1..5).
    int minValueForRedirect = 4;
    bool showOnce = false;
    // True for a completed rating, false when the player closes the star page.
    engine::Event<bool> onComplete;

    static void Describe(engine::TypeInfo<QVRatePopup>& type);

    void Awake() override;
    virtual void InitPopup(int initialValueOverride);
    // Opens the popup unless it is done (or, with showOnce, was shown); a negative value
    // takes initialValue.
    virtual void Show(int initialValueOverride);

    bool GetRatePopupDone() const;
    bool GetRatePopupShown() const;
    void SetRatePopupShown(bool shown);
    void SetRatePopupDone(bool done);

    const std::vector<StarButton>& stars() const { return _bStars; }

protected:
    virtual void InitButtons();
    virtual void SelectStar(int index, bool submit);
    virtual void Submit();
    virtual void OpenStorePage();

    std::vector<StarButton> _bStars;
};

}  // namespace nexari
