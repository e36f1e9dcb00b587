#pragma once

// Inside the resources module only: templates and scenes compiled from their files, and
// the builder that turns them into objects.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneAsset.h"

namespace engine {

struct PrefabAccess {
    static std::shared_ptr<Prefab> Make() { return std::shared_ptr<Prefab>(new Prefab()); }
    static void SetPath(Prefab& p, std::string path) { p._path = std::move(path); }
    static void SetRoot(Prefab& p, std::unique_ptr<detail::TemplateNode> root) { p._root = std::move(root); }
    static void MarkComplete(Prefab& p) { p._complete = true; }
};

struct SceneAssetAccess {
    static std::shared_ptr<SceneAsset> Make() { return std::shared_ptr<SceneAsset>(new SceneAsset()); }
    static void Set(SceneAsset& s, std::string path, std::vector<detail::TemplateNode> roots);
};

namespace detail {

// One {"ref": "Path", "component": "Type"} value.
struct RefTarget {
    std::string path;
    const TypeDesc* component = nullptr;  // set when the value names a component type
    bool broken = false;                  // reported when the file loaded; skipped on instantiation
};

struct CompiledField {
    const FieldDesc* field = nullptr;
    FieldSetter set;     // plain values
    bool isRef = false;  // Ref<T> or std::vector<Ref<T>>: resolved after the tree is built
    std::vector<RefTarget> refs;
    std::string where;  // "file: object 'A/B', component 'T', field 'f'" for error lines
};

struct CompiledComponent {
    const TypeDesc* type = nullptr;
    std::optional<bool> enabled;
    std::vector<CompiledField> fields;
    std::string where;  // "file: object 'A/B', component 'T'"
};

// A "set" entry on an instance node.
struct CompiledOverride {
    std::string objectPath;  // below the instance's root; "" is the root
    const TypeDesc* type = nullptr;
    std::optional<bool> enabled;
    std::vector<CompiledField> fields;
    std::string where;  // "file: object 'A/B', component 'T' (set)"
};

struct TemplateNode {
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<int> layer;
    std::optional<std::string> tag;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
    std::vector<CompiledComponent> components;
    std::vector<TemplateNode> children;
    std::shared_ptr<const Prefab> instance;  // set for {"template": ...} nodes
    std::vector<CompiledOverride> overrides;
    // Objects one copy of this node makes (itself or its instanced template's tree, plus its
    // children's), and how many levels of building it nests; both bounded as the file compiles.
    size_t objectCount = 1;
    int nesting = 1;

    // The object's name: its own, else the instanced template's root name.
    std::string EffectiveName() const;
};

// "missing template 'X'" when there is no such file, else the reason it failed to load.
std::string DescribeMissing(std::string_view what, std::string_view path, const std::string& loadError);

// Adds this module's asset and template decoders to the core built-ins (idempotent); the
// loader calls it before it decodes.
void EnsureAssetDecoders();

std::shared_ptr<const Prefab> CompilePrefab(const ResourceFile& file, std::string& error);
std::shared_ptr<const SceneAsset> CompileScene(const ResourceFile& file, std::string& error);

// Where {"ref": ...} paths start: a template's root, or the roots of a scene.
struct RefScope {
    GameObject* root = nullptr;
    const std::vector<GameObject*>* sceneRoots = nullptr;
};

// Builds compiled nodes into objects whose hooks are held back (inside a construction),
// then resolves the references once the whole tree exists.
class TemplateBuilder {
public:
    // Gives `object` the node's state, components and children (the name is the caller's).
    void Fill(GameObject& object, const TemplateNode& node, const RefScope& scope);
    void ResolveRefs();

private:
    struct PendingRef {
        Component* component;
        const CompiledField* field;
        RefScope scope;
        bool cancelled = false;
    };
    void ApplyField(Component& component, const CompiledField& field, const RefScope& scope);
    GameObject* Lookup(const RefScope& scope, const std::string& path) const;
    struct PairHash {
        size_t operator()(const std::pair<const void*, const void*>& key) const noexcept {
            return std::hash<const void*>()(key.first) * 31u ^ std::hash<const void*>()(key.second);
        }
    };
    std::vector<PendingRef> _refs;
    // (component, field) -> its live entry in _refs, so a later value replaces the earlier
    // one without scanning every pending reference
    std::unordered_map<std::pair<const void*, const void*>, size_t, PairHash> _refIndex;
};

}  // namespace detail
}  // namespace engine
