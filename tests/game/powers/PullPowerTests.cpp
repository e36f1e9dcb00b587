/*
 * Tests the two powers that draw robots in, the tornado and the black hole, by stepping game time
 * through their stages and comparing positions, scales and sounds before and after each. The
 * tornado spins and shrinks one target for two seconds, then pulls station robots while it wanders
 * for seven more. The black hole catches the robots present when it opens, pulls those of the
 * current station for three seconds and then blasts all it caught. Starting values are read before
 * a launch, since later checks measure the change from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/ParticleSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/resources/Prefab.h"
#include "game/powers/BlackHole.h"
#include "game/powers/TornadoPower.h"
#include "nexari/Sound/SoundElement.h"
#include "tests/game/powers/PowerTestContext.h"

namespace game::testing {
namespace {

class PullPowerTests : public PowerTestContext {
protected:
    // Station 0: the target T at (0, 12) and N at (3.5, 12); station 1: O at world (-3, 13);
    // Idle at (0, 15.5) in no station.
    Map* StartPullMap(bool startEngine = true) {
        // Station 1 starts 30 further along z, so O's -17 becomes world z 13. `startEngine` is
        // passed on so that a test can load a second map without starting the engine again.
        return StartWithMap({Robot("T", 0, 12), Robot("N", 3.5f, 12)}, {Robot("O", -3, -17)},
                            {Robot("Idle", 0, 15.5f, R"("isAlly": true)")}, "", startEngine);
    }
    TornadoPower* Tornado(Enemy* e) {
        // Without a robot the tornado is made at T's starting place.
        auto* tornado =
            Make<TornadoPower>(&Player::prefTornadoPower, e ? e->transform().position() : Vector3{0, 0, 12});
        EXPECT_NE(tornado, nullptr);
        return tornado;
    }
    static float FunnelScale(TornadoPower* t) { return t->_tornado->transform().localScale().x; }
    engine::Ref<BlackHole> MakeBlackHole(const Vector3& at) {
        // The hole is instantiated straight from its prefab, as the Player field helper is not
        // used for it, and it is placed under the map where CopiesOf looks for its blasts.
        engine::GameObject* o = engine::Instantiate(Template("Powers/BlackHole"), at,
                                                    engine::Quaternion(1, 0, 0, 0), &map()->transform());
        return engine::Ref<BlackHole>(o ? o->GetComponent<BlackHole>() : nullptr);
    }
    std::shared_ptr<const engine::Prefab> Template(const std::string& path) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        EXPECT_NE(prefab, nullptr) << path;
        return prefab;
    }
};

TEST_F(PullPowerTests,
       TheTornadoSpinsAndShrinksItsTargetThenPullsTheStationRobotsAndLeavesAfterSevenSeconds) {
    ASSERT_NE(StartPullMap(), nullptr);
    engine::Ref<Enemy> t = Held("T");
    Enemy *n = RobotNamed("N"), *o = RobotNamed("O"), *idle = RobotNamed("Idle");
    o->StateAlly();  // allies of a station are pulled like hostile robots
    TornadoPower* tornado = Tornado(t.get());
    engine::Ref<engine::GameObject> object(&tornado->gameObject());
    // The template's own funnel scale is not assumed; growth is measured from this value.
    const float funnel0 = FunnelScale(tornado);
    const float launched = Now();
    tornado->LaunchTornado(t.get());
    EXPECT_TRUE(Free(t.get()));
    StepFrames(1);
    EXPECT_GE(LastPlayed("Woosh"), launched - 1e-4f);

    // Paused game: nothing advances.
    SetTimeScale(0);
    // With the time scale at 0 the 30 frames must add no spin. They also do not count towards the
    // times below, which are in game time.
    const float yaw = t->transform().eulerAngles().y;
    StepFrames(30);
    EXPECT_NEAR(t->transform().eulerAngles().y, yaw, 1e-3f);
    SetTimeScale(1);

    StepSeconds(0.5);
    EXPECT_NEAR(t->transform().localScale().x, 1.f, 1e-4f) << "no shrinking in the first second";
    EXPECT_GT(std::abs(t->transform().eulerAngles().y - yaw), 1.f) << "spinning";
    StepSeconds(1.0);  // 1.5 s of spin
    // The shrink starts after one second and takes off 1 per second, so at 1.5 s a scale of 1 is
    // down to 0.5.
    EXPECT_NEAR(t->transform().localScale().x, 0.5f, 0.06f);
    // The funnel also waits for the first second: at 1.5 s it has grown for 0.5 s at 3 per second,
    // which is 1.5. At 2 s it has gained 3 and stops there.
    EXPECT_NEAR(FunnelScale(tornado) - funnel0, 1.5f, 0.15f) << "the funnel grows 3 per second";
    EXPECT_GE(LastPlayed("HowlingWind"), launched + 1.45f) << "after fifteen whooshes";
    EXPECT_TRUE(Untouched(n)) << "no pull during the spin";

    StepSeconds(0.6);  // past 2 s
    EXPECT_FALSE(t);
    EXPECT_NEAR(FunnelScale(tornado) - funnel0, 3.f, 0.15f);
    // The pull aims at a point 3 above the tornado's base, so robots are lifted as well as drawn
    // in.
    const Vector3 eye = tornado->transform().position() + Vector3{0, 3, 0};
    StepFrames(5);
    for (Enemy* pulled : {n, o}) {
        SCOPED_TRACE(pulled->gameObject().name);
        EXPECT_TRUE(Free(pulled));
        // The full velocity is used here, not its floor part, because the eye is above the robots.
        EXPECT_GT(glm::dot(pulled->rb()->velocity(), eye - pulled->transform().position()), 0)
            << "toward the eye";
    }
    EXPECT_TRUE(Untouched(idle)) << "a robot of no station is never pulled";

    // The seven seconds run from the start of the pull at about 2 s, so the removal falls near 9 s
    // after the launch.
    StepSeconds(6.8);
    EXPECT_TRUE(object) << "wanders for 7 s";
    StepSeconds(0.4);
    EXPECT_FALSE(object) << "then removes itself";
}

// Without an agent the tornado stays where it was made: one whose template has its agent off,
// and one made on a robot thrown into the air, whose agent is switched off before it wakes
// (no mesh under it: it would wake off the mesh with a warning line).
TEST_F(PullPowerTests, TheTornadoGoesOnWhenItsTargetIsGoneAndStaysPutWithItsAgentOff) {
    for (const bool inTheAir : {false, true}) {
        SCOPED_TRACE(inTheAir ? "made on a robot in the air" : "agent off in the template");
        // Each row loads a new map, but only the first one starts the engine.
        ASSERT_NE(StartPullMap(!inTheAir), nullptr);
        engine::Ref<Enemy> t = Held("T");
        if (inTheAir) {
            t->EnableRb(true);
            // 9 above the floor there is no mesh within reach for an agent, which is the case the
            // second row is about.
            t->rb()->SetPosition({0, 9, 12});
        }
        TornadoPower* tornado = Tornado(t.get());
        engine::Ref<engine::GameObject> object(&tornado->gameObject());
        engine::NavMeshAgent* agent = tornado->GetComponent<engine::NavMeshAgent>();
        if (!inTheAir) agent->SetEnabled(false);
        // In the second row nothing in the test turns the agent off, so this shows that it was
        // already done while the tornado was being made.
        EXPECT_FALSE(agent->enabled());
        const Vector3 start = tornado->transform().position();
        const float funnel0 = FunnelScale(tornado);
        tornado->LaunchTornado(t.get());
        StepSeconds(0.5);
        t->DestroyEnemy();  // another power takes the target during the spin
        // 2.2 s after the launch the two-second spin is over, although its target died at 0.5 s.
        StepSeconds(1.7);
        EXPECT_NEAR(FunnelScale(tornado) - funnel0, 3.f, 0.15f) << "the funnel grows all the same";
        StepFrames(3);
        if (!inTheAir) {
            EXPECT_TRUE(Free(RobotNamed("N"))) << "the pull starts on time";
        }
        // This brings the time to about 8.75 s, and the last half second to 9.25 s, on either side
        // of the removal near 9 s. Losing the target must not shift that moment.
        StepSeconds(6.5);
        EXPECT_TRUE(object);
        EXPECT_LT(glm::length(tornado->transform().position() - start), 1e-3f)
            << "no wandering without an agent";
        StepSeconds(0.5);
        EXPECT_FALSE(object);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NavMesh"), 0u);
    }
}

TEST_F(PullPowerTests, TheTornadosShrinkStopsAtASmallPositiveScale) {
    ASSERT_NE(StartPullMap(), nullptr);
    engine::Ref<Enemy> t = Held("T");
    t->transform().SetLocalScale(Vector3(0.4f));  // a robot made small by Minus
    TornadoPower* tornado = Tornado(t.get());
    tornado->LaunchTornado(t.get());
    // Starts above the robot's scale of 0.4, so the first frame already replaces it.
    float smallest = 1;
    // The loop ends when the tornado destroys its target. The second test of `t` is needed because
    // that happens inside a step.
    while (t) {
        StepFrames(1);
        if (t) smallest = std::min(smallest, t->transform().localScale().y);
    }
    EXPECT_NEAR(smallest, TornadoPower::kMinScale, 1e-5f);
    EXPECT_GT(smallest, 0.f);
}

TEST_F(PullPowerTests, TheBlackHolePullsTheCurrentStationForThreeSecondsThenBlastsEveryoneItCaught) {
    Map* m = StartPullMap();
    ASSERT_NE(m, nullptr);
    // The hole pulls only robots of the current station, so the test fixes which one that is
    // instead of relying on the map's progress.
    m->SetActualStep(0);  // station 0 is the current one
    Enemy *n = RobotNamed("N"), *o = RobotNamed("O"), *idle = RobotNamed("Idle");
    const Vector3 centre{0, 1, 13};
    engine::Ref<BlackHole> hole = MakeBlackHole(centre);
    ASSERT_TRUE(hole);
    StepFrames(1);
    // One frame is enough for the hole to take its catch, and Idle shows that the catch ignores
    // stations; the station matters only for the pull.
    for (Enemy* caught : {n, o, idle}) EXPECT_TRUE(Free(caught)) << caught->gameObject().name;
    // Made after the catch and close to the centre, so only its late arrival can keep it from
    // being pulled or thrown.
    engine::Ref<Enemy> late =
        engine::Ref<Enemy>(engine::Instantiate(Template("Robots/RobotBasic"), Vector3{1, 0, 14},
                                               engine::Quaternion(1, 0, 0, 0), &map()->transform())
                               ->GetComponent<Enemy>());
    // Distances are taken on the floor plane, so a robot that merely rises or falls does not count
    // as pulled. N starts about 3.64 from the centre and O only 3, so O is not spared for being
    // further away.
    const float nBefore = glm::length(Flat(n->transform().position() - centre));
    const float oBefore = glm::length(Flat(o->transform().position() - centre));
    StepSeconds(1.5);
    EXPECT_LT(glm::length(Flat(n->transform().position() - centre)), nBefore - 0.3f)
        << "the current station is pulled";
    EXPECT_NEAR(glm::length(Flat(o->transform().position() - centre)), oBefore, 0.1f)
        << "another station is not";
    EXPECT_TRUE(Untouched(late.get())) << "a robot arriving later is not caught";

    StepSeconds(1.55);  // past 3 s
    ASSERT_TRUE(hole);
    EXPECT_EQ(hole->transform().childCount(), 0) << "the visible hole is gone";
    // The first blast copy appears when the pull ends, and the second about half a second later,
    // just before the hole removes itself. Counting 1 and then 2 checks both stages.
    EXPECT_EQ(CopiesOf("BlackHoleBlast"), 1);
    const float blastSince = Now();
    StepSeconds(0.55);
    EXPECT_FALSE(hole) << "removed after its blast";
    EXPECT_EQ(CopiesOf("BlackHoleBlast"), 2);
    EXPECT_FALSE(PlayedSince(Numbered("Punch", 1, 3), blastSince).empty());
    EXPECT_GT(glm::dot(Flat(o->rb()->velocity()), Flat(o->transform().position() - centre)), 0)
        << "thrown by the blast though never pulled";
    EXPECT_TRUE(Untouched(late.get()));
}

TEST_F(PullPowerTests, ABlackHoleWithNoCurrentStationPullsNobodyAndStillExplodes) {
    Map* m = StartPullMap();
    ASSERT_NE(m, nullptr);
    // One past the last index leaves no current station; the assertion below makes sure that the
    // rest of the test really runs in that state.
    m->SetActualStep(static_cast<int>(m->steps.size()));  // every station ended
    ASSERT_EQ(m->currentStep(), nullptr);
    Enemy *idle = RobotNamed("Idle"), *n = RobotNamed("N");
    const Vector3 centre{0, 1, 13};
    engine::Ref<BlackHole> hole = MakeBlackHole(centre);
    StepFrames(1);
    const float idleBefore = glm::length(Flat(idle->transform().position() - centre));
    const float nBefore = glm::length(Flat(n->transform().position() - centre));
    // Stops just short of the three seconds, because the blast would move the robots and spoil the
    // distance checks.
    StepSeconds(2.9);
    EXPECT_NEAR(glm::length(Flat(idle->transform().position() - centre)), idleBefore, 0.1f)
        << "a robot of no station does not match the missing one";
    EXPECT_NEAR(glm::length(Flat(n->transform().position() - centre)), nBefore, 0.1f);
    StepSeconds(0.7);
    EXPECT_FALSE(hole);
    EXPECT_EQ(CopiesOf("BlackHoleBlast"), 2);
}

TEST_F(PullPowerTests, AnExplodingRobotLeavesAWorkingBlackHole) {
    ASSERT_NE(StartPullMap(), nullptr);
    engine::Ref<Enemy> t = Held("T");
    t->Explode();
    // Eight pulses take 2 s, and the extra 0.2 s gives the hole time to appear.
    StepSeconds(2.2);  // eight pulses of 0.25 s
    std::vector<BlackHole*> holes = map()->GetComponentsInChildren<BlackHole>(true);
    ASSERT_EQ(holes.size(), 1u);
    engine::Ref<BlackHole> hole(holes[0]);
    // The hole lives for about 3.5 s, the pull and then the blast, so 4 s are enough for it to
    // finish and go.
    StepSeconds(4);
    EXPECT_FALSE(hole);
    EXPECT_EQ(CopiesOf("BlackHoleBlast"), 2);
}

TEST_F(PullPowerTests, FifteenFadingWhooshesThenTheHowl) {
    ASSERT_NE(StartPullMap(), nullptr);
    TornadoPower* tornado = Tornado(RobotNamed("T"));
    const float launched = Now();
    tornado->LaunchTornado(RobotNamed("T"));
    std::vector<float> volumes;
    float lastTime = -1;
    for (int frame = 0; frame < 120; ++frame) {
        // A new play is recognised by its changed time stamp, so a whoosh seen on several frames
        // is recorded once. Whooshes come 0.1 s apart, about six frames, so looking once per frame
        // misses none.
        if (nexari::SoundElement* woosh = Effect("Woosh"); woosh && woosh->time != lastTime) {
            lastTime = woosh->time;
            volumes.push_back(woosh->audioSource->volume);
        }
        StepFrames(1);
    }
    // The 120 frames cover 2 s while the whooshes end by 1.5 s, so a sixteenth would be caught
    // too.
    ASSERT_EQ(volumes.size(), 15u);
    // Each whoosh is 0.05 quieter than the one before: the first plays at 1 and the fifteenth at 1
    // - 0.05 * 14 = 0.3.
    for (size_t i = 0; i < volumes.size(); ++i)
        EXPECT_NEAR(volumes[i], 1.f - 0.05f * i, 1e-4f) << "whoosh " << i;
    EXPECT_NEAR(LastPlayed("HowlingWind"), launched + 1.5f, 0.05f);
}

}  // namespace
}  // namespace game::testing
