/*
 * Plays stations in the running scene and checks the chain that links them: clearing the hostile
 * robots ends a station, the end raises actualStep, a second later the avatar jumps, and its
 * landing wakes the next robots. After the last station the same delay leads to the win, while on
 * a boss map only the boss's death does. Tests call StartGame(), enter Playing and wait for Land()
 * before they clear anything. The boss flag has to be in the store before StartGame(), because the
 * map is chosen there. Waits are set just below and just above a delay to pin down its length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/Game.h"
#include "game/map/Killer.h"
#include "game/map/Map.h"
#include "game/map/Step.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/robots/Boss.h"
#include "game/robots/Enemy.h"
#include "nexari/Sound/SoundManager.h"
#include "tests/support/GameTestContext.h"

namespace game::testing {
namespace {

// Stations of the shipped first map (three stations of one, two and three robots), played
// through the real Game scene; robots are cleared the way a Power press clears them.
class StationTests : public GameTestContext {
protected:
    // Returns null if any link is absent: the Game, its player or the player's character.
    // DistanceToStation() does not check for that, so it may be called only once the scene has an
    // avatar.
    engine::Transform* Avatar() const {
        Player* p = Game::instance ? Game::instance->player() : nullptr;
        Character* avatar = p ? p->character.get() : nullptr;
        return avatar ? &avatar->transform() : nullptr;
    }
    // at() throws on an index outside the map's stations instead of reading past the end.
    Step* StationAt(int i) const { return map()->steps.at(static_cast<size_t>(i)).get(); }
    float DistanceToStation(int i) const {
        return glm::distance(Avatar()->position(), StationAt(i)->transform().position());
    }
    // Switches off every robot of station i.
    void ClearStation(int i) {
        // Loops over a copy, so a StateOff() that alters the station's own list cannot disturb the
        // iteration. Each reference is resolved just before use, as a robot may be gone by then.
        std::vector<engine::Ref<Enemy>> robots = StationAt(i)->enemies;
        for (const engine::Ref<Enemy>& robot : robots)
            if (Enemy* enemy = robot.get()) enemy->StateOff();
    }
    // Steps until the avatar has landed on station i and its robots chase.
    bool Land(int i) {
        // Gives up after 300 steps. The first robot stands for the whole station, and an empty
        // list never counts as landed, so this must be called before the station is cleared.
        return StepUntil(60 * 5, [&] {
            const std::vector<engine::Ref<Enemy>>& robots = StationAt(i)->enemies;
            return !robots.empty() && robots.front() && robots.front()->activated;
        });
    }
};

TEST_F(StationTests, StationsEndOneSecondAfterTheirLastHostileRobotAndTheLevelIsWonAfterTheLast) {
    StartGame();
    ASSERT_EQ(state(), Game::States::Home);
    ASSERT_NE(map(), nullptr);
    ASSERT_EQ(map()->steps.size(), 3u);
    ASSERT_NE(Avatar(), nullptr);
    EXPECT_EQ(map()->actualStep(), -1);
    EXPECT_LT(DistanceToStation(0), 0.01f) << "the avatar waits on the first station";
    for (const auto& robot : StationAt(1)->enemies) EXPECT_TRUE(robot->isEnemy);

    SetState(Game::States::Playing);
    // Entering play moves actualStep from -1 to 0 at once, although the avatar has yet to land.
    EXPECT_EQ(map()->actualStep(), 0);
    EXPECT_FALSE(StationAt(0)->enemies.front()->activated) << "robots wake when the jump lands";
    ASSERT_TRUE(Land(0));

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("station " + std::to_string(i));
        // Robots of the next station that turn non-hostile early end nothing.
        if (i + 1 < 3) {
            // Makes the next station look finished and runs its end test while station i is still
            // current; actualStep must not move. The flags are restored afterwards so that station
            // i + 1 still has hostile robots when its turn comes.
            for (const auto& robot : StationAt(i + 1)->enemies) robot->isEnemy = false;
            StationAt(i + 1)->CheckEndStep();
            for (const auto& robot : StationAt(i + 1)->enemies) robot->isEnemy = true;
        }
        EXPECT_EQ(map()->actualStep(), i);

        ClearStation(i);
        EXPECT_EQ(map()->actualStep(), i + 1) << "the end raises actualStep at once";
        // 0.9 seconds falls short of the one-second delay and the further 0.2 brings the total to
        // 1.1, just past it. For station 2, the last, the same wait ends in Win instead of a jump.
        StepSeconds(0.9);
        EXPECT_EQ(state(), Game::States::Playing);
        if (i + 1 < 3) {
            EXPECT_LT(DistanceToStation(i), 0.01f) << "the next jump waits a second";
            StepSeconds(0.2);
            EXPECT_GT(DistanceToStation(i), 0.01f) << "the avatar is on its way";
            ASSERT_TRUE(Land(i + 1));
            EXPECT_LT(DistanceToStation(i + 1), 0.05f) << "and lands on the station";
        } else {
            StepSeconds(0.2);
            EXPECT_EQ(state(), Game::States::Win);
        }
    }
    // actualStep ends equal to the number of stations, one past the last index, so there is no
    // current station to return.
    EXPECT_EQ(map()->actualStep(), 3);
    EXPECT_EQ(map()->currentStep(), nullptr);
}

TEST_F(StationTests, AnUnclearedStationLosesTheLevelWhenItsRobotsReachTheAvatar) {
    StartGame();
    SetState(Game::States::Playing);
    // Nobody clears the robots here, so the level can only be lost. The limit is 1800 steps.
    ASSERT_TRUE(StepUntilState(Game::States::Lose, 60 * 30));
    EXPECT_EQ(map()->actualStep(), 0);
}

TEST_F(StationTests, DrumsLoopWhileAHostileDrumCarrierStandsAtTheCurrentStation) {
    StartGame();
    SetState(Game::States::Playing);
    ASSERT_TRUE(Land(0));
    nexari::SoundManager* sound = hub()->soundManager();
    ASSERT_NE(sound, nullptr);
    Enemy* carrier = StationAt(0)->enemies.front().get();
    // The flag is set by hand. Station 2 has no carrier of its own, so drums started from there
    // prove that the search looks at station 0.
    carrier->isSono = true;
    StationAt(2)->CheckSono();  // any station asks for the current one
    engine::AudioSource* drums = sound->GetEffectAudioSource("RythmDrums");
    ASSERT_NE(drums, nullptr);
    EXPECT_TRUE(drums->isPlaying());
    StepSeconds(0.5);
    // A restart would put the playback position back near zero, below the half second or so
    // already played.
    const float played = drums->time();
    StationAt(0)->CheckSono();
    EXPECT_GE(drums->time(), played) << "a running loop is not restarted";
    EXPECT_EQ(map()->actualStep(), 0);

    carrier->StateOff();  // the carrier's end test pauses the drums
    EXPECT_FALSE(drums->isPlaying());

    // Leaving play also silences a loop that is still going.
    StepSeconds(1.1);
    // The 1.1 seconds before this pass the delay after station 0 ended, so the jump to station 1
    // is already under way.
    ASSERT_TRUE(Land(1));
    StationAt(1)->enemies.front()->isSono = true;
    StationAt(1)->CheckSono();
    EXPECT_TRUE(drums->isPlaying());
    SetState(Game::States::Home);
    EXPECT_FALSE(drums->isPlaying());
}

TEST_F(StationTests, KillZonesRemoveHostileAndAlliedRobotsOnly) {
    StartGame();
    Killer* killer = map()->GetComponentInChildren<Killer>();
    ASSERT_NE(killer, nullptr);
    struct Row {
        const char* label;
        // A pointer to the member function that puts the robot into the row's starting state.
        void (Enemy::*state)();
        // The zone's two switches. Neutral and stunned robots survive even with both on, so the
        // switches matter only for hostile robots and allies.
        bool killEnemy, killAlly;
        bool destroyed;
    };
    const Row rows[] = {
        {"hostile", &Enemy::StateEnemy, true, true, true},
        {"hostile, zone spares hostiles", &Enemy::StateEnemy, false, true, false},
        {"neutral", &Enemy::StateNeutral, true, true, false},
        {"stunned", &Enemy::StateStun, true, true, false},
        {"ally", &Enemy::StateAlly, true, true, true},
        {"ally, zone spares allies", &Enemy::StateAlly, true, false, false},
    };
    int next = 0;
    std::vector<Enemy*> robots;
    for (int i = 0; i < 3; ++i)  // still at Home: nobody chases
        for (const auto& robot : StationAt(i)->enemies) robots.push_back(robot.get());
    // The three stations hold 1 + 2 + 3 = 6 robots, one for each row. A row needs a fresh robot
    // because an earlier one may have been destroyed.
    ASSERT_GE(robots.size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Enemy* enemy = robots[static_cast<size_t>(next++)];
        (enemy->*row.state)();
        killer->killEnemy = row.killEnemy;
        killer->killAlly = row.killAlly;
        engine::Collider* body = enemy->GetComponent<engine::Collider>();
        ASSERT_NE(body, nullptr);
        // The raw pointer says nothing about whether the robot still exists. This reference yields
        // null once it has been destroyed.
        const engine::Ref<Enemy> watched(enemy);
        // Calls the handler directly, so the result does not depend on moving the robot into the
        // zone. The frame after it lets the destruction take effect before the check.
        killer->OnTriggerEnter(*body);
        StepFrames(1);
        EXPECT_EQ(watched.get() != nullptr, !row.destroyed);
    }
}

TEST_F(StationTests, BossMapStationsNeverEndAndTheBossWinsThreeSecondsAfterItsDeath) {
    store->SetInt("BossReady1", 1);
    StartGame();
    ASSERT_TRUE(map()->isBossMap());
    EXPECT_EQ(map()->gameObject().name, "MapBoss0(Clone)");
    SetState(Game::States::Playing);
    ASSERT_TRUE(Land(0));
    ClearStation(0);
    // Longer than the one-second delay of a normal station, so a station that had ended would have
    // moved on by now.
    StepSeconds(1.5);
    EXPECT_EQ(map()->actualStep(), 0) << "robots cleared, the station stays open";
    EXPECT_EQ(state(), Game::States::Playing);

    map()->boss->Die();
    EXPECT_TRUE(map()->isBossMap()) << "still a boss map once the boss is gone";
    // 2.9 seconds is just short of the three-second delay; the next 0.2 makes 3.1 and passes it.
    StepSeconds(2.9);
    EXPECT_EQ(state(), Game::States::Playing);
    StepSeconds(0.2);
    EXPECT_EQ(state(), Game::States::Win);
    // The win raises the boss level from 0 to 1 and uses up the ready flag.
    EXPECT_EQ(data()->GetLevelBoss(), 1);
    EXPECT_FALSE(data()->GetBossReady());
}

TEST_F(StationTests, TheBossMapsIdleAlliesCanBeatTheBoss) {
    store->SetInt("BossReady1", 1);
    StartGame();
    std::vector<engine::Ref<Enemy>> idle;
    // An idle ally belongs to no station, so neither clearing nor landing on a station touches it.
    for (Enemy* robot : map()->GetComponentsInChildren<Enemy>(true))
        if (robot->isAlly && !robot->hisStep) idle.emplace_back(robot);
    ASSERT_GE(idle.size(), 2u) << "the boss is fought by allies the player wakes";
    SetState(Game::States::Playing);
    ASSERT_TRUE(Land(0));
    for (const auto& robot : idle)
        if (Enemy* e = robot.get()) e->StartAlly();  // what the Power button does to an idle ally
    Boss* boss = map()->boss.get();
    ASSERT_NE(boss, nullptr);
    EXPECT_GT(boss->hp, 0.f);
    // The player keeps the station's and the boss's robots off the avatar.
    const bool won = StepUntil(60 * 90, [&] {
        // Stops on any change of state, a loss included, so a true result does not yet mean a win;
        // the state check at the end of the test settles that.
        if (state() != Game::States::Playing) return true;
        // A copy again, because robots are switched off inside the loop. Only hostile robots that
        // are already chasing are removed, which leaves the damage to the boss to the allies.
        std::vector<engine::Ref<Enemy>> now = StationAt(0)->enemies;
        for (const auto& robot : now)
            if (Enemy* e = robot.get(); e && e->isEnemy && e->activated) e->StateOff();
        return false;
    });
    EXPECT_TRUE(won) << "the allies reach the boss and wear it down";
    EXPECT_EQ(state(), Game::States::Win);
}

TEST_F(StationTests, ABossDeathJustBeforeHomeDoesNotWinTheNextLevel) {
    store->SetInt("BossReady1", 1);
    StartGame();
    SetState(Game::States::Playing);
    ASSERT_TRUE(Land(0));
    map()->boss->Die();
    // One second after the death the win is still pending. Going Home and playing on for three
    // more seconds passes the moment it was due, so a delay that survived the change of map would
    // show up as Win.
    StepSeconds(1);
    SetState(Game::States::Home);  // the back button
    StepFrames(2);
    SetState(Game::States::Playing);
    StepSeconds(3);
    EXPECT_EQ(state(), Game::States::Playing);
}

TEST_F(StationTests, ANewMapStopsTheAvatarsJump) {
    StartGame();
    SetState(Game::States::Playing);
    ASSERT_TRUE(Land(0));
    ClearStation(0);
    // One second of waiting and 0.3 of jumping, so the avatar is between stations when the level
    // is left.
    StepSeconds(1.3);  // on the way to the second station
    ASSERT_GT(DistanceToStation(0), 0.01f);
    SetState(Game::States::Home);
    StepFrames(2);
    // StationAt() reads the current map, so after going Home the distance is measured to the new
    // map's station, not the old one's.
    EXPECT_LT(DistanceToStation(0), 0.01f) << "placed on the new map's first station";
    StepSeconds(2);
    EXPECT_LT(DistanceToStation(0), 0.01f) << "the old jump does not carry it away";
}

}  // namespace
}  // namespace game::testing
