/*
 * The settings window and its debug window are driven here through their own widgets, and the
 * results are read from stored data, the engine and the scripted vendor clients. Window() builds
 * the hub from the configuration and stored values, so a test prepares those first and calls
 * RestartEngine() before building a second one. Debug() goes on from there to the debug window,
 * and RunCheat() plays one input cheat through its page. Language, time scale, quit request and
 * opened addresses belong to the whole process, so the fixture sets or clears them around each
 * test.
 */
#include <gtest/gtest.h>

#include "app/TypeRegistrations.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/SystemLanguage.h"
#include "engine/graphics/Screen.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/vendor/ScriptedVendorClients.h"
#include "nexari/AdsManager.h"
#include "nexari/I18n/I18nManager.h"
#include "nexari/I18n/I18nResourcesManager.h"
#include "nexari/I18n/LangSelector.h"
#include "nexari/Settings/SettingManager.h"
#include "nexari/Settings/SettingsDebugWindow.h"
#include "nexari/Settings/SettingsWindow.h"
#include "nexari/Sound/SoundManager.h"
#include "nexari/VibrationManager.h"
#include "nexari/abstracts/ADataManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

// Instances carry the template name plus "(Clone)", so this path fits the default window template
// and not a replacement one.
constexpr const char* kWindowPath = "QVManager(Clone)/SettingsWindow(Clone)";

// A hub with sound, vibration, languages, the ads wrapper and the settings manager on
// the shipped window template; scripted vendor clients; a portrait phone screen.
class SettingsWindowTests : public FrameworkTestContext {
protected:
    SettingsWindowTests() {
        for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
        QVManager::ExpectedManagers().clear();
        engine::Screen::SetResolution(624, 1344);
        DeviceLanguage::SetOverride(SystemLanguage::English);
        // These switches decide which rows the window shows. They are set before a hub exists, so
        // a test can still change them ahead of Window().
        config->Vibration = config->SoundEffect = config->SoundMusic = true;
        config->gameQvId = "secret-id";
        config->ABSamples = {"gadsme"};
        config->InterstitialInterval = 20;
        config->DATA_PRIVACY_URL = "https://example.org/privacy";
        engine::Application::ClearOpenedUrls();
        // Nothing is launched on the machine running the tests, while the addresses asked for are
        // still recorded in OpenedUrls().
        engine::Application::SetOpenUrlsEnabled(false);
    }
    // The time scale cheat and the sample choice change engine state that outlives the hub. Left
    // alone, a time scale of 0 or a pending quit request would carry over into the next test.
    ~SettingsWindowTests() override {
        DeviceLanguage::SetOverride(std::nullopt);
        engine::Time::SetTimeScale(1);
        engine::Application::ResetQuitRequest();
        engine::Application::ClearOpenedUrls();
    }

