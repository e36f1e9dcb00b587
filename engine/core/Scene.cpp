/*
 * Lists a scene's roots and forwards scene requests to the current World, which has to exist by
 * then. The hooks are kept apart in a process-wide list, so they can be added before there is a
 * world.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {
namespace {
// Built on first use, so hooks may be added during static initialization in other source files.
std::vector<std::pair<std::string, std::function<void()>>>& Hooks() {
    static std::vector<std::pair<std::string, std::function<void()>>> hooks;
    return hooks;
}
}  // namespace

// The pointers do not own: each is valid only while its object lives.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

Scene& SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}
void SceneManager::LoadScene(std::string sceneName) {
    World::Get().RequestSceneLoad(std::move(sceneName));
}
void SceneManager::RegisterSceneBuilder(std::string sceneName, SceneBuilder builder) {
    World::Get().RegisterSceneBuilder(std::move(sceneName), std::move(builder));
}
void SceneManager::AddBeforeFirstSceneLoad(std::string hookName, std::function<void()> hook) {
    Hooks().emplace_back(std::move(hookName), std::move(hook));
}
void SceneManager::ClearBeforeFirstSceneLoad() {
    Hooks().clear();
}
// This is the live list, so adding or clearing hooks while walking it invalidates the iterators.
const std::vector<std::pair<std::string, std::function<void()>>>& SceneManager::BeforeFirstSceneLoadHooks() {
    return Hooks();
}

}  // namespace engine
