#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateData.h"
#include "game/map/Map.h"
#include "game/map/Step.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/robots/Boss.h"
#include "game/robots/Enemy.h"
#include "nexari/Sound/SoundElement.h"
#include "tests/support/GameTestContext.h"

namespace game::testing {

// The game scene with its level replaced by a small map: a 40 x 60 floor centred on
// z = 10 (x from -20 to 20, z from -20 to 40) with its navmesh, a kill zone under it, and
// two stations, "Step0" at the origin (where the avatar stands, facing +z) and "Step1" at
// z = 30. Each station holds the robot nodes a test gives (template JSON children).
class RobotTestContext : public GameTestContext {
protected:
    // A robot node of a station: the basic robot at (x, 0, z), with extra "set" fields for
    // its Enemy (e.g. R"("hp": 2)").
    static std::string Robot(const std::string& name, float x, float z, const std::string& enemyFields = "",
                             const std::string& templatePath = "Robots/RobotBasic") {
        return R"({"template": ")" + templatePath + R"(", "name": ")" + name +
               R"(", "transform": {"position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
               R"(], "rotation": [0, 180, 0]}, "set": {"Enemy": {)" + enemyFields + "}}}";
    }

    // Starts the game (state Home; with startEngine false, the game already started) and swaps
    // its map for the fixture map. `extra` are more
    // children of the map's root (an idle ally, a boss).
    Map* StartWithMap(const std::vector<std::string>& step0, const std::vector<std::string>& step1 = {},
                      const std::vector<std::string>& extra = {}, const std::string& mapFields = "",
                      bool startEngine = true) {
        engine::Random::InitState(1234);
        if (startEngine) StartGame();
        EXPECT_NE(game(), nullptr);
        if (!game()) return nullptr;
        if (Map* old = game()->map()) engine::DestroyImmediate(&old->gameObject());
        std::string text =
            R"({"name": "TestMap", "components": [{"type": "Map", "powerLimit": 3, "stepsParent": {"ref": "Steps"})" +
            mapFields + R"(}, {"type": "NavMeshSurface"}], "children": [
          {"name": "Floor", "transform": {"position": [0, -0.5, 10], "scale": [40, 1, 60]},
           "components": [{"type": "BoxCollider"}, {"type": "NavMeshSource", "shape": "Box"}]},
          {"name": "KillZone", "layer": 9, "transform": {"position": [0, -3, 10], "scale": [300, 2, 300]},
           "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Killer"}]},
          {"name": "Steps", "children": [
            {"name": "Step0", "components": [{"type": "Step"}], "children": [)" +
            Join(step0) + R"(]},
            {"name": "Step1", "transform": {"position": [0, 0, 30]}, "components": [{"type": "Step"}],
             "children": [)" +
            Join(step1) + R"(]}]})" + (extra.empty() ? "" : ", " + Join(extra)) + "]}";
        engine::ResourceFile file;
        file.path = file.stem = "TestMap";
        file.fileName = "TestMap.json";
        file.bytes = text;
        file.publish = [](std::shared_ptr<const void>) {};
        std::string error;
        _mapPrefab = engine::detail::CompilePrefab(file, error);
        EXPECT_TRUE(_mapPrefab) << error;
        if (!_mapPrefab) return nullptr;
        engine::GameObject* root = engine::Instantiate(*_mapPrefab, &game()->transform());
        Map* map = root ? root->GetComponent<Map>() : nullptr;
        game()->SetMap(map);
        StepFrames(1);  // the stations' first frame sets their robots up
        return map;
    }

    // Play starts; the avatar's jump onto station 0 lasts 2 s, then its robots chase.
    void Play(bool waitForLanding = true) {
        SetState(Game::States::Playing);
        if (waitForLanding) StepSeconds(2.05);
    }

    Enemy* RobotNamed(const std::string& name) const {
        Map* m = map();
        if (!m) return nullptr;
        for (Enemy* e : m->GetComponentsInChildren<Enemy>(true))
            if (e->gameObject().name == name) return e;
        return nullptr;
    }
    Step* StepAt(int index) const {
        Map* m = map();
        return m && index < static_cast<int>(m->steps.size()) ? m->steps[static_cast<size_t>(index)].get()
                                                              : nullptr;
    }
    engine::Transform* Avatar() const {
        Player* p = PlayerOf();
        return p && p->character ? &p->character->transform() : nullptr;
    }
    Player* PlayerOf() const {
        for (Player* p : engine::FindObjectsOfType<Player>()) return p;
        return nullptr;
    }
    static engine::NavMeshAgent* Agent(Enemy* e) { return e->GetComponent<engine::NavMeshAgent>(); }
    static engine::Animator* AnimatorOf(Enemy* e) { return e->GetComponent<engine::Animator>(); }
    static bool Listed(Step* step, Enemy* e) {
        int n = 0;
        for (const auto& r : step->enemies) n += r.get() == e ? 1 : 0;
        return n == 1;
    }
    static int Count(Step* step, Enemy* e) {
        int n = 0;
        for (const auto& r : step->enemies) n += r.get() == e ? 1 : 0;
        return n;
    }

    // The sound manager's pooled element of an effect name, once it has played (null before).
    static nexari::SoundElement* Effect(const std::string& name) {
        for (nexari::SoundElement* e : engine::FindObjectsOfType<nexari::SoundElement>())
            if (e->gameObject().name == "AudioSourceEffects-" + name) return e;
        return nullptr;
    }
    // Game time of the effect's last play (its element's next allowed time less the 0.03 s
    // interval), or -1 when it never played.
    static float LastPlayed(const std::string& name) {
        nexari::SoundElement* e = Effect(name);
        return e ? e->time - 0.03f : -1.f;
    }
    // Names among `names` whose effect played at or after game time `since`.
    static std::vector<std::string> PlayedSince(const std::vector<std::string>& names, float since) {
        std::vector<std::string> played;
        for (const std::string& n : names)
            if (LastPlayed(n) >= since - 1e-4f) played.push_back(n);
        return played;
    }
    static std::vector<std::string> Numbered(const std::string& base, int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i) names.push_back(base + std::to_string(i));
        return names;
    }

private:
    static std::string Join(const std::vector<std::string>& nodes) {
        std::string out;
        for (const auto& n : nodes) out += (out.empty() ? "" : ", ") + n;
        return out;
    }
    std::shared_ptr<const engine::Prefab> _mapPrefab;
};

}  // namespace game::testing