    // Builds the hub and returns the window its settings manager made. The managers' references
    // are filled inside the callback, while the hub is being set up: prefabs, language tables and
    // the two ad images. The returned reference belongs to that hub, so fetch it again after a
    // restart.
    SettingsWindow& Window() {
        CreateHub([](engine::GameObject& h) {
            h.AddComponent<VibrationManager>();
            h.AddComponent<SoundManager>()->pfSoundElement =
                engine::Resources::Load<engine::Prefab>("Prefabs/SoundElement");
            // The tables component is added before I18nManager because its pointer is handed to
            // that manager on the next line.
            auto* tables = h.AddComponent<I18nResourcesManager>();
            h.AddComponent<I18nManager>()->i18NResourcesManager = tables;
            engine::GameObject* canvas = engine::GameObject::Create("AdsCanvas", &h.transform());
            auto* ads = h.AddComponent<AdsManager>();
            ads->iInterstitial = engine::GameObject::Create("iInterstitial", &canvas->transform())
                                     ->AddComponent<engine::Image>();
            ads->iBanner =
                engine::GameObject::Create("iBanner", &canvas->transform())->AddComponent<engine::Image>();
            h.AddComponent<SettingManager>()->defaultSettingsWindowPrefab =
                engine::Resources::Load<engine::Prefab>("Prefabs/SettingsWindow");
        });
        SettingManager* settings = QVManager::instance->settingManager();
        // The ASSERT macros return from the function without a value and so do not compile in one
        // that returns a reference; EXPECT is used instead.
        EXPECT_NE(settings, nullptr);
        EXPECT_NE(settings->settingsWindow.get(), nullptr);
        return *settings->settingsWindow;
    }
    QVDataManager& data() { return *QVManager::instance->dataManager(); }
    SoundManager& sound() { return *QVManager::instance->soundManager(); }
    // Activates the debug window directly, without the double tap on the version line, which has a
    // test of its own. Whether the password popup or the cheat list appears depends on the stored
    // unlock flag.
    SettingsDebugWindow& Debug(SettingsWindow& window) {
        window.Show();
        window.debugWindow->gameObject().SetActive(true);
        return *window.debugWindow;
    }
    // Finds a cheat by the exact text of its label. The first match wins, so titles have to
    // differ, and null means there is no such cheat.
    static engine::Button* Cheat(SettingsDebugWindow& debug, const std::string& title) {
        for (engine::Button* b :
             debug.cheatsContent->gameObject().GetComponentsInChildren<engine::Button>(true)) {
            engine::Text* label = b->GetComponentInChildren<engine::Text>(true);
            if (label && label->text == title) return b;
        }
        return nullptr;
    }
    // Opens an input cheat, types `text` and presses OK; what the page showed on opening.
    static std::string RunCheat(SettingsDebugWindow& debug, const std::string& title,
                                const std::string& text) {
        engine::Button* button = Cheat(debug, title);
        EXPECT_NE(button, nullptr) << title;
        if (!button) return {};
        button->Press();
        EXPECT_TRUE(debug.customInputWindow->activeSelf());
        // Read before SetText overwrites it: this is the value the cheat offered as the current
        // one.
        const std::string shown = debug.customInput->text();
        debug.customInput->SetText(text);
        // OK is pressed whether or not the text is valid. A refused value leaves the page open,
        // and the caller then has to cancel it.
        debug.bInputOk->Press();
        return shown;
    }

    // As a member it is constructed before the fixture's constructor body runs, so the scripted
    // clients are in place before Window() creates a manager.
    engine::ScriptedVendorClients vendors;
};

TEST_F(SettingsWindowTests, TheWindowIsBuiltHiddenFromStoredValuesWithoutStoringAnything) {
    // Stored values have to be written before Window(), which reads them while building the
    // widgets.
    ADataManager::SetFloat(QVDataManager::SOUNDEFFECT_VOLUME, 0);  // a zero volume counts as off
    ADataManager::SetFloat(QVDataManager::SOUNDMUSIC_VOLUME, 0.4f);
    SettingsWindow& window = Window();
    EXPECT_FALSE(window.gameObject().activeSelf());
    EXPECT_FALSE(window.bSoundEffect->isOn());
    EXPECT_EQ(window.sSoundEffect->value(), 0.f);
    EXPECT_TRUE(window.bSoundMusic->isOn());
    // The sliders run from 0 to 10 and the stored volume from 0 to 1, so 0.4 shows as 4.
    EXPECT_FLOAT_EQ(window.sSoundMusic->value(), 4.f);
    EXPECT_TRUE(window.bVibration->isOn());
    // Setting up the widgets must not run the handlers that store a user's change. The test wrote
    // the two volumes itself, so the on/off keys must still be absent.
    EXPECT_FALSE(ADataManager::HasKey(QVDataManager::SOUNDEFFECT));
    EXPECT_FALSE(ADataManager::HasKey(QVDataManager::SOUNDMUSIC));
    EXPECT_FALSE(ADataManager::HasKey(QVDataManager::VIBRATION));
    EXPECT_TRUE(window.panelBts->activeSelf());

    window.Show();
    EXPECT_TRUE(window.gameObject().activeInHierarchy());
    EXPECT_TRUE(window.buttonsParent->activeSelf());
    EXPECT_FALSE(window.langsContent->gameObject().activeSelf());
    window.bClose->Press();
    EXPECT_FALSE(window.gameObject().activeSelf());
}

