/*
 * Opens the rating popup, presses its buttons and checks which window shows, what onComplete
 * reports, which flags are stored and which address is opened. Popup() builds the hub first, since
 * the popup's flags are kept in the hub's store, then creates the popup and attaches a listener
 * that notes the state at the moment of the event. Comparing those notes with the state after the
 * press gives the order of the effects. Pages are not really opened; the tests read the list of
 * requested addresses instead.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/TypeRegistrations.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Screen.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "nexari/RatePopup/QVRatePopup.h"
#include "nexari/abstracts/ADataManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

// The shipped popup template in a scene, hidden until shown.
class RatePopupTests : public FrameworkTestContext {
protected:
    // The identity is saved in the initialiser list, before the body replaces it, so that the
    // destructor can put it back for other tests.
    RatePopupTests()
        : _identifier(engine::Application::identifier()),
          _version(engine::Application::version()),
          _installer(engine::Application::installerName()) {
        for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
        QVManager::ExpectedManagers().clear();
        // The package name given here is the one expected in the store page address.
        engine::Application::SetIdentity("com.example.tvremote", "1.4.0", "");
        engine::Application::ClearOpenedUrls();
        engine::Application::SetOpenUrlsEnabled(false);
    }
    ~RatePopupTests() override {
        engine::Application::ClearOpenedUrls();
        engine::Application::SetIdentity(_identifier, _version, _installer);
    }

    // Call it once per run, because it creates a hub; loops restart the engine before calling it
    // again, which also ends the popup returned earlier. Both settings are written over the
    // template's own values, so the tests do not depend on those.
    QVRatePopup& Popup(int minValueForRedirect = 4, bool showOnce = false) {
        CreateHub();
        engine::GameObject* object =
            engine::Instantiate(engine::Resources::Load<engine::Prefab>("Prefabs/QVRatePopup"));
        QVRatePopup* popup = object->GetComponent<QVRatePopup>();
        popup->minValueForRedirect = minValueForRedirect;
        popup->showOnce = showOnce;
        // The flag is read from the store and the addresses are counted inside the event, since
        // both may have changed by the time the press returns.
        popup->onComplete.AddListener([this](bool v) {
            events.push_back(v);
            doneWhenRaised = ADataManager::GetBool(QVRatePopup::RATE_POPUP_DONE);
            urlsWhenRaised = engine::Application::OpenedUrls().size();
        });
        return *popup;
    }
    // A star counts as full when its image shows the very sprite the popup holds in _iStar.
    static int FullStars(const QVRatePopup& popup) {
        int n = 0;
        for (const auto& star : popup.stars()) n += star.image->sprite == popup._iStar ? 1 : 0;
        return n;
    }
    // Stars are numbered from zero, so 4 is the fifth. The index is not checked and must be below
    // the number of stars.
    static void Tap(const QVRatePopup& popup, int star) {
        popup.stars()[static_cast<size_t>(star)].button->Press();
    }

    std::string _identifier, _version, _installer;
    // Values raised by onComplete, in order: true after a store rating or a submitted improvement,
    // false after closing.
    std::vector<bool> events;
    bool doneWhenRaised = false;
    size_t urlsWhenRaised = 0;
};

// A star's image may sit apart from its button (a glow behind a transparent hit area).
TEST_F(RatePopupTests, StarImagesMayLiveAwayFromTheirButtons) {
    // Lends its two sprites to the popup built by hand below.
    const QVRatePopup& shipped = Popup();
    engine::GameObject* root = engine::GameObject::Create("Popup");
    // Kept inactive while the fields are filled, so that the popup starts with its buttons and
    // images in place when it is activated further down.
    root->SetActive(false);
    QVRatePopup* popup = root->AddComponent<QVRatePopup>();
    popup->_iStar = shipped._iStar;
    popup->_iEmptyStar = shipped._iEmptyStar;
    popup->minValueForRedirect = 1;
    popup->_starsWindow = engine::GameObject::Create("Stars", &root->transform());
    std::vector<engine::Image*> apart;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* hit = engine::GameObject::Create("Hit", &popup->_starsWindow->transform());
        popup->_starButtons.emplace_back(hit->AddComponent<engine::Button>());
        // the second star keeps its image on its button's object
        engine::GameObject* holder = i == 1 ? hit : engine::GameObject::Create("Glow", &root->transform());
        apart.push_back(holder->AddComponent<engine::Image>());
        // The image list grows to 1 for the first star, is left alone for the second and grows to
        // 3 for the third, which leaves entry 1 empty. The popup must then find that image on the
        // button's own object.
        if (i != 1) popup->_starImages.resize(static_cast<size_t>(i) + 1);
        if (i != 1) popup->_starImages[static_cast<size_t>(i)] = apart.back();
    }
    root->SetActive(true);
    popup->Show(1);
    ASSERT_EQ(popup->stars().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->stars()[static_cast<size_t>(i)].image.get(), apart[static_cast<size_t>(i)]) << i;
        // Show(1) selects the star at index 1, so stars 0 and 1 are full and star 2 is empty.
        EXPECT_EQ(apart[static_cast<size_t>(i)]->sprite, i <= 1 ? popup->_iStar : popup->_iEmptyStar) << i;
    }
}

TEST_F(RatePopupTests, ShowOpensOnTheGivenOrConfiguredStars) {
    QVRatePopup& popup = Popup();
    ASSERT_FALSE(popup.gameObject().activeSelf());
    popup.Show(-1);
    ASSERT_EQ(popup.stars().size(), 5u);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    // With -1 the configured initialValue is used. It is an index too, hence one more full star
    // than its value, just as Show(3) below fills 4.
    EXPECT_EQ(FullStars(popup), popup.initialValue + 1);
    popup.Show(3);
    EXPECT_EQ(FullStars(popup), 4);
    EXPECT_TRUE(popup.GetRatePopupShown());
    EXPECT_FALSE(popup.GetRatePopupDone());
}

TEST_F(RatePopupTests, StarsAtOrAboveTheThresholdOpenTheStorePageOthersTheImprovementPage) {
    struct Case {
        int threshold, star;
        bool store;
    };
    // The threshold counts stars from one while the tap counts from zero. Star 3 is a rating of 4:
    // below a threshold of 5 it leads to the improvement page, at a threshold of 4 to the store.
    for (const Case c :
         {Case{1, 0, true}, Case{5, 3, false}, Case{5, 4, true}, Case{4, 2, false}, Case{4, 3, true}}) {
        SCOPED_TRACE(::testing::Message() << "threshold " << c.threshold << " star " << c.star);
        // A done flag left by the previous row would keep the popup from opening at all.
        store->DeleteAll();
        engine::Application::ClearOpenedUrls();
        events.clear();
        RestartEngine();
        QVRatePopup& popup = Popup(c.threshold);
        popup.Show(-1);
        Tap(popup, c.star);
        if (c.store) {
            EXPECT_EQ(events, std::vector<bool>{true});
            EXPECT_FALSE(doneWhenRaised);   // raised before the flag is stored
            EXPECT_EQ(urlsWhenRaised, 0u);  // and before the store page opens
            EXPECT_TRUE(popup.GetRatePopupDone());
            EXPECT_FALSE(popup.gameObject().activeSelf());
            ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
            EXPECT_EQ(engine::Application::OpenedUrls()[0], "market://details?id=com.example.tvremote");
        } else {
            // A low rating completes nothing by itself: the popup stays open and swaps the stars
            // for the improvement window. Submitting there raises true and stores the flag, but
            // opens no page.
            EXPECT_TRUE(events.empty());
            EXPECT_TRUE(popup.gameObject().activeSelf());
            EXPECT_TRUE(popup._improvementWindow->activeSelf());
            EXPECT_FALSE(popup._starsWindow->activeSelf());
            popup._bImprovementSubmit->Press();
            EXPECT_EQ(events, std::vector<bool>{true});
            EXPECT_TRUE(popup.GetRatePopupDone());
            EXPECT_TRUE(engine::Application::OpenedUrls().empty());
        }
    }
}

TEST_F(RatePopupTests, ClosingRaisesFalseAndTheShowOnceFlagDecidesWhetherItComesBack) {
    for (bool showOnce : {false, true}) {
        SCOPED_TRACE(showOnce);
        store->DeleteAll();
        events.clear();
        RestartEngine();
        QVRatePopup& popup = Popup(4, showOnce);
        popup.Show(-1);
        popup._bStarClose->Press();
        EXPECT_EQ(events, std::vector<bool>{false});
        EXPECT_FALSE(popup.gameObject().activeSelf());
        EXPECT_FALSE(popup.GetRatePopupDone());
        // Closing did not set the done flag, so showOnce alone decides: with it the popup stays
        // hidden, without it the same popup opens again.
        popup.Show(-1);
        EXPECT_EQ(popup.gameObject().activeSelf(), !showOnce);
    }
}

TEST_F(RatePopupTests, AfterADoneRatingShowDoesNothing) {
    QVRatePopup& popup = Popup();
    popup.SetRatePopupDone(true);
    popup.Show(-1);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    // Show gives up before it marks the popup as shown.
    EXPECT_FALSE(popup.GetRatePopupShown());
}

TEST_F(RatePopupTests, TheDoneFlagIsStoredEvenWhenACompletionListenerFails) {
    QVRatePopup& popup = Popup(1);
    // Added after the fixture's own listener. Its exception must end as a log line and not cut the
    // press short; otherwise the flag would stay unset and the player would be asked again.
    popup.onComplete.AddListener([](bool) { throw std::runtime_error("reward failed"); });
    log.ExpectError("reward failed");
    popup.Show(-1);
    Tap(popup, 4);
    EXPECT_TRUE(popup.GetRatePopupDone());
    EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u);
}

}  // namespace
}  // namespace nexari::testing
