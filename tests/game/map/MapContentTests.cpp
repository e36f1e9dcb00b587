/*
 * Instantiates each numbered map template on its own and checks that its stations can be reached
 * and ended, that its boss matches its catalogue, and that its spawners and kill zones are set up.
 * Templates() turns a folder into an ordered list of paths, and CheckMap() takes one path from
 * loading to destruction. The navigation mesh comes from the shared NavigationWorld, so it is read
 * after the map is instantiated, and the map is destroyed before the next one is loaded. A failed
 * ASSERT inside CheckMap() leaves only that call; the loop in the test goes on with the next path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/core/GameLayers.h"
#include "game/core/QVBehaviour.h"
#include "game/map/Killer.h"
#include "game/map/Map.h"
#include "game/map/Step.h"
#include "game/robots/Boss.h"
#include "game/robots/Enemy.h"
#include "game/robots/Spawner.h"
#include "tests/game/core/CoreTestSupport.h"
#include "tests/support/EngineTestContext.h"

namespace game::testing {
namespace {

// Every shipped map and boss map, each instantiated alone (no hub, no Game), checked for
// what a level needs to be playable.
class MapContentTests : public engine::testing::EngineTestContext {
protected:
    // References are cleared before as well as after each test, so a map never starts with scene
    // objects left by another fixture.
    MapContentTests() {
        RegisterAllTypes();
        QVBehaviour::ClearSceneReferences();
    }
    ~MapContentTests() override { QVBehaviour::ClearSceneReferences(); }

    // The catalogue's templates "<folder>/<stem>0", 1, ... ; every file of the folder must be one.
    static std::vector<std::string> Templates(const std::string& folder, const std::string& stem) {
        std::string error;
        std::vector<std::string> files = engine::Resources::List(folder, {".json"}, error);
        EXPECT_TRUE(error.empty()) << error;
        for (std::string& file : files) file = folder + "/" + file;
        std::vector<std::string> numbered;
        // As many names are generated as there are files, so a gap cannot hide: Map0 and Map2 on
        // disk produce Map0 and Map1 here, and the comparison fails.
        for (size_t i = 0; i < files.size(); ++i) numbered.push_back(folder + "/" + stem + std::to_string(i));
        std::vector<std::string> sorted = numbered;
        // The listing is compared in text order, where Map10 comes before Map2. Only this copy is
        // sorted; the returned list keeps the numeric order.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(files, sorted) << "numbered from 0 without gaps";
        return numbered;
    }

    // Checks one instantiated map; `boss` tells which catalogue it came from.
    void CheckMap(const std::string& path, bool bossMap) {
        SCOPED_TRACE(path);
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* root = engine::Instantiate(prefab);
        ASSERT_NE(root, nullptr);
        Map* map = root->GetComponent<Map>();
        ASSERT_NE(map, nullptr) << "the root carries the Map";
        ASSERT_FALSE(map->steps.empty()) << "at least one active station";
        const auto& mesh = engine::NavigationWorld::Get().navMesh();
        ASSERT_NE(mesh, nullptr) << "the map's surface built no mesh";

        for (size_t i = 0; i < map->steps.size(); ++i) {
            SCOPED_TRACE("station " + std::to_string(i));
            Step* step = map->steps[i].get();
            ASSERT_NE(step, nullptr);
            // Hostile robots are counted apart from the walking checks below, which apply to
            // allies too.
            int hostile = 0;
            for (Enemy* enemy : step->GetComponentsInChildren<Enemy>(false))
                if (!enemy->isAlly) ++hostile;
            for (Enemy* enemy : step->GetComponentsInChildren<Enemy>(false)) {
                // Two separate conditions: the robot must stand within the placement search
                // distance of the mesh, and a path must lead from there to its station. An empty
                // path means there is no way to walk.
                const engine::Vector3 stand = enemy->transform().position();
                std::optional<engine::Vector3> ground =
                    mesh->SamplePosition(stand, engine::NavigationWorld::kPlacementSearchMeters);
                EXPECT_TRUE(ground.has_value()) << enemy->gameObject().name << " stands off the mesh at "
                                                << stand.x << ", " << stand.y << ", " << stand.z;
                EXPECT_FALSE(mesh->FindPath(stand, step->transform().position()).empty())
                    << enemy->gameObject().name << " cannot walk to its station";
            }
            // The floors are one walkable whole (a plank beside each gap): a robot thrown onto a
            // later floor can walk back, or its station would never end.
            if (i + 1 < map->steps.size() && map->steps[i + 1]) {
                // Checking neighbours is enough to link the whole map: with three stations, 0 to 1
                // and 1 to 2 join all of them. The last station has no successor and is skipped.
                EXPECT_FALSE(
                    mesh->FindPath(step->transform().position(), map->steps[i + 1]->transform().position())
                        .empty())
                    << "no walk to the next station";
            }
            // Boss maps are exempt because clearing robots does not end their stations; the boss's
            // death ends the level.
            if (!bossMap) {
                EXPECT_GT(hostile, 0) << "a normal station without a hostile robot never ends";
            }
            const engine::Vector3 at = step->transform().position();
            std::optional<engine::Vector3> onMesh =
                mesh->SamplePosition(at, engine::NavigationWorld::kPlacementSearchMeters);
            // This has to be an ASSERT, since the next line dereferences the optional.
            ASSERT_TRUE(onMesh.has_value()) << "the station is off the navigation mesh";
            EXPECT_LE(glm::distance(*onMesh, at), engine::NavigationWorld::kPlacementSearchMeters);
        }

        const std::vector<Boss*> bosses = root->GetComponentsInChildren<Boss>(true);
        if (bossMap) {
            // Stops here on any other count, so that bosses[0] below is valid.
            ASSERT_EQ(bosses.size(), 1u) << "a boss map has exactly one boss";
            EXPECT_GT(bosses[0]->hp, 0.f);
            EXPECT_EQ(map->boss.get(), bosses[0]) << "the Map knows its boss";
            // the boss bar shows the boss of this map, as the level's pips announced it
            const std::string number = path.substr(path.find_last_not_of("0123456789") + 1);
            // The number is the run of digits that ends the path: "MapsBoss/MapBoss3" gives "3"
            // and expects BossIcon3, while "MapsBoss/MapBoss12" gives "12" as a whole.
            EXPECT_EQ(bosses[0]->bossIconSprite.name, "BossIcons/BossIcon" + number);
            EXPECT_TRUE(map->isBossMap());
        } else {
            EXPECT_TRUE(bosses.empty());
            EXPECT_EQ(map->boss.get(), nullptr);
        }

        // Each slot is really instantiated, because a nested Spawner may sit on any child of the
        // template. A spawned robot that carried one could multiply without end.
        for (Spawner* spawner : root->GetComponentsInChildren<Spawner>(true)) {
            for (const auto& spawned : spawner->enemiesToSpawn) {
                ASSERT_NE(spawned, nullptr) << "a spawner with an empty slot";
                engine::GameObject* copy = engine::Instantiate(spawned);
                ASSERT_NE(copy, nullptr);
                EXPECT_EQ(copy->GetComponentInChildren<Spawner>(true), nullptr)
                    << spawned->path() << " would spawn spawners";
                // The copy goes at once, so it does not stay in the scene while the remaining
                // slots are checked.
                engine::DestroyImmediate(copy);
            }
        }

        const std::vector<Killer*> killers = root->GetComponentsInChildren<Killer>(true);
        EXPECT_FALSE(killers.empty()) << "robots pushed off the floor must be caught";
        for (Killer* killer : killers) {
            // All three settings matter: the layer, a collider on the Killer's own object, and the
            // trigger flag, which lets a falling robot enter the zone instead of landing on it.
            EXPECT_EQ(killer->gameObject().layer, GameLayers::kKillZone) << killer->gameObject().name;
            auto* zone = killer->GetComponent<engine::Collider>();
            ASSERT_NE(zone, nullptr);
            EXPECT_TRUE(zone->isTrigger);
        }
        // Destroyed at once rather than at the end of a frame, because the caller loads the next
        // map without stepping any frames.
        engine::DestroyImmediate(root);
    }
};

TEST_F(MapContentTests, EveryNormalMapIsPlayable) {
    const std::vector<std::string> maps = Templates("Maps", "Map");
    // A minimum count keeps the test from passing on an empty folder, where the loop would check
    // nothing.
    ASSERT_GE(maps.size(), 3u);
    for (const std::string& path : maps) CheckMap(path, false);
}

TEST_F(MapContentTests, EveryBossMapIsPlayable) {
    const std::vector<std::string> maps = Templates("MapsBoss", "MapBoss");
    // As with the normal maps, an empty list must fail instead of passing without a single check.
    ASSERT_GE(maps.size(), 1u);
    for (const std::string& path : maps) CheckMap(path, true);
}

}  // namespace
}  // namespace game::testing