TEST_F(SettingsWindowTests, SwitchesAndSlidersStoreTheVolumeTheyShow) {
    SettingsWindow& window = Window();
    window.Show();
    // The two functions read the stored data anew at each check, so one script can test effects
    // and music after every step.
    struct Row {
        engine::Toggle* toggle;
        engine::Slider* slider;
        std::function<bool()> enabled;
        std::function<float()> volume;
    };
    const Row rows[] = {
        {window.bSoundEffect.get(), window.sSoundEffect.get(), [&] { return data().GetSoundEffect(); },
         [&] { return data().GetSoundEffectVolume(); }},
        {window.bSoundMusic.get(), window.sSoundMusic.get(), [&] { return data().GetSoundMusic(); },
         [&] { return data().GetSoundMusicVolume(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.toggle->gameObject().name);
        // Switching off pulls the volume and the slider down to 0 along with the stored flag.
        row.toggle->SetIsOn(false);
        EXPECT_FALSE(row.enabled());
        EXPECT_EQ(row.volume(), 0.f);
        EXPECT_EQ(row.slider->value(), 0.f);

        // The drag turns the toggle on, and that must not set off the full-volume rule checked
        // further down: the slider stays at 3 and 0.3 is stored, not 10 and 1.
        row.slider->SetValue(3);  // a drag up from 0 keeps the dragged value
        EXPECT_TRUE(row.toggle->isOn());
        EXPECT_EQ(row.slider->value(), 3.f);
        EXPECT_FLOAT_EQ(row.volume(), 0.3f);
        EXPECT_TRUE(row.enabled());

        // Dragging down to 0 has the same effect as switching off, which keeps toggle and slider
        // in agreement.
        row.slider->SetValue(0);
        EXPECT_FALSE(row.toggle->isOn());
        EXPECT_FALSE(row.enabled());

        row.toggle->SetIsOn(true);  // switching back on restores full volume
        EXPECT_EQ(row.slider->value(), 10.f);
        EXPECT_FLOAT_EQ(row.volume(), 1.f);
        EXPECT_TRUE(row.enabled());
    }
}

TEST_F(SettingsWindowTests, VibrationIsStoredBeforeItsFeedback) {
    SettingsWindow& window = Window();
    window.bVibration->SetIsOn(false);
    EXPECT_FALSE(data().GetVibration());
    EXPECT_TRUE(vendors.haptics().plays().empty());
    window.bVibration->SetIsOn(true);
    EXPECT_TRUE(data().GetVibration());
    // Switching off added no play and switching on adds exactly one, so the new value must already
    // count when the feedback is requested.
    EXPECT_EQ(vendors.haptics().plays().size(), 1u);
}

TEST_F(SettingsWindowTests, AbsentFeaturesHideTheirRowsAndTheEmptyPanel) {
    // Must come before Window(), since the rows are shown or hidden from these switches when the
    // window is built.
    config->Vibration = config->SoundEffect = config->SoundMusic = false;
    engine::Resources::SetRoot(engine::Resources::root());  // same data, fresh cache
    SettingsWindow& window = Window();
    EXPECT_FALSE(window.soundEffectsParent->activeSelf());
    EXPECT_FALSE(window.soundMusicParent->activeSelf());
    EXPECT_FALSE(window.bVibration->gameObject().activeSelf());
    EXPECT_TRUE(window.bLang->gameObject().activeSelf());  // several language tables ship
    // The language button is still visible, so the panel is not empty and has to stay.
    EXPECT_TRUE(window.panelBts->activeSelf());
}

TEST_F(SettingsWindowTests, TheLanguageListHasOneFlagPerTableAndAChoiceRetranslates) {
    SettingsWindow& window = Window();
    I18nManager& i18n = *QVManager::instance->i18nManager();
    const auto& tables = i18n.i18NResourcesManager->i18ns;
    ASSERT_GE(tables.size(), 2u);
    EXPECT_EQ(window.langSelectors.size(), tables.size());
    EXPECT_EQ(window.langSelectors.front()->lang(), "EN");
    EXPECT_EQ(window.iLang->sprite.name, "Sprites/I18n/EN");
    window.Show();
    StepFrames(1);
    engine::Text* title = engine::UiTestDriver::FindByPath(std::string(kWindowPath) + "/Panel/Title")
                              ->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "Settings");

    window.bLang->Press();
    EXPECT_FALSE(window.buttonsParent->activeSelf());
    EXPECT_TRUE(window.langsContent->gameObject().activeSelf());
    // The selector is looked up by its language code, so the test does not depend on where French
    // stands in the list.
    LangSelector* french = nullptr;
    for (const auto& s : window.langSelectors)
        if (s->lang() == "FR") french = s.get();
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->icon->sprite.name, "Sprites/I18n/FR");
    // No frame is stepped after this press. Storing the language, retranslating the title,
    // changing the flag and going back to the button page must all happen within it.
    french->bLang->Press();
    EXPECT_EQ(data().GetLanguage(), "FR");
    EXPECT_EQ(title->text, "Paramètres");
    EXPECT_EQ(window.iLang->sprite.name, "Sprites/I18n/FR");
    EXPECT_TRUE(window.buttonsParent->activeSelf());
    EXPECT_FALSE(window.langsContent->gameObject().activeSelf());
}

