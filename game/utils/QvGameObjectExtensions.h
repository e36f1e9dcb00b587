#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

// Lookups and edits over an object's hierarchy; children are visited in child order.
// With `assert`, a lookup that finds nothing logs "<name> do not have object <n>".
class QvGameObjectExtensions {
public:
    // The first direct child named exactly `n`.
    static engine::GameObject* GetChildGameObjectByName(const engine::GameObject& that, std::string_view n,
                                                        bool assert = false);
    // The first direct child whose name begins with `n`.
    static engine::GameObject* GetChildGameObjectByNameStart(const engine::GameObject& that,
                                                             std::string_view n, bool assert = false);
    // Depth first: a child named `n`, else the same search below it.
    static engine::GameObject* GetChildGameObjectByNameRec(const engine::GameObject& that, std::string_view n,
                                                           bool assert = false);
    // Every descendant named `n`, depth first, without looking below a match.
    static std::vector<engine::GameObject*> GetChildGameObjectsByNameRec(const engine::GameObject& that,
                                                                         std::string_view n,
                                                                         bool assert = false);
    // A new empty child named `n`, keeping its world placement.
    static engine::GameObject* AddGameObject(engine::GameObject& that, std::string n);
    // A new UI child named `n` with a RectTransform of size (x, y), at local zero, scale one.
    static engine::GameObject* AddGameObjectRT(engine::GameObject& that, std::string n, float x, float y);
    // `that` and every descendant on `layer`.
    static void SetLayerRec(engine::GameObject& that, int layer);
    // Every material slot of the renderers of `that` and its active descendants becomes `mat`.
    static void ChangeAllMaterial(engine::GameObject& that, const std::shared_ptr<engine::Material>& mat);
    // Every active image and text of `that`'s hierarchy (its own included): running tweens
    // finished at once, then its alpha tweened to `fade` over `time` seconds.
    static void FadeAll(engine::GameObject& that, float fade, float time);
};

}  // namespace game
