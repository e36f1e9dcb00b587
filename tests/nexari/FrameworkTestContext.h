#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/graphics/Screen.h"
#include "nexari/ABTestingManager.h"
#include "nexari/MmpManager.h"
#include "nexari/QVConfig.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"
#include "tests/support/EngineTestContext.h"

namespace nexari::testing {

// Records what the attribution hub forwards to its back-end.
class RecordingMmp : public MmpBaseManager {
public:
    static std::vector<std::string>& Sent() {
        static std::vector<std::string> sent;
        return sent;
    }
    void SendEvent(const std::string& eventName) override { Sent().push_back(eventName); }
};

// A fresh engine and an in-memory store per test, and a hub built in code with the
// core managers (the template in resources/ is exercised by the start-up tests).
class FrameworkTestContext : public engine::testing::EngineTestContext {
protected:
    FrameworkTestContext() : store(std::make_shared<engine::MemoryKeyValueStore>()) {
        engine::PlayerPrefs::SetStore(store);
        engine::Application::SetInstallMode(engine::ApplicationInstallMode::DeveloperBuild);
        engine::Application::SetDebugBuild(false);
        RecordingMmp::Sent().clear();
        // The hub built here carries only the core managers; tests that start the shipped
        // template register the framework's types, which sets the full list again.
        QVManager::ExpectedManagers().clear();
        config = engine::ScriptableObject::CreateInstance<QVConfig>();
    }
    ~FrameworkTestContext() override {
        engine::Application::SetInstallMode(engine::ApplicationInstallMode::Store);
        engine::Application::SetDebugBuild(false);
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Screen::ResetResolution();  // tests of screen sizes leave theirs behind
    }

    // The hub's object with the given extra parts added after the core managers.
    QVManager* CreateHub(const std::function<void(engine::GameObject&)>& extra = {}) {
        engine::GameObject* root = engine::Instantiate("QVManager(Clone)", [&](engine::GameObject& hub) {
            hub.AddComponent<QVManager>()->qvConfig = config;
            hub.AddComponent<QVDataManager>();
            hub.AddComponent<ABTestingManager>();
            engine::GameObject* back = engine::GameObject::Create("Tenjin", &hub.transform());
            auto* mmp = hub.AddComponent<MmpManager>();
            mmp->tenjinManager = back->AddComponent<RecordingMmp>();
            if (extra) extra(hub);
        });
        return root ? root->GetComponent<QVManager>() : nullptr;
    }

    // A new run on the same store: the old hub goes with the old engine.
    QVManager* NextRun() {
        RestartEngine();
        return CreateHub();
    }

    std::shared_ptr<engine::MemoryKeyValueStore> store;
    std::shared_ptr<QVConfig> config;
};

}  // namespace nexari::testing
