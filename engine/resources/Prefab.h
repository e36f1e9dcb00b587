#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
struct TemplateNode;
}

// A loaded object template (a "*.json" object tree), shared immutable. Load it with
// Resources::Load<Prefab>("Robots/Robot"), hold it in a std::shared_ptr<const Prefab> field
// ({"asset": "Robots/Robot"}), and make copies with Instantiate.
//
// File format: an object tree with "name", "active", "layer" (number or layer name), "tag",
// "transform" {"position", "rotation" (Euler degrees), "scale"}, "components" (each
// {"type": "Name", "enabled": false (behaviours only), field: value, ...}) and "children".
// A node {"template": "Path", ...} instances another template; it may rename it, set its
// active flag, layer, tag, pose, add components and children, and override component
// fields of the instanced tree with "set": {"Type": {...}, "Child/Path:Type": {...}}: the
// key without ':' names a component type on the instance's root, with ':' an object path
// below the instance's root, then a type; the first component of that type (or a subclass)
// is changed. A {"ref": "Path/To/Child"} value names an object of the file's own tree
// relative to its root ("" or "." is the root): the path inside an instanced template is
// relative to that template's root, the path in a "set" relative to the file that wrote it.
// Bounds on what one template or scene file may ask for, so that a hostile file fails with
// an error line instead of exhausting the stack or the memory: objects one copy makes,
// levels of objects (children and instanced templates together), and templates loading
// inside templates. Authored content stays far below them.
inline constexpr size_t kMaxObjectsPerCopy = 50000;
inline constexpr int kMaxObjectNesting = 128;
inline constexpr int kMaxTemplateNesting = 16;

class Prefab {
public:
    ~Prefab();

    // The root object's name.
    const std::string& name() const;
    // The resource path the template was loaded from.
    const std::string& path() const { return _path; }

    // The compiled tree (used by the module's loaders).
    const detail::TemplateNode& root() const { return *_root; }
    // False while the template is still loading (a template may hold a handle to itself).
    bool complete() const { return _complete; }

private:
    friend struct PrefabAccess;
    Prefab();
    std::string _path;
    std::unique_ptr<detail::TemplateNode> _root;
    bool _complete = false;
};

// A copy of `prefab` under `parent` (null: a root of the active scene), keeping the
// template's local pose, named after the template's root + "(Clone)". The whole tree is
// built first with its references resolved into the copy; then its creation and enable
// hooks run in wake order, inside this call. Null if the copy destroyed itself while waking.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// As above, then places the copy's root at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// The same for a held template; null with an error line when `prefab` is null.
GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace engine
