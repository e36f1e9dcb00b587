/*
 * Writes small language tables to a temporary folder and checks how the hub picks a language code,
 * looks up texts and keeps labels translated. Tests prepare files, device language and stored code
 * first, then call Hub(), which points the resource root at the folder and builds the managers
 * over it. The chosen code lives in the data store and survives a restart, so a later run starts
 * from it rather than from the device language.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "app/TypeRegistrations.h"
#include "engine/core/GameObject.h"
#include "engine/data/SystemLanguage.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "nexari/I18n/I18nElement.h"
#include "nexari/I18n/I18nManager.h"
#include "nexari/I18n/I18nResourcesManager.h"
#include "nexari/abstracts/ADataManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

namespace fs = std::filesystem;

// A hub with the language managers over a resource folder written by each test.
class I18nTests : public FrameworkTestContext {
protected:
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing files.
    I18nTests() : root(fs::temp_directory_path() / ("tvr-i18n-" + std::to_string(::getpid()))) {
        for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
        // Has to follow the registrations, which fill this list; the small hub built here would
        // otherwise be reported for the managers it lacks.
        QVManager::ExpectedManagers().clear();
        fs::remove_all(root);
        // EMPTY and NULL have no text to show, BOTH is also in the French base table, and
        // BASE_ONLY is in that base table alone, so each lookup rule has its own key.
        Write("I18n/EN.json", R"({"PLAY": "Play", "EMPTY": "", "NULL": null, "BOTH": "en table"})");
        Write("I18n/FR.json", R"({"PLAY": "Jouer", "BOTH": "table fr", "EMPTY": ""})");
        Write("I18nBase/FR.json", R"({"BOTH": "base fr", "BASE_ONLY": "de la base"})");
        Write("I18nBase/DE.json", R"({"PLAY": "Spielen"})");  // no DE table: never loaded
        DeviceLanguage::SetOverride(SystemLanguage::French);
    }
    // The language override and the resource root are static settings that would reach the next
    // test.
    ~I18nTests() override {
        DeviceLanguage::SetOverride(std::nullopt);
        engine::Resources::SetRoot("");
        fs::remove_all(root);
    }

    // An output stream does not create folders, so the parents are made first. The temporary
    // stream closes at the end of the statement, so the file is complete on return; an existing
    // file is replaced.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    // Call it once per run: a second hub in the same run destroys itself, CreateHub then returns
    // null and the dereference below fails. NextRunHub restarts the engine first for that reason.
    I18nManager& Hub() {
        engine::Resources::SetRoot(root.string());
        QVManager* hub = CreateHub([](engine::GameObject& h) {
            // The link between the two managers is set while the hub is being built, so it is in
            // place when they start.
            auto* tables = h.AddComponent<I18nResourcesManager>();
            h.AddComponent<I18nManager>()->i18NResourcesManager = tables;
        });
        return *hub->i18nManager();
    }
    I18nManager& NextRunHub() {
        RestartEngine();
        return Hub();
    }

    // The key is written into the text before the element is added, because the element takes its
    // key from there and replaces it with the translation at once.
    engine::Text* Label(const std::string& key) {
        engine::GameObject* o = engine::GameObject::Create("Label");
        auto* text = o->AddComponent<engine::Text>();
        text->text = key;
        o->AddComponent<I18nElement>();
        return text;
    }

    // The code kept in the store, which can differ from the one GetLanguage reports: with AF
    // stored and no AF table, GetLanguage gives EN.
    std::string Stored() { return QVManager::instance->dataManager()->GetLanguage(); }

    fs::path root;
};

TEST_F(I18nTests, FirstRunMapsTheSystemLanguageAndLaterRunsKeepTheStoredCode) {
    // Only EN and FR have a table in this folder, yet codes such as RU and ZH are expected in the
    // store, so the mapping does not depend on the tables found.
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::French, "FR"},        {SystemLanguage::Ukrainian, "RU"},
        {SystemLanguage::Belarusian, "RU"},    {SystemLanguage::Hindi, "EN"},
        {SystemLanguage::Unknown, "EN"},       {SystemLanguage::Hebrew, "IW"},
        {SystemLanguage::Indonesian, "IN"},    {SystemLanguage::Catalan, "ES"},
        {SystemLanguage::Basque, "ES"},        {SystemLanguage::ChineseTraditional, "ZH"},
        {SystemLanguage::SerboCroatian, "SH"},
    };
    for (const auto& [language, code] : cases) {
        SCOPED_TRACE(code);
        // Without this the code stored by the previous row would be kept and the device language
        // not looked at.
        store->DeleteAll();
        DeviceLanguage::SetOverride(language);
        NextRunHub();
        EXPECT_EQ(Stored(), code);
        // The device now reports another language; a stored RU, for instance, must still be RU
        // after the restart.
        DeviceLanguage::SetOverride(SystemLanguage::German);
        NextRunHub();
        EXPECT_EQ(Stored(), code);
    }
}

TEST_F(I18nTests, LocaleNamesGiveTheirLanguage) {
    // The language part is enough on its own ("en"), encoding and modifier are ignored, and the
    // region matters for Chinese: TW gives the traditional form, CN the simplified one.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"pt_BR.UTF-8@euro", SystemLanguage::Portuguese},
        {"en", SystemLanguage::English},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"nb_NO", SystemLanguage::Norwegian},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(DeviceLanguage::FromLocale(locale), language) << locale;
}

TEST_F(I18nTests, TranslationsComeFromTheStoredLanguageCompletedByItsBaseTable) {
    I18nManager& i18n = Hub();
    ASSERT_EQ(Stored(), "FR");
    EXPECT_EQ(i18n.GetString("PLAY"), "Jouer");
    EXPECT_EQ(i18n.GetString("BASE_ONLY"), "de la base");
    EXPECT_EQ(i18n.GetString("BOTH"), "table fr");  // the language table wins
    EXPECT_EQ(i18n.GetString("EMPTY"), "EMPTY");    // an empty text shows the key, silently
    EXPECT_EQ(i18n.i18NResourcesManager->i18ns.count("DE"), 0u);
    // The NULL key is in the English table alone. A JSON null behaves like an empty text and,
    // unlike the number in the YY table below, does not make the table unreadable.
    i18n.SetLanguage("EN");
    EXPECT_EQ(i18n.GetString("NULL"), "NULL");
}

TEST_F(I18nTests, AMissingKeyReturnsTheKeyAndNamesTheStoredCode) {
    I18nManager& i18n = Hub();
    log.ExpectError("[QVManager.i18nManager] Couldn't find the FR translation for \"NOPE\"");
    EXPECT_EQ(i18n.GetString("NOPE"), "NOPE");
}

TEST_F(I18nTests, AStoredCodeWithoutATableShowsTheKeysSilentlyAndKeepsTheCode) {
    // Written to the store before the hub exists, under the key the data manager itself uses, so
    // it looks like a code left by an earlier run.
    store->SetString(ADataManager::GetKey(QVDataManager::LANGUAGE), "AF");
    I18nManager& i18n = Hub();
    EXPECT_EQ(i18n.GetString("PLAY"), "PLAY") << "no other language's table stands in";
    EXPECT_EQ(i18n.GetString("NOPE"), "NOPE");  // no error line for a missing key either
    // The language reported falls back to EN while lookups do not: PLAY gave the key above, not
    // the English "Play".
    EXPECT_EQ(i18n.GetLanguage(), "EN");
    EXPECT_EQ(Stored(), "AF");
}

TEST_F(I18nTests, TablesThatDoNotReadAreSkippedWithAnErrorAndTheOthersLoad) {
    // Three ways to fail: text that is not JSON, an object whose value is a number, and an array
    // where an object is needed.
    Write("I18n/XX.json", "{not json");
    Write("I18n/YY.json", R"({"PLAY": 3})");
    Write("I18nBase/EN.json", "[1, 2]");
    log.ExpectError("language table I18n/XX skipped");
    log.ExpectError("language table I18n/YY skipped");
    log.ExpectError("base table I18nBase/EN skipped");
    I18nManager& i18n = Hub();
    const auto& tables = i18n.i18NResourcesManager->i18ns;
    // The unreadable English base table does not take the English language table down with it, so
    // EN and FR both remain.
    EXPECT_EQ(tables.size(), 2u);
    EXPECT_TRUE(tables.count("EN") && tables.count("FR"));
    EXPECT_EQ(i18n.GetString("PLAY"), "Jouer");
}

TEST_F(I18nTests, LabelsFollowEveryLanguageChangeUntilDestroyed) {
    I18nManager& i18n = Hub();
    int changes = 0;
    // Counts change notices. Creating the two labels translates them without a notice, so the two
    // SetLanguage calls below give exactly 2.
    i18n.onChange.AddListener([&] { ++changes; });
    engine::Text* play = Label("PLAY");
    engine::Text* both = Label("BOTH");
    EXPECT_EQ(play->text, "Jouer");
    EXPECT_EQ(both->text, "table fr");
    i18n.SetLanguage("EN");
    EXPECT_EQ(play->text, "Play");
    EXPECT_EQ(both->text, "en table");
    i18n.SetLanguage("EN");  // the same code still re-translates and notifies
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(i18n.elementCount(), 2u);
    engine::Destroy(&play->gameObject());
    // The destroyed label leaves the list once the frame has run. From here on its pointer must
    // not be read, so the last check uses the other label.
    StepFrames(1);
    EXPECT_EQ(i18n.elementCount(), 1u);
    i18n.SetLanguage("FR");
    EXPECT_EQ(both->text, "table fr");
}

TEST_F(I18nTests, AnElementWithoutALabelIsReportedAndNotRegistered) {
    I18nManager& i18n = Hub();
    log.ExpectError("Text component not found for translation");
    // The object has no Text, so there is nothing to read a key from or write a translation to.
    engine::GameObject::Create("Bare")->AddComponent<I18nElement>();
    EXPECT_EQ(i18n.elementCount(), 0u);
}

}  // namespace
}  // namespace nexari::testing