TEST_F(SettingsWindowTests, TheVersionLineOpensTheDebugWindowOnAQuickDoubleTap) {
    SettingsWindow& window = Window();
    window.Show();
    // The sample is added in brackets only when there is one, so the expected line is built from
    // the player's actual sample.
    const std::string sample = QVManager::instance->abTestingManager()->GetPlayerSample();
    std::string expected = "v" + engine::Application::version() + "  sdk" + QVConfig::VERSION;
    if (!sample.empty()) expected += " (" + sample + ")";
    EXPECT_EQ(window.tVersion->text, expected);

    // The second press comes 0.3 s after the first and is too late, but it counts as the first tap
    // of a new pair. The third follows 0.25 s later and opens the window, so the limit lies
    // between those two gaps.
    StepSeconds(1);
    window.bVersion->Press();
    StepSeconds(0.3);
    window.bVersion->Press();
    EXPECT_FALSE(window.debugWindow->gameObject().activeSelf());
    // With the scale at 0 scaled time stands still, so a tap gap measured with it would be zero
    // however long the wait.
    SetTimeScale(0);  // the double tap measures real time
    StepSeconds(0.25);
    window.bVersion->Press();
    EXPECT_TRUE(window.debugWindow->gameObject().activeSelf());
}

TEST_F(SettingsWindowTests, TheCanvasMatchesHeightOnlyOnWideScreens) {
    // Width must exceed height for the wide setting: 1344 x 624 gives 0.69, while the square 800 x
    // 800 still counts as not wide and gives 0.
    const std::pair<std::pair<int, int>, float> cases[] = {
        {{624, 1344}, 0.f}, {{1344, 624}, 0.69f}, {{800, 800}, 0.f}};
    for (const auto& [size, match] : cases) {
        SCOPED_TRACE(engine::Str(size.first, "x", size.second));
        engine::Screen::SetResolution(size.first, size.second);
        // Each size needs a newly built window, so the previous hub has to go before Window() is
        // called again.
        RestartEngine();
        SettingsWindow& window = Window();
        EXPECT_FLOAT_EQ(window.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, match);
    }
}

TEST_F(SettingsWindowTests, TheSettingsAssetMayReplaceTheWindowTemplate) {
    // The switch and the prefab are both set before the hub is built. The instance name then shows
    // which template was used, even though the settings manager was given the default one.
    config->overrideSettingsWindow = true;
    config->newSettingsWindowPrefab =
        engine::Resources::Load<engine::Prefab>("Prefabs/SettingsWindowCompact");
    SettingsWindow& window = Window();
    EXPECT_EQ(window.gameObject().name, "SettingsWindowCompact(Clone)");
    EXPECT_NE(window.bSoundMusic.get(), nullptr);
}

TEST_F(SettingsWindowTests, ThePrivacyButtonGoesThroughTheConsentPath) {
    SettingsWindow& window = Window();
    window.Show();
    window.bDataPrivacy->Press();  // outside the consent geography: the privacy page
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{"https://example.org/privacy"});
    engine::AdConfiguration gdpr;
    gdpr.consentFlowUserGeography = engine::ConsentGeography::Gdpr;
    // The geography changes while the window is already open, so the button has to look at it on
    // each press, not once at build time.
    vendors.ads().SetConfiguration(gdpr);
    window.bDataPrivacy->Press();
    // The second press takes the other branch and asks the ads client for its consent flow,
    // exactly once.
    EXPECT_EQ(vendors.ads().calls().Count("ShowConsentFlowForExistingUser"), 1u);
}

