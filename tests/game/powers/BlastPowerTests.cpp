/*
 * Plays the orbital, ice and portal powers on a small map and checks what each does to its target
 * and to the robots nearby, along with the sphere query that picks those robots. Each test starts
 * the map, makes a power from the Player's template, launches it at a robot, steps game time past
 * the power's delay and reads the robots' physics state. A robot expected to die is held through a
 * Ref, which turns false on destruction; plain pointers are kept only for robots read while they
 * still exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/graphics/ParticleSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "game/powers/ImpalePower.h"
#include "game/powers/OrbitalPower.h"
#include "game/powers/PortalPower.h"
#include "game/powers/PowerSupport.h"
#include "tests/game/powers/PowerTestContext.h"

namespace game::testing {
namespace {

// Station 0 holds the target T at (0, 12) with robots A (2.5, 12) and Far (12, 12); station 1
// holds O at world (-2, 14); Idle stands at (0, 15) in no station.
class BlastPowerTests : public PowerTestContext {
protected:
    Map* StartBlastMap() {
        // Each list of robots has its own origin: O is given as z -16 and lands at world z 14, so
        // station 1 starts 30 further along z. T, A and Far use world coordinates directly, as
        // station 0 starts at the origin.
        return StartWithMap({Robot("T", 0, 12), Robot("A", 2.5f, 12), Robot("Far", 12, 12)},
                            {Robot("O", -2, -16)}, {Robot("Idle", 0, 15, R"("isAlly": true)")});
    }
    // Sorting makes the comparison independent of the order in which the query finds colliders,
    // while duplicates are kept, because the test counts them. A reference that has died shows up
    // as "<gone>" instead of being dereferenced.
    static std::vector<std::string> Names(const std::vector<engine::Ref<Enemy>>& list) {
        std::vector<std::string> names;
        for (const auto& e : list) names.push_back(e ? e->gameObject().name : "<gone>");
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(BlastPowerTests, TheQueryKeepsRobotsByStationAndHostilityOncePerCollider) {
    ASSERT_NE(StartBlastMap(), nullptr);
    Enemy* a = RobotNamed("A");
    // O has to be an ally so that the last two picks differ: it counts as a station robot but not
    // as a hostile one.
    RobotNamed("O")->StateAlly();
    // A second collider on A's body: A is listed once per collider inside the sphere.
    engine::GameObject* extra = engine::GameObject::Create("Extra", a->transform().GetChild(0));
    extra->AddComponent<engine::SphereCollider>();
    StepFrames(2);
    struct Row {
        const char* label;
        PowerSupport::Pick pick;
        std::vector<std::string> names;
    };
    // The sphere is centred on (0, 12.5) with radius 4.5. On the floor plan T is 0.5 away, and A,
    // O and Idle about 2.5, so all four are in reach and only the pick separates them. Far, 12
    // away, is in no row.
    const Row rows[] = {
        {"any robot", PowerSupport::Pick::AnyRobot, {"A", "A", "Idle", "O", "T"}},
        {"station robots", PowerSupport::Pick::StationRobots, {"A", "A", "O", "T"}},
        {"hostile station robots", PowerSupport::Pick::HostileStationRobots, {"A", "A", "T"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(Names(PowerSupport::GetAllEnemy({0, 1, 12.5f}, 4.5f, row.pick)), row.names);
    }
    // The centre lies on T's own spot, so the empty list comes from the zero radius and not from a
    // lack of robots.
    EXPECT_TRUE(PowerSupport::GetAllEnemy({0, 1, 12}, 0, PowerSupport::Pick::AnyRobot).empty());
}

TEST_F(BlastPowerTests, OrbitalStrikeFollowsItsTargetForTwoSecondsThenDestroysItAndThrowsTheStationRobots) {
    ASSERT_NE(StartBlastMap(), nullptr);
    engine::Ref<Enemy> t = Held("T");
    Enemy *a = RobotNamed("A"), *o = RobotNamed("O"), *idle = RobotNamed("Idle"), *far = RobotNamed("Far");
    auto* strike = Make<OrbitalPower>(&Player::prefOrbitalPower, t->transform().position());
    ASSERT_NE(strike, nullptr);
    // Sound times are compared with this moment: a last play at or after it belongs to this
    // launch, an earlier one does not.
    const float launched = Now();
    strike->LaunchOrbitalPower(t.get());
    EXPECT_TRUE(strike->_orbitalStrike->isPlaying());
    EXPECT_GE(LastPlayed("LaserSatellite"), launched - 1e-4f);

    StepSeconds(1.0);
    ASSERT_TRUE(Agent(t.get())->Warp({1, 0, 11}));  // the robot moves: the beam goes with it
    // This makes 1.8 s since the launch, just short of the blast at 2 s, so the target must still
    // exist and the explosion must not have sounded.
    StepSeconds(0.8);
    ASSERT_TRUE(t);
    EXPECT_LT(glm::length(strike->transform().position() - t->transform().position()), 1e-3f);
    EXPECT_LT(LastPlayed("MeteorExplosion"), launched);
    EXPECT_TRUE(Untouched(a));

    // Now 2.1 s have passed and the blast is over. The Ref reads false, and the strike must have
    // let go of its target too.
    StepSeconds(0.3);
    EXPECT_FALSE(t) << "the target is destroyed by the blast";
    EXPECT_EQ(strike->target(), nullptr);
    EXPECT_TRUE(strike->_nuke->isPlaying());
    EXPECT_GE(LastPlayed("MeteorExplosion"), launched + 2 - 0.05f);
    for (Enemy* thrown : {a, o}) {
        SCOPED_TRACE(thrown->gameObject().name);
        EXPECT_TRUE(Free(thrown));
        // A positive dot product means that the floor-plane velocity points away from the blast.
        // The centre is the spot the target was warped to, not the one it was launched on, so this
        // also proves that the blast moved with the beam.
        EXPECT_GT(glm::dot(Flat(thrown->rb()->velocity()),
                           Flat(thrown->transform().position() - Vector3{1, 0, 11})),
                  0)
            << "thrown outward";
    }
    // Distance does not explain this one: from the blast at (1, 11) Idle starts about 4.12 away
    // and O about 4.24, yet O is thrown. Membership of a station decides.
    EXPECT_TRUE(Untouched(idle)) << "a robot of no station is never touched";
    EXPECT_TRUE(Untouched(far)) << "outside the radius";
    StepSeconds(1);
    EXPECT_NEAR(glm::length(strike->transform().position() - Vector3{1, 0, 11}), 0, 0.05f)
        << "it stays where its target last was";
}

TEST_F(BlastPowerTests, OrbitalStrikeWhoseTargetIsGoneStillBlastsWhereItIs) {
    ASSERT_NE(StartBlastMap(), nullptr);
    engine::Ref<Enemy> t = Held("T");
    auto* strike = Make<OrbitalPower>(&Player::prefOrbitalPower, t->transform().position());
    strike->LaunchOrbitalPower(t.get());
    StepSeconds(0.5);
    // The target dies 0.5 s into the two-second wait, so the strike has to finish its countdown
    // without it. The checks run at 2.1 s and expect the blast at (0, 0, 12), the last place the
    // target stood.
    t->DestroyEnemy();
    StepSeconds(1.6);
    EXPECT_TRUE(Free(RobotNamed("A")));
    EXPECT_NEAR(glm::length(strike->transform().position() - Vector3{0, 0, 12}), 0, 0.05f);
}

// Both blasts destroy their target, hostile or allied, and throw the robots around it.
struct BlastRow {
    // The label becomes part of the generated test name, so it must be unique and hold only
    // letters, digits or underscores, as GoogleTest demands.
    const char* label;
    bool ice;
    bool allyTarget;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// BlastRow. Without it a failing row is printed as raw bytes.
void PrintTo(const BlastRow& row, std::ostream* os) {
    *os << row.label;
}

class BlastTargetTests : public BlastPowerTests, public ::testing::WithParamInterface<BlastRow> {};

TEST_P(BlastTargetTests, TheTargetIsDestroyedAndTheRobotsAroundAreThrown) {
    const BlastRow& row = GetParam();
    ASSERT_NE(StartBlastMap(), nullptr);
    engine::Ref<Enemy> t = Held("T");
    // The robot changes sides before the launch, so the power meets an ally from its first frame.
    if (row.allyTarget) t->StateAlly();
    Enemy* a = RobotNamed("A");
    const Vector3 at = t->transform().position();
    if (row.ice) {
        auto* ice = Make<ImpalePower>(&Player::prefImpalePower, at);
        ASSERT_NE(ice, nullptr);
        ice->LaunchImpale(t.get());
        // The ice power holds its robot in place from the launch itself, before any frame has been
        // stepped; the robot is destroyed only after the short wait below.
        EXPECT_TRUE(Pinned(t.get()));
        EXPECT_TRUE(ice->_fxPike->isPlaying());
        EXPECT_GE(LastPlayed("IceExplosion"), Now() - 1e-4f);
        StepSeconds(0.15);
    } else {
        auto* strike = Make<OrbitalPower>(&Player::prefOrbitalPower, at);
        ASSERT_NE(strike, nullptr);
        strike->LaunchOrbitalPower(t.get());
        // Slightly more than the strike's two seconds. The ice branch needs only 0.15 s, which is
        // why each branch steps its own time before the shared checks.
        StepSeconds(2.05);
    }
    EXPECT_FALSE(t);
    EXPECT_TRUE(Free(a));
    EXPECT_GT(a->rb()->velocity().y, 0) << "thrown upward too";
}

INSTANTIATE_TEST_SUITE_P(
    Blasts, BlastTargetTests,
    ::testing::Values(BlastRow{"OrbitalHostile", false, false}, BlastRow{"OrbitalAlly", false, true},
                      BlastRow{"IceHostile", true, false}, BlastRow{"IceAlly", true, true}),
    [](const ::testing::TestParamInfo<BlastRow>& testInfo) { return std::string(testInfo.param.label); });

TEST_F(BlastPowerTests, TheIceBlastMatchesTheRobotsBodyAndGoesOnWhenItsRobotIsGone) {
    ASSERT_NE(StartBlastMap(), nullptr);
    struct Row {
        const char* label;
        float bodyScale;
        bool destroyedBeforeBlast;
        float expectedFactor;
    };
    const Row rows[] = {{"grown body", 1.25f, false, 1.25f},
                        {"robot gone during the wait", 1.25f, true, 1.f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        engine::Ref<Enemy> t = Held("T");
        // Both rows play on the same map. The first one destroys T, so the second has to take A.
        if (!t) t = Held("A");
        ASSERT_TRUE(t);
        t->transform().GetChild(0)->SetLocalScale(Vector3(row.bodyScale));
        auto* ice = Make<ImpalePower>(&Player::prefImpalePower, t->transform().position());
        // The template's scale is read before the launch, because the power rescales this effect
        // to the robot's body. With a body at 1.25 each axis must end at 1.25 times this value;
        // with the robot gone it must stay as it is.
        const Vector3 templateScale = ice->_exploElect->transform().localScale();
        ice->LaunchImpale(t.get());
        // Destroying the robot between the launch and the blast leaves no body to measure, hence
        // the expected factor of 1 in that row.
        if (row.destroyedBeforeBlast) t->DestroyEnemy();
        StepSeconds(0.15);
        EXPECT_FALSE(t);
        EXPECT_TRUE(ice->_exploElect->isPlaying());
        const Vector3 scale = ice->_exploElect->transform().localScale();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(scale[axis], templateScale[axis] * row.expectedFactor, 1e-4f);
    }
    EXPECT_TRUE(Free(RobotNamed("O"))) << "the blast went off with its robot gone";
}

TEST_F(BlastPowerTests, IceSpikesWithoutARobotOnlySoundAndShowTheSpikes) {
    ASSERT_NE(StartBlastMap(), nullptr);
    auto* ice = Make<ImpalePower>(&Player::prefImpalePower, {0, 0, 12});
    ice->LaunchImpale(nullptr);
    EXPECT_TRUE(ice->_fxPike->isPlaying());
    // Well beyond the 0.15 s after which the other tests see the ice blast, so a blast started by
    // mistake would have shown by now.
    StepSeconds(0.5);
    EXPECT_TRUE(Untouched(RobotNamed("T")));
    EXPECT_FALSE(ice->_exploElect->isPlaying());
}

TEST_F(BlastPowerTests, ThePortalSinksAHostileTargetAndSwallowsTheHostileRobotsAround) {
    ASSERT_NE(
        StartWithMap({Robot("T", 0, 12), Robot("H", 3, 13), Robot("Friend", -2.5f, 12), Robot("Gone", 2, 10)},
                     {}, {Robot("Idle", 0, 15, R"("isAlly": true)")}),
        nullptr);
    RobotNamed("Friend")->StateAlly();
    // These three may disappear during any step, so each is held by a Ref and tested before use.
    engine::Ref<Enemy> t = Held("T"), h = Held("H"), gone = Held("Gone");
    auto* portal =
        Make<PortalPower>(&Player::prefPortalPower, t->transform().position() + Vector3{0, 0.1f, 0});
    ASSERT_NE(portal, nullptr);
    const float launched = Now();
    portal->launchPortal(t.get());
    EXPECT_GE(LastPlayed("Blackhole"), launched - 1e-4f);
    StepSeconds(0.15);
    EXPECT_TRUE(Pinned(t.get()));
    EXPECT_TRUE(Pinned(h.get()));
    EXPECT_TRUE(Untouched(RobotNamed("Friend"))) << "allies are never swallowed";
    EXPECT_TRUE(Untouched(RobotNamed("Idle")));
    gone->DestroyEnemy();  // a robot destroyed in flight simply drops out

    // Both extremes start at floor level, so only a real rise or a real sinking moves them.
    float highest = 0;
    float tLowest = 0;
    while (Now() < launched + 1.05f) {
        StepFrames(1);
        // The references are tested after each step, since a robot can be removed within the
        // frame. The lowest height of T is thus the last one seen before its removal.
        if (h) highest = std::max(highest, h->transform().position().y);
        if (t) tLowest = std::min(tLowest, t->transform().position().y);
    }
    EXPECT_FALSE(t) << "sunk through the floor and removed (here by the kill zone under it)";
    // Being seen this far below the floor proves that the target sank, rather than being destroyed
    // where it stood.
    EXPECT_LT(tLowest, -1.5f);
    ASSERT_TRUE(h) << "still in flight";
    EXPECT_GT(highest, 3.f) << "an arc about 5 above the middle of its path";
    // About 1.65 s after the launch the flight has ended. H was still there at 1.05 s, so it was
    // taken on arrival and not at the start.
    StepSeconds(0.6);
    EXPECT_FALSE(h) << "swallowed at the end of its flight";
    EXPECT_TRUE(Untouched(RobotNamed("Friend")));
}

TEST_F(BlastPowerTests, APortalOnAnAllyLeavesItAloneAndSwallowsTheHostileRobotsAround) {
    ASSERT_NE(StartWithMap({Robot("Friend", 0, 12), Robot("H", 2.5f, 12)}), nullptr);
    Enemy* ally = RobotNamed("Friend");
    ally->StateAlly();
    engine::Ref<Enemy> h = Held("H");
    auto* portal =
        Make<PortalPower>(&Player::prefPortalPower, ally->transform().position() + Vector3{0, 0.1f, 0});
    portal->launchPortal(ally);
    // Longer than the whole flight in the test above, so H has had time to be swallowed and the
    // ally has had every chance to be touched.
    StepSeconds(1.8);
    EXPECT_TRUE(Untouched(ally));
    EXPECT_FALSE(h);
    EXPECT_EQ(CopiesOf("PortalPower"), 1) << "the portal stays under the map";
}

TEST_F(BlastPowerTests, SpentPowersStayUnderTheMapUntilTheGameReturnsHome) {
    ASSERT_NE(StartBlastMap(), nullptr);
    Make<OrbitalPower>(&Player::prefOrbitalPower, {0, 0, 12})->LaunchOrbitalPower(RobotNamed("T"));
    Make<ImpalePower>(&Player::prefImpalePower, {2.5f, 0, 12})->LaunchImpale(RobotNamed("A"));
    Make<PortalPower>(&Player::prefPortalPower, {-2, 0.1f, 14})->launchPortal(RobotNamed("O"));
    // Three seconds outlast the slowest of the three, the orbital strike with its two-second wait,
    // so the copies counted next are spent ones.
    StepSeconds(3);
    EXPECT_EQ(CopiesOf("OrbitalPower") + CopiesOf("ImpalePower") + CopiesOf("PortalPower"), 3);
    Play(false);
    SetState(Game::States::Home);  // the back button: the next map replaces this one
    StepFrames(2);
    // The search goes by type because CopiesOf returns 0 when there is no map, which would pass
    // here without proving that the powers are gone.
    EXPECT_TRUE(engine::FindObjectsOfType<OrbitalPower>().empty());
    EXPECT_TRUE(engine::FindObjectsOfType<ImpalePower>().empty());
    EXPECT_TRUE(engine::FindObjectsOfType<PortalPower>().empty());
}

}  // namespace
}  // namespace game::testing
