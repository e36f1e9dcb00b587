#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "game/core/Game.h"
#include "game/map/Map.h"
#include "game/map/Step.h"
#include "game/robots/Enemy.h"
#include "tests/support/GameTestContext.h"

namespace game::testing {
namespace {

// A level from the home screen to the win and the lose screens, through the screens' buttons.
class LevelRoadTests : public GameTestContext {
protected:
    // Clears the current station the moment its robots start the chase, until the level ends.
    void PlayToTheEnd() {
        StepUntil(60 * 60, [&] {
            if (state() != Game::States::Playing) return true;
            if (Step* step = map()->currentStep()) {
                std::vector<engine::Ref<Enemy>> robots = step->enemies;
                for (const engine::Ref<Enemy>& robot : robots) {
                    Enemy* enemy = robot.get();
                    if (enemy && enemy->activated && enemy->isEnemy) enemy->StateOff();
                }
            }
            return false;
        });
    }
};

TEST_F(LevelRoadTests, HomeToWinAndOnToTheNextMap) {
    StartGame();
    ASSERT_EQ(state(), Game::States::Home);
    EXPECT_EQ(map()->gameObject().name, "Map0(Clone)");
    ASSERT_TRUE(Tap("Canvas/Home/bPlay"));
    ASSERT_TRUE(StepUntilState(Game::States::Playing, 60));
    EXPECT_FALSE(WidgetActive("Canvas/Home/bPlay"));
    EXPECT_TRUE(WidgetActive("Canvas/Game"));

    PlayToTheEnd();
    ASSERT_EQ(state(), Game::States::Win);
    EXPECT_EQ(data()->GetLevel(), 2);
    EXPECT_TRUE(WidgetActive("Canvas/Win"));

    StepSeconds(3);  // the win screen's buttons come up
    const char* next = WidgetActive("Canvas/Win/bNext") ? "Canvas/Win/bNext" : "Canvas/Win/bNoThx";
    ASSERT_TRUE(Tap(next));
    ASSERT_TRUE(StepUntilState(Game::States::Home, 60));
    StepFrames(1);
    EXPECT_EQ(map()->gameObject().name, "Map1(Clone)") << "the next level's map";
    EXPECT_EQ(engine::FindObjectsOfType<Map>().size(), 1u);
}

TEST_F(LevelRoadTests, HomeToLoseAndRetryOnTheSameMap) {
    StartGame();
    ASSERT_TRUE(Tap("Canvas/Home/bPlay"));
    ASSERT_TRUE(StepUntilState(Game::States::Playing, 60));
    ASSERT_TRUE(StepUntilState(Game::States::Lose, 60 * 30))
        << "the first station's robot reaches the avatar";
    EXPECT_TRUE(WidgetActive("Canvas/Lose"));
    EXPECT_EQ(data()->GetLevel(), 1);

    StepFrames(2);  // the screen's first frame wires its buttons
    ASSERT_TRUE(Tap("Canvas/Lose/bRetry"));
    ASSERT_TRUE(StepUntilState(Game::States::Home, 60));
    StepFrames(1);
    EXPECT_EQ(map()->gameObject().name, "Map0(Clone)") << "a lost level is replayed";
    EXPECT_EQ(map()->actualStep(), -1);
}

TEST_F(LevelRoadTests, TheCatalogueCoversEveryMapFaceAndIcon) {
    StartGame();
    ResourcesManager& catalogue = *resources();
    EXPECT_EQ(catalogue.faces.size(), 6u) << "one face per robot state";
    EXPECT_EQ(catalogue.colors.size(), 6u);
    EXPECT_EQ(catalogue.newPowersIcon.size(), 14u) << "Power to Bonus";
    EXPECT_EQ(catalogue.bonusIcon.size(), 9u);
    for (const auto& face : catalogue.faces) EXPECT_NE(face, nullptr);
    for (const auto& icon : catalogue.newPowersIcon) EXPECT_TRUE(icon);
    for (const auto& icon : catalogue.bonusIcon) EXPECT_TRUE(icon);
    EXPECT_FALSE(catalogue.Skin.empty());
    // The sizes are recounted as the editor tooling does: the templates numbered from 0 (in any
    // subfolder) up to the first missing number; a file outside that run would never be played.
    const auto recount = [](const std::string& folder, const std::string& stem) {
        std::string error;
        std::set<std::string> names;
        for (const std::string& file : engine::Resources::List(folder, {".json"}, error))
            names.insert(std::filesystem::path(file).filename().string());
        EXPECT_TRUE(error.empty()) << error;
        int n = 0;
        while (names.count(stem + std::to_string(n))) ++n;
        EXPECT_EQ(static_cast<size_t>(n), names.size()) << folder << " holds templates past the numbered run";
        return n;
    };
    EXPECT_EQ(catalogue.numberMaps, recount("Maps", "Map"));
    EXPECT_EQ(catalogue.numberMapsBoss, recount("MapsBoss", "MapBoss"));
    EXPECT_LT(catalogue.ignoreFirstMapRandom, catalogue.numberMaps);
    // One icon per boss map, and the one shown once every boss map has been beaten.
    std::string error;
    for (int i = 0; i < catalogue.numberMapsBoss; ++i) {
        const std::string icon = "BossIcons/BossIcon" + std::to_string(i);
        EXPECT_NE(engine::Resources::TryLoad<engine::Sprite>(icon, error), nullptr) << error;
    }
    EXPECT_NE(engine::Resources::TryLoad<engine::Sprite>("BossIcons/BossIconRandom", error), nullptr)
        << error;
    EXPECT_EQ(engine::Resources::List("BossIcons", {".png"}, error).size(),
              static_cast<size_t>(catalogue.numberMapsBoss) + 1)
        << "an icon without its boss map";
}

}  // namespace
}  // namespace game::testing