TEST_F(SettingsWindowTests, AHeadlessTapOpensTheWindowAndTogglesMusic) {
    SettingsWindow& window = Window();
    // a home-screen button as the game wires it
    engine::GameObject* home = engine::GameObject::Create("Home");
    home->AddComponent<engine::Canvas>();
    home->AddComponent<engine::CanvasScaler>();
    engine::GameObject* button = engine::GameObject::Create("bSetting", &home->transform());
    engine::RectTransform& rect = engine::EnsureRectTransform(*button);
    // The button gets a real area of 300 x 300 and an image, because it is to be tapped by its
    // path and not by calling Press() on it.
    rect.SetSizeDelta({300, 300});
    button->AddComponent<engine::Image>();
    // The listener looks the manager up when tapped and captures nothing, so it does not hold on
    // to a window or hub.
    button->AddComponent<engine::Button>()->onClick.AddListener(
        [] { QVManager::instance->settingManager()->Show(); });
    StepFrames(1);
    ASSERT_TRUE(engine::UiTestDriver::Click("Home/bSetting"));
    StepFrames(1);
    ASSERT_TRUE(window.gameObject().activeSelf());
    // Music is on by default here. Checking that first makes the false below proof of a change.
    ASSERT_TRUE(data().GetSoundMusic());
    ASSERT_TRUE(
        engine::UiTestDriver::Click(std::string(kWindowPath) + "/Panel/Buttons/PanelBts/SoundMusic/Toggle"));
    StepFrames(1);
    EXPECT_FALSE(data().GetSoundMusic());
    // A user's tap does store the key, unlike building the window, which leaves it absent.
    EXPECT_TRUE(ADataManager::HasKey(QVDataManager::SOUNDMUSIC));
}

// ---------------------------------------------------------------- debug window

