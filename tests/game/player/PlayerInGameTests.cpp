/*
 * Runs the player inside a started game and checks what depends on the rest of it: the skin and
 * camera at the start, a bonus counted across game states, and remote presses aimed at a robot.
 * Each test starts the game itself, looks the player up in the scene and drives it with state
 * changes, frame steps and RemoveEvent::onPressButton. After a state change or a turn of the
 * avatar, at least one frame must pass before the result is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/map/Step.h"
#include "game/player/Cam.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/player/RemoveEvent.h"
#include "game/robots/Enemy.h"
#include "game/screens/MenuGame.h"
#include "tests/support/GameTestContext.h"

namespace game::testing {
namespace {

using B = TypeRemoteButton;
using S = Game::States;

// The shipped scene: the Player and Cam templates under the Game root, the first map.
class PlayerInGameTests : public GameTestContext {
protected:
    Player* player() const { return engine::FindObjectOfType<Player>(); }
    // Turning the avatar also moves the start of the aim line, so an angle computed once would
    // miss the point; each of the eight passes aims again from the new start and shrinks the
    // error. The direction goes into the parent's space because the angles set are local. For
    // example, d = (1, 0, 0) gives pitch 0 and yaw 90. The closing frame lets the player pick its
    // target along the new line.
    void AimAt(const engine::Vector3& point) {
        engine::Transform& avatar = player()->character->transform();
        for (int i = 0; i < 8; ++i) {
            engine::Vector3 d = glm::normalize(point - player()->aimStartPos()->position());
            if (engine::Transform* parent = avatar.parent()) d = parent->InverseTransformDirection(d);
            avatar.SetLocalEulerAngles(
                {-std::asin(d.y) * engine::kRad2Deg, std::atan2(d.x, d.z) * engine::kRad2Deg, 0});
        }
        StepFrames(1);
    }
};

TEST_F(PlayerInGameTests, TheSceneWearsTheFirstSkinAndHandsItsCameraToCam) {
    StartGame(2);
    Player* p = player();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->character);
    EXPECT_EQ(p->character->gameObject().name, resources()->Skin.front()->name() + "(Clone)");
    Cam* holder = engine::FindObjectOfType<Cam>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->qvCamera);
    EXPECT_TRUE(holder->qvCamera->transform().IsChildOf(p->character->transform()));
    // The map's charges are on the remote.
    EXPECT_EQ(p->character->tPowerLimit->text,
              std::to_string(map()->powerLimit) + "/" + std::to_string(map()->powerLimit));
}

TEST_F(PlayerInGameTests, ABonusLastsTwoGames) {
    StartGame(2);
    Player* p = player();
    MenuGame* menu = game()->menuGame.get();
    ASSERT_TRUE(menu && menu->bonusButton);
    p->bonusActivation = 2;
    p->ActivateBonus(Bonus::Cat);
    EXPECT_TRUE(menu->bonusButton->activeSelf());
    EXPECT_TRUE(p->character->iBonus->gameObject().activeSelf());
    struct Row {
        S state;
        int left;
        Bonus bonus;
    };
    // The rows run in order, each from the state the last one left. Entering Playing takes one off
    // the count, 2 to 1 to 0; Win and Lose leave it alone. The bonus ends on reaching Home with 0
    // left, not when the count gets to 0, so the second game keeps it to the end.
    const Row rows[] = {{S::Playing, 1, Bonus::Cat},  {S::Win, 1, Bonus::Cat},  {S::Home, 1, Bonus::Cat},
                        {S::Playing, 0, Bonus::Cat},  {S::Lose, 0, Bonus::Cat}, {S::Home, 0, Bonus::None},
                        {S::Playing, -1, Bonus::None}};
    for (const Row& row : rows) {
        SCOPED_TRACE(StateName(row.state));
        SetState(row.state);
        StepFrames(1);
        EXPECT_EQ(p->bonusActivation, row.left);
        EXPECT_EQ(p->currentBonus, row.bonus);
        EXPECT_EQ(p->character->iBonus->gameObject().activeSelf(), row.bonus != Bonus::None);
    }
}

TEST_F(PlayerInGameTests, PowerWakesAnIdleRobotIntoTheCurrentStationAsAnAlly) {
    StartGame(2);
    SetState(S::Playing);
    StepSeconds(2.5);  // the avatar has landed on the first station
    Step* current = map()->currentStep();
    ASSERT_NE(current, nullptr);
    const engine::Vector3 at = player()->character->transform().position() + engine::Vector3{-4, 0, 6};
    // Parented to the map itself and not to a station, which is why the robot has no hisStep and
    // is no enemy after its first frame.
    engine::GameObject* object =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>("Robots/RobotBasic"), at,
                            engine::Euler(0, 180, 0), &map()->transform());
    Enemy* idle = object->GetComponent<Enemy>();
    StepFrames(1);
    ASSERT_FALSE(idle->hisStep);
    ASSERT_FALSE(idle->isEnemy);
    AimAt(at + engine::Vector3{0, 1.2f, 0});
    ASSERT_EQ(player()->target(), idle);

    auto* animator = player()->character->GetComponent<engine::Animator>();
    const size_t vibrations = vendors->haptics().plays().size();
    const int charges = player()->powerLimit();
    RemoveEvent::onPressButton().Invoke(B::Two);  // not owned: a vibration and nothing else
    EXPECT_EQ(vendors->haptics().plays().size(), vibrations + 1);
    EXPECT_FALSE(animator->IsTriggerSet("Two"));

    StepFrames(1);
    RemoveEvent::onPressButton().Invoke(B::Power);
    EXPECT_TRUE(animator->IsTriggerSet("Power"));
    // The count was read before the refused press on Two, so a difference of exactly one also
    // shows that the refusal cost nothing.
    EXPECT_EQ(player()->powerLimit(), charges - 1);
    EXPECT_EQ(idle->hisStep.get(), current);
    EXPECT_FALSE(idle->isEnemy);
}

}  // namespace
}  // namespace game::testing
