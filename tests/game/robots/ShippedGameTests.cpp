#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/map/Map.h"
#include "game/robots/Enemy.h"
#include "tests/support/GameTestContext.h"

namespace game::testing {
namespace {

class ShippedGameTests : public GameTestContext {};

// The shipped scene and first map, played through the home screen's button: the robots walk
// at the avatar for ten seconds without a single error line (the fixture fails on one).
TEST_F(ShippedGameTests, RobotsWalkTheFirstMapForSixHundredFramesWithoutAnError) {
    ASSERT_NE(StartGame(), nullptr);
    ASSERT_TRUE(Tap("Canvas/Home/bPlay"));
    ASSERT_TRUE(StepUntilState(Game::States::Playing, 120));
    std::vector<std::pair<engine::Ref<Enemy>, engine::Vector3>> start;
    for (Enemy* e : map()->GetComponentsInChildren<Enemy>()) start.emplace_back(e, e->transform().position());
    ASSERT_FALSE(start.empty());
    float walked = 0;
    for (int frame = 0; frame < 600 && map(); ++frame) {
        StepFrames(1);
        for (auto& [robot, from] : start)
            if (robot && state() == Game::States::Playing)
                walked = std::max(walked, glm::distance(robot->transform().position(), from));
    }
    EXPECT_GT(walked, 3.f) << "some robot walked toward the avatar";
}

}  // namespace
}  // namespace game::testing