TEST_F(SettingsWindowTests, ThePasswordUnlocksTheCheatsOncePerDevice) {
    SettingsWindow& window = Window();
    SettingsDebugWindow& debug = Debug(window);
    EXPECT_TRUE(debug.pwdPopup->activeSelf());
    EXPECT_FALSE(debug.cheatsWindow->activeSelf());
    engine::Text* typed = debug.pwdInput->textComponent.get();
    // Differs from the configured id in the case of one letter, so the comparison has to be
    // case-sensitive.
    debug.pwdInput->SetText("Secret-id");
    debug.bPwdOk->Press();
    EXPECT_EQ(typed->color, engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(debug.pwdPopup->activeSelf());
    debug.pwdInput->SetText("secret-id");
    // Editing the text clears the red mark at once, before OK is pressed again.
    EXPECT_EQ(typed->color, engine::Color(0, 0, 0, 1));
    debug.bPwdOk->Press();
    EXPECT_TRUE(data().GetDebugWindowOpened());
    EXPECT_FALSE(debug.pwdPopup->activeSelf());
    EXPECT_TRUE(debug.cheatsWindow->activeSelf());

    debug.bClose->Press();
    EXPECT_FALSE(debug.gameObject().activeSelf());
    // The unlock is kept in stored data and survives the restart, so the rebuilt window goes
    // straight to the cheats. The old window references are not used past this point.
    RestartEngine();
    SettingsDebugWindow& again = Debug(Window());
    EXPECT_FALSE(again.pwdPopup->activeSelf());
    EXPECT_TRUE(again.cheatsWindow->activeSelf());
}

TEST_F(SettingsWindowTests, AnUnsetGameIdNeverUnlocks) {
    // The typed text and the configured id are both empty and therefore equal, yet this must not
    // unlock: an unset id means there is no password.
    config->gameQvId = "";
    SettingsDebugWindow& debug = Debug(Window());
    debug.pwdInput->SetText("");
    debug.bPwdOk->Press();
    EXPECT_FALSE(data().GetDebugWindowOpened());
    EXPECT_TRUE(debug.pwdPopup->activeSelf());
}

TEST_F(SettingsWindowTests, PasswordsMatchOnlyWhenEqualAndSet) {
    using D = SettingsDebugWindow;
    EXPECT_TRUE(D::PasswordMatches("abc", "abc"));
    EXPECT_FALSE(D::PasswordMatches("", ""));
    EXPECT_FALSE(D::PasswordMatches("abc", ""));
    EXPECT_FALSE(D::PasswordMatches("", "abc"));
    // The lengths must agree as well as the characters, so a prefix fails in either direction.
    EXPECT_FALSE(D::PasswordMatches("abcd", "abc"));
    EXPECT_FALSE(D::PasswordMatches("abc", "abcd"));
    EXPECT_FALSE(D::PasswordMatches("abd", "abc"));
    // The length of 3 keeps the zero byte in the string. A comparison that stopped at the first
    // zero would see "ab" on both sides and accept it.
    EXPECT_FALSE(D::PasswordMatches(std::string("ab\0", 3), "ab"));
}

TEST_F(SettingsWindowTests, TheTimeScaleCheatTakesOnlyFiniteNonNegativeNumbers) {
    SettingsWindow& window = Window();
    // Storing the unlock flag first makes the debug window open on the cheat list without the
    // password.
    data().SetDebugWindowOpened(true);
    SettingsDebugWindow& debug = Debug(window);
    // The page opens with the current scale, 1, and the accepted value both takes effect and
    // closes the page.
    EXPECT_EQ(RunCheat(debug, "Change Timescale", "0.5"), "1");
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(debug.customInputWindow->activeSelf());
    // A comma is not a decimal point, so "1,5" is refused as a whole instead of being read as 1.
    // "1e40" is well formed but beyond the float maximum of about 3.4e38.
    for (const char* refused : {"abc", "-1", "inf", "nan", "1,5", "", "1e40"}) {
        SCOPED_TRACE(refused);
        RunCheat(debug, "Change Timescale", refused);
        EXPECT_EQ(engine::Time::timeScale(), 0.5f);
        EXPECT_TRUE(debug.customInputWindow->activeSelf());  // the page stays open
        // Closes the page left open by the refusal, so the next round starts from the cheat list.
        debug.bInputCancel->Press();
    }
    // Zero is allowed and pauses scaled time. The offered "0.5" shows that the refused entries
    // changed nothing.
    EXPECT_EQ(RunCheat(debug, "Change Timescale", "0"), "0.5");
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(SettingsWindowTests, TheInterstitialDelayCheatOverridesTheInterval) {
    SettingsWindow& window = Window();
    data().SetDebugWindowOpened(true);
    SettingsDebugWindow& debug = Debug(window);
    // With no override yet, the page offers the configured interval of 20. The second run offers
    // 45, so an override takes precedence over the configuration once it is set.
    EXPECT_EQ(RunCheat(debug, "Change Interstitial Delay", "45"), "20");
    EXPECT_EQ(QVManager::instance->adsManager()->delayInterstitialOverride, 45.f);
    EXPECT_EQ(RunCheat(debug, "Change Interstitial Delay", "2.5"), "45");
    EXPECT_EQ(QVManager::instance->adsManager()->delayInterstitialOverride, 2.5f);
}

TEST_F(SettingsWindowTests, ChoosingASampleClearsEverythingStoresItAndQuits) {
    SettingsWindow& window = Window();
    data().SetDebugWindowOpened(true);
    // Stored so that there is something besides the sample and the unlock flag to see cleared.
    data().SetLanguage("FR");
    SettingsDebugWindow& debug = Debug(window);
    ASSERT_TRUE(debug.bChooseAB->interactable);
    debug.bChooseAB->Press();
    EXPECT_TRUE(debug.abInputWindow->activeSelf());
    // The list is "control" plus the configured samples, so one sample gives two options and index
    // 0 is the control group.
    ASSERT_EQ(debug.abDropdown->options.size(), 2u);
    EXPECT_EQ(debug.abDropdown->options[0].text, "control");
    EXPECT_EQ(debug.abDropdown->options[1].text, "gadsme");
    debug.abDropdown->SetValue(0);
    debug.bAbOk->Press();
    // The sample survives while the language and the unlock flag are gone, so the clearing has to
    // come before the sample is stored.
    EXPECT_EQ(data().GetPlayerSample(), "1-control");
    EXPECT_FALSE(data().HasLanguage());
    EXPECT_FALSE(data().GetDebugWindowOpened());
    // Quitting is a request held as a flag. The test process runs on, and the fixture resets the
    // flag afterwards.
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(SettingsWindowTests, WithoutSamplesTheABButtonIsOff) {
    config->ABSamples.clear();
    SettingsWindow& window = Window();
    data().SetDebugWindowOpened(true);
    SettingsDebugWindow& debug = Debug(window);
    EXPECT_FALSE(debug.bChooseAB->interactable);
    // Press() respects the disabled state, so the sample page must stay closed.
    debug.bChooseAB->Press();
    EXPECT_FALSE(debug.abInputWindow->activeSelf());
}

TEST_F(SettingsWindowTests, GamesAddCheatsAfterTheBuiltInOnes) {
    SettingsWindow& window = Window();
    data().SetDebugWindowOpened(true);
    SettingsDebugWindow& debug = Debug(window);
    int taps = 0;
    std::string entered;
    // The Add functions are static and find the debug window themselves, so they are called after
    // Window() has built it. The lambdas capture locals of this test by reference, which must
    // outlive the presses below.
    engine::Button* direct = SettingsDebugWindow::AddDirectCustomDebug("Tap me", [&] { ++taps; });
    // The action may be left out; the button is still created, and pressing it does nothing.
    engine::Button* none = SettingsDebugWindow::AddDirectCustomDebug("Nothing");
    engine::Button* input = SettingsDebugWindow::AddInputCustomDebug(
        "Name", [&](const std::string& text) { entered = text; }, [] { return std::string("old"); });
    ASSERT_TRUE(direct && none && input);
    const engine::Transform& content = *window.debugWindow->cheatsContent;
    // Two fixed, two built-in and three added buttons make 7, so the first added one has index 4.
    // A new built-in cheat would shift both numbers.
    ASSERT_EQ(content.childCount(), 7);  // two fixed buttons, two built-in cheats, then these
    EXPECT_EQ(&content.GetChild(4)->gameObject(), &direct->gameObject());
    direct->Press();
    none->Press();
    EXPECT_EQ(taps, 1);
    // The third argument supplies the text offered on opening, here "old", and the second receives
    // what was typed when OK is pressed.
    EXPECT_EQ(RunCheat(debug, "Name", "new"), "old");
    EXPECT_EQ(entered, "new");
    EXPECT_FALSE(debug.customInputWindow->activeSelf());
}

TEST_F(SettingsWindowTests, TheMediationDebuggerButtonOpensTheClientsDebugger) {
    SettingsWindow& window = Window();
    data().SetDebugWindowOpened(true);
    SettingsDebugWindow& debug = Debug(window);
    debug.bMaxDebugger->Press();
    // The scripted client counts its calls, so this shows that one press makes one request and
    // that no real debugger is needed.
    EXPECT_EQ(vendors.ads().calls().Count("ShowMediationDebugger"), 1u);
}

TEST_F(SettingsWindowTests, NumbersReadAsTheyAreWritten) {
    using D = SettingsDebugWindow;
    // The comparison is exact, so FormatNumber has to write enough digits for a value such as
    // 1234.5678f to read back as the same float.
    for (float v : {0.f, 0.5f, 20.f, 45.f, 0.1f, 1234.5678f})
        EXPECT_EQ(D::ParseNumber(D::FormatNumber(v)), v);
    EXPECT_EQ(D::ParseNumber("+2"), 2.f);
    // An empty optional means the text is not a number, which keeps it apart from a real 0. A
    // leading plus sign is accepted, but not with a blank after it, and hexadecimal text is
    // refused instead of being read as 0 or 16.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {" 45", 45.f},          {"45 ", 45.f},
        {"\t2.5\r\n", 2.5f},    {"  +3  ", 3.f},  // blanks around are trimmed
        {"4 5", std::nullopt},  {"   ", std::nullopt},
        {"", std::nullopt},  // inside, or nothing else: no number
        {"0x10", std::nullopt}, {"+ 2", std::nullopt},
        {"inf", std::nullopt}};
    for (const auto& [text, number] : cases) EXPECT_EQ(D::ParseNumber(text), number) << "'" << text << "'";
}

}  // namespace
}  // namespace nexari::testing
