#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "app/TypeRegistrations.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/graphics/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/actions/ButtonAction.h"
#include "game/core/DataManager.h"
#include "game/core/GameLayers.h"
#include "game/core/QVBehaviour.h"
#include "game/map/Map.h"
#include "game/map/Step.h"
#include "game/player/Cam.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/player/RemoveEvent.h"
#include "game/robots/Enemy.h"
#include "tests/support/EngineTestContext.h"

namespace game::testing {

// A small scene on the null platform: a root with DataManager and Cam, the shipped Player
// template under it wearing a skin template, robots from the shipped robot template, and
// plain boxes for walls and kill zones. No Game: tests drive what the Game would.
class PlayerScene : public engine::testing::EngineTestContext {
protected:
    PlayerScene() : store(std::make_shared<engine::MemoryKeyValueStore>()) {
        engine::PlayerPrefs::SetStore(store);
        for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
        engine::Resources::ClearCache();
        QVBehaviour::ClearSceneReferences();
        ButtonAction::onComplete = nullptr;
    }
    ~PlayerScene() override {
        QVBehaviour::ClearSceneReferences();
        ButtonAction::onComplete = nullptr;
        engine::PlayerPrefs::SetStore(nullptr);
    }

    static std::shared_ptr<const engine::Prefab> Template(const std::string& path) {
        return engine::Resources::Load<engine::Prefab>(path);
    }

    // The scene root and the Player wearing `skin` ("" for none), after its first frame.
    Player* BuildPlayer(const std::string& skin = "Skins/SkinClassic") {
        root = engine::Instantiate("Scene", [](engine::GameObject& o) {
            o.AddComponent<DataManager>();
            o.AddComponent<Cam>();
        });
        engine::GameObject* object = engine::Instantiate(Template("Prefabs/Player"), &root->transform());
        player = object->GetComponent<Player>();
        if (!skin.empty()) player->ChangeSkin(Template(skin));
        StepFrames(1);
        return player;
    }

    // A map root "Level" with one station "Steps/Step0" at the origin; robots go under `step`.
    Map* BuildMap(int powerLimit = 3) {
        engine::GameObject* level = engine::Instantiate("Level", [&](engine::GameObject& o) {
            auto* steps = engine::GameObject::Create("Steps", &o.transform());
            auto* s = engine::GameObject::Create("Step0", &steps->transform());
            s->AddComponent<Step>();
            auto* m = o.AddComponent<Map>();
            m->stepsParent = engine::Ref<engine::GameObject>(steps);
            m->powerLimit = powerLimit;
        });
        map = level->GetComponent<Map>();
        step = map->steps.empty() ? nullptr : map->steps.front().get();
        return map;
    }

    // A robot from the shipped template at `position`, under `parent` (a station) or a root.
    Enemy* AddRobot(const engine::Vector3& position, engine::Transform* parent = nullptr) {
        engine::GameObject* robot =
            engine::Instantiate(Template("Robots/RobotBasic"), position, engine::Euler(0, 180, 0), parent);
        return robot ? robot->GetComponent<Enemy>() : nullptr;
    }

    // A box collider (a wall on Default, or a kill-zone trigger) centred at `position`.
    engine::GameObject* AddBox(const engine::Vector3& position, const engine::Vector3& size, int layer,
                               bool trigger = false) {
        return engine::Instantiate("Box", [&](engine::GameObject& box) {
            box.layer = layer;
            box.transform().SetPosition(position);
            box.transform().SetLocalScale(size);
            box.AddComponent<engine::BoxCollider>()->isTrigger = trigger;
        });
    }

    // Turns the avatar (as the pan does: local pitch and yaw) so that the aim ray from the aim
    // line's start runs through `point`.
    void AimAt(const engine::Vector3& point) {
        engine::Transform& avatar = player->character->transform();
        for (int i = 0; i < 8; ++i) {
            const engine::Vector3 d = glm::normalize(point - player->aimStartPos()->position());
            const float yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
            const float pitch = -std::asin(d.y) * engine::kRad2Deg;
            avatar.SetLocalEulerAngles({pitch, yaw, 0});
        }
    }

    static void Press(TypeRemoteButton button) { RemoveEvent::onPressButton().Invoke(button); }

    std::shared_ptr<engine::MemoryKeyValueStore> store;
    engine::GameObject* root = nullptr;
    Player* player = nullptr;
    Map* map = nullptr;
    Step* step = nullptr;
};

}  // namespace game::testing
