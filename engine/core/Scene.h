#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// An ordered set of root objects. The scene owns its roots.
class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    std::string name;
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(_roots.size()); }

private:
    friend class World;
    friend class Transform;
    friend class GameObject;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

// Builds a scene's content; called with the new scene active.
using SceneBuilder = std::function<bool(std::string_view sceneName)>;

// Static access to the current world's scenes.
class SceneManager {
public:
    static Scene& GetActiveScene();
    // Replaces the active scene at the end of the frame: its roots (not the persistent
    // ones) are destroyed, then the builder for `sceneName` fills the new scene.
    static void LoadScene(std::string sceneName);
    // Registers how scenes are built; a builder registered for "" serves every name
    // that has no builder of its own (the data-scene loader).
    static void RegisterSceneBuilder(std::string sceneName, SceneBuilder builder);
    // Hooks run once before the first scene loads (Engine::Start), in registration order.
    static void AddBeforeFirstSceneLoad(std::string hookName, std::function<void()> hook);
    static void ClearBeforeFirstSceneLoad();
    static const std::vector<std::pair<std::string, std::function<void()>>>& BeforeFirstSceneLoadHooks();
};

}  // namespace engine
