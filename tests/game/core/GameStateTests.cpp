/*
 * Drives the Game state machine through a scene built in code and checks what entering each state
 * does to the map, the screens, the saved progress and the hub's open game. Build makes the hub
 * and the Game root, and the first frame then takes the game from None to Home and loads a map, so
 * stored levels and map files must be in place before that frame. From there the tests move it
 * with SetState, Win and Lose. Order is checked through two journals: the fixture's, with one line
 * per state change, and the static ScreenJournal, filled by the probe screens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/vendor/ScriptedVendorClients.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/ResourcesManager.h"
#include "game/map/Map.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "game/screens/MenuGame.h"
#include "game/screens/MenuHome.h"
#include "game/screens/MenuLose.h"
#include "game/screens/MenuWin.h"
#include "nexari/QVDataManager.h"
#include "nexari/RatePopup/QVRatePopup.h"
#include "tests/game/core/CoreTestSupport.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace game::testing {
namespace {

// Screens that write each Display and Hide into a journal, with what the game shows at that moment.
struct ScreenJournal {
    // The journal is static because the probe screens are created by AddComponent and get no
    // pointer to the test. It outlives a test, so its user clears it first.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // Empty until a test sets it; Note then records the bare label.
    static std::function<std::string()>& Snapshot() {
        static std::function<std::string()> snapshot;
        return snapshot;
    }
    static void Note(const std::string& what) { Lines().push_back(what + (Snapshot() ? Snapshot()() : "")); }
};
// Builds a screen that logs and then forwards to the real one. Logging comes before the base call,
// so the snapshot shows the game as it stood when the state's steps reached the screen. Only
// Display takes a snapshot; Hide writes a fixed string, which lets the test compare the hides of
// every state with one list. Label must be a string literal, as it is joined to the text by
// literal concatenation.
#define TVR_PROBE_SCREEN(Probe, Menu, Label)                                                    \
    class Probe : public Menu {                                                                 \
    public:                                                                                     \
        static void Describe(engine::TypeInfo<Probe>& type) { type.Name(#Probe).Base<Menu>(); } \
        void Display() override {                                                               \
            ScreenJournal::Note("Display " Label);                                              \
            Menu::Display();                                                                    \
        }                                                                                       \
        void Hide() override {                                                                  \
            ScreenJournal::Lines().push_back("Hide " Label);                                    \
            Menu::Hide();                                                                       \
        }                                                                                       \
    };
TVR_PROBE_SCREEN(ProbeHome, MenuHome, "Home")
TVR_PROBE_SCREEN(ProbeGame, MenuGame, "Game")
TVR_PROBE_SCREEN(ProbeLose, MenuLose, "Lose")
TVR_PROBE_SCREEN(ProbeWin, MenuWin, "Win")
#undef TVR_PROBE_SCREEN

// The state machine on a scene built in code: a hub with the core managers, then a "Game"
// root with the five singletons and a rate popup, over a catalogue of three bare maps.
class GameStateTests : public nexari::testing::FrameworkTestContext {
protected:
    GameStateTests() : files("game-state") {
        RegisterAllTypes();
        nexari::QVManager::ExpectedManagers().clear();
        // Three maps and one boss map match numberMaps and numberMapsBoss in Build; change them
        // together.
        for (int i = 0; i < 3; ++i) files.WriteMap("Maps/Map" + std::to_string(i), "Map" + std::to_string(i));
        files.WriteMap("MapsBoss/MapBoss0", "MapBoss0");
        QVBehaviour::ClearSceneReferences();
    }
    ~GameStateTests() override { QVBehaviour::ClearSceneReferences(); }

    Game* Build() {
        hub = CreateHub();
        engine::Instantiate("Game", [&](engine::GameObject& root) {
            g = root.AddComponent<Game>();
            data = root.AddComponent<DataManager>();
            resources = root.AddComponent<ResourcesManager>();
            resources->numberMaps = 3;
            resources->numberMapsBoss = 1;
            // One entry per list gives index 0 something to find, even where the entry is null.
            resources->faces.push_back(nullptr);
            resources->colors.push_back(engine::Color::White());
            resources->Skin.push_back(nullptr);
            root.AddComponent<Player>();
            root.AddComponent<Cam>();
            engine::GameObject* popupObject = engine::GameObject::Create("RatePopup", &root.transform());
            // The popup starts switched off, so a test can take its active flag as the sign that
            // it was offered.
            popupObject->SetActive(false);
            g->ratePopup = engine::Ref<nexari::QVRatePopup>(popupObject->AddComponent<nexari::QVRatePopup>());
        });
        // Added before any frame is stepped, so the journal also catches the first change, from
        // None to Home.
        g->onStateChange().AddListener(
            [this](Game::States s) { journal.push_back(std::string(StateName(s)) + " map=" + MapName()); });
        return g;
    }
    // A loaded map carries the root name of its template plus "(Clone)". Without a Game or a map
    // the result is "none", so this can be called at any time.
    std::string MapName() const {
        Map* map = g ? g->map() : nullptr;
        return map ? map->gameObject().name : "none";
    }

    TempResources files;
    engine::ScriptedVendorClients vendors;
    nexari::QVManager* hub = nullptr;
    Game* g = nullptr;
    DataManager* data = nullptr;
    ResourcesManager* resources = nullptr;
    std::vector<std::string> journal;
};

TEST_F(GameStateTests, FirstFrameEntersHomeWithTheStoredLevelsMap) {
    // Levels count from 1 and map files from 0, so level 2 loads Maps/Map1.
    store->SetInt("LEVEL1", 2);
    Build();
    EXPECT_EQ(g->state(), Game::States::None);
    StepFrames(1);
    EXPECT_EQ(g->state(), Game::States::Home);
    EXPECT_EQ(MapName(), "Map1(Clone)");
    EXPECT_EQ(&g->map()->transform().parent()->gameObject(), &g->gameObject()) << "maps live under the Game";
    EXPECT_EQ(journal, std::vector<std::string>{"Home map=none"}) << "listeners run before the state's steps";
    EXPECT_TRUE(log.Contains("map \"Maps/Map1\""));
}

TEST_F(GameStateTests, EachStateRunsItsStepsInOrder) {
    // RegisterAllTypes covers the types of the build only; the probes exist just here and are
    // registered by hand.
    engine::TypeRegistry::Register<ProbeHome>();
    engine::TypeRegistry::Register<ProbeGame>();
    engine::TypeRegistry::Register<ProbeLose>();
    engine::TypeRegistry::Register<ProbeWin>();
    std::vector<std::string>& lines = ScreenJournal::Lines();
    lines.clear();
    Build();
    // Set after Build, because the lambda dereferences data, hub and resources, which are null
    // until then. It reads them at each call, so every line shows the values of that moment.
    ScreenJournal::Snapshot() = [this] {
        return engine::Str(" level=", data->GetLevel(), " unlock=", data->GetLastUnlock(),
                           " open=", hub->HasGameStarted(), " map=", MapName(),
                           " last=", resources->mapLast() ? resources->mapLast()->path() : "none");
    };
    // The null pointer only carries the type: decltype strips the pointer and AddComponent builds
    // that probe. It is never dereferenced.
    auto screen = [&](auto* probe, const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name, &g->transform());
        return object->AddComponent<std::remove_pointer_t<decltype(probe)>>();
    };
    // The screens are wired before the first frame, since that frame already displays Home.
    g->menuHome = engine::Ref<MenuHome>(screen(static_cast<ProbeHome*>(nullptr), "Home"));
    g->menuGame = engine::Ref<MenuGame>(screen(static_cast<ProbeGame*>(nullptr), "GameScreen"));
    g->menuLose = engine::Ref<MenuLose>(screen(static_cast<ProbeLose*>(nullptr), "Lose"));
    g->menuWin = engine::Ref<MenuWin>(screen(static_cast<ProbeWin*>(nullptr), "Win"));
    g->onStateChange().AddListener(
        [&](Game::States s) { lines.push_back(std::string("event ") + StateName(s)); });
    const std::vector<std::string> hides = {"Hide Home", "Hide Game", "Hide Lose", "Hide Win"};
    // Each state leaves the same pattern: its event, the four hides in a fixed order, then one
    // display. The whole journal is compared and then cleared, so a call covers only the lines
    // since the previous one.
    auto expect = [&](std::vector<std::string> head, const std::string& display) {
        head.insert(head.end(), hides.begin(), hides.end());
        head.push_back(display);
        EXPECT_EQ(lines, head);
        lines.clear();
    };

    StepFrames(1);
    expect({"event Home"}, "Display Home level=1 unlock=0 open=0 map=none last=none");
    EXPECT_EQ(MapName(), "Map0(Clone)") << "the map comes after the home screen";
    g->SetState(Game::States::Playing);
    // open=1 shows that the hub's game is opened before the game screen is displayed; on a loss it
    // is likewise closed before the lose screen.
    expect({"event Playing"}, "Display Game level=1 unlock=0 open=1 map=Map0(Clone) last=Maps/Map0");
    g->SetState(Game::States::Lose);
    expect({"event Lose"}, "Display Lose level=1 unlock=0 open=0 map=Map0(Clone) last=Maps/Map0");
    // This way back to Playing repeats states checked above, so its lines are thrown away.
    g->SetState(Game::States::Home);
    lines.clear();
    g->SetState(Game::States::Playing);
    lines.clear();
    g->SetState(Game::States::Win);
    // Progress moves before the win screen shows: level 1 to 2, last unlock 0 to 1, and the
    // remembered map is forgotten. The won map itself is still loaded.
    expect({"event Win"}, "Display Win level=2 unlock=1 open=0 map=Map0(Clone) last=none");
}

TEST_F(GameStateTests, RepeatedStateRaisesNothingAndStartsOneGame) {
    Build();
    StepFrames(1);
    Map* home = g->map();
    g->SetState(Game::States::Home);
    EXPECT_EQ(g->map(), home) << "a second Home does not reload the map";
    g->SetState(Game::States::Playing);
    g->SetState(Game::States::Playing);
    // Four entries into a state, the first frame's included, leave two lines, because a repeated
    // state raises no event. The game count of 1 below shows that the second Playing opened no
    // further game.
    EXPECT_EQ(journal, (std::vector<std::string>{"Home map=none", "Playing map=Map0(Clone)"}));
    EXPECT_TRUE(hub->HasGameStarted());
    EXPECT_EQ(hub->dataManager()->GetPlayerGameCount(), 1);
}

TEST_F(GameStateTests, PlayingReachesOnlyTheCurrentMap) {
    Build();
    StepFrames(1);
    g->SetState(Game::States::Playing);
    // No frame is stepped from here on, so the old map and its replacement exist side by side.
    // That is the moment when a listener left on the old map could still react to Playing.
    const engine::Ref<Map> oldMap(g->map());
    g->SetState(Game::States::Home);  // the back button: the old map waits for its destruction
    Map* old = oldMap.get();
    ASSERT_NE(old, nullptr);
    ASSERT_NE(old, g->map());
    EXPECT_FALSE(old->gameObject().activeSelf()) << "switched off until it goes";
    const int oldStep = old->actualStep();
    g->SetState(Game::States::Playing);
    EXPECT_EQ(old->actualStep(), oldStep) << "the replaced map's listener stays quiet";
    EXPECT_EQ(g->map()->actualStep(), 0);
    EXPECT_EQ(g->state(), Game::States::Playing);
}

TEST_F(GameStateTests, WinAndLoseActOnlyWhilePlaying) {
    Build();
    StepFrames(1);
    // Each round returns through Home to Playing before entering the state under test, where Win
    // and Lose must change nothing. The lines after the loop show that Lose does act while
    // playing.
    for (Game::States from : {Game::States::Home, Game::States::Lose, Game::States::Win}) {
        SCOPED_TRACE(StateName(from));
        g->SetState(Game::States::Home);
        g->SetState(Game::States::Playing);
        g->SetState(from);
        g->Win();
        EXPECT_EQ(g->state(), from);
        g->Lose();
        EXPECT_EQ(g->state(), from);
    }
    g->SetState(Game::States::Home);
    g->SetState(Game::States::Playing);
    g->Lose();
    EXPECT_EQ(g->state(), Game::States::Lose);
}

TEST_F(GameStateTests, WinAdvancesTheProgressAndForgetsTheMapLossKeepsIt) {
    Build();
    StepFrames(1);
    g->SetState(Game::States::Playing);
    g->SetState(Game::States::Lose);
    EXPECT_FALSE(hub->HasGameStarted()) << "the lost game is reported";
    g->SetState(Game::States::Home);
    // The loss keeps the remembered map, so Home loads it again. After the win below nothing is
    // remembered and the stored level 2 picks Map1.
    EXPECT_EQ(MapName(), "Map0(Clone)") << "a lost level is replayed";
    EXPECT_EQ(data->GetLevel(), 1);

    g->SetState(Game::States::Playing);
    g->SetState(Game::States::Lose);
    g->SetState(Game::States::Win);  // the lose screen's skip: no game is running, progress still moves
    EXPECT_EQ(data->GetLevel(), 2);
    EXPECT_EQ(data->GetLastUnlock(), 1);
    EXPECT_EQ(resources->mapLast(), nullptr);
    g->SetState(Game::States::Home);
    // Destruction of the old map is deferred, so a frame has to pass before counting maps gives 1.
    StepFrames(1);
    EXPECT_EQ(MapName(), "Map1(Clone)");
    EXPECT_EQ(engine::FindObjectsOfType<Map>().size(), 1u) << "the old map is gone";
}

TEST_F(GameStateTests, ABossWinPendingAtHomeIsDropped) {
    Build();
    StepFrames(1);
    g->SetState(Game::States::Playing);
    // The call is due at 3 s. The game is lost at 1 s and a new one runs for 3 s more, up to 4 s,
    // so a Win that survived the trip through Home would land in the new game.
    g->Invoke("Win", 3.f);
    StepSeconds(1);
    g->SetState(Game::States::Lose);
    g->SetState(Game::States::Home);
    g->SetState(Game::States::Playing);
    StepSeconds(3);
    EXPECT_EQ(g->state(), Game::States::Playing);
    g->Invoke("Win", 3.f);
    StepSeconds(3.1);
    EXPECT_EQ(g->state(), Game::States::Win) << "a boss's Win while playing still lands";
}

TEST_F(GameStateTests, RatePopupIsOfferedOnHomeAboveLevelFive) {
    // The two levels sit on either side of the threshold: 5 must not show the popup, 6 must.
    for (int level : {5, 6}) {
        SCOPED_TRACE(level);
        store->DeleteAll();
        store->SetInt("LEVEL1", level);
        // The second round needs a world without the first round's objects. LEVEL1 is written
        // before the restart, so the test relies on the store outliving it.
        if (level == 6) RestartEngine();
        // The pointer still names the first round's Game; it and the static references are dropped
        // before Build makes a new one.
        g = nullptr;
        QVBehaviour::ClearSceneReferences();
        Build();
        StepFrames(1);
        EXPECT_EQ(g->ratePopup->gameObject().activeSelf(), level == 6);
    }
}

TEST_F(GameStateTests, PlayersOutsideTheAdSampleNeverTouchTheInGameAdClicks) {
    Build();
    StepFrames(1);
    g->SetState(Game::States::Playing);
    g->SetState(Game::States::Lose);
    EXPECT_EQ(vendors.inGameAds().calls().Count("SetClicksEnabled"), 0u);
}

TEST_F(GameStateTests, MapTemplateWithoutAMapFallsBackToTheFirstMap) {
    // Overwrites the template written by the constructor. Level 2 asks for this file, and the
    // fallback must leave a single Map in the scene, with nothing left from the failed attempt.
    files.Write("Maps/Map1.json", R"({"name": "NotAMap"})");
    store->SetInt("LEVEL1", 2);
    Build();
    log.ExpectError("\"Maps/Map1\" has no Map component");
    StepFrames(1);
    EXPECT_EQ(MapName(), "Map0(Clone)");
    EXPECT_EQ(engine::FindObjectsOfType<Map>().size(), 1u);
}

TEST_F(GameStateTests, AMapWithoutStationsIsWonAtOnceAndLeavesNoGameOpen) {
    files.Write("Maps/Map0.json", R"({"name": "Empty", "components": [{"type": "Map"}]})");
    Build();
    StepFrames(1);
    // With no station to play, the win comes inside this very call: no frame is stepped before the
    // state is checked. The outer change to Playing must therefore notice that it was overtaken
    // and stop, or it would open a game after the win had closed it.
    g->SetState(Game::States::Playing);
    EXPECT_EQ(g->state(), Game::States::Win);
    EXPECT_FALSE(hub->HasGameStarted()) << "the superseded Playing steps do not run after the win";
    EXPECT_EQ(data->GetLevel(), 2);
}

TEST_F(GameStateTests, MissingSingletonsAreNamedOnTheFirstFrame) {
    hub = CreateHub();
    engine::Instantiate("Game", [&](engine::GameObject& root) {
        g = root.AddComponent<Game>();
        root.AddComponent<DataManager>();
    });
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "silent at creation";
    // The errors are announced before the frame that raises them. Home is still entered, only
    // without a map.
    log.ExpectError("no ResourcesManager");
    log.ExpectError("no Player");
    log.ExpectError("no Cam");
    StepFrames(1);
    EXPECT_EQ(g->state(), Game::States::Home);
    EXPECT_EQ(g->map(), nullptr);
    log.ExpectError("no map to play");
    // Playing is refused and the state stays Home, so no later step has to cope with a missing
    // map.
    g->SetState(Game::States::Playing);
    EXPECT_EQ(g->state(), Game::States::Home) << "never playing without a map";
}

}  // namespace
}  // namespace game::testing
