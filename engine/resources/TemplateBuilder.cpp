/*
 * Turns compiled template nodes into live objects in two phases. Fill sets up an object, its
 * components, overrides and children, writing plain values at once but only queueing references;
 * ResolveRefs then looks up each queued path, when the objects it may name exist. The queue keeps
 * pointers to the compiled fields and to the scope's root list, so the nodes and that list must
 * stay in place until ResolveRefs has run.
 */
#include "engine/resources/TemplateData.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/JsonAccess.h"

namespace engine::detail {
namespace {

void SetEnabled(Component& component, bool enabled, const std::string& where) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->SetEnabled(enabled);
    } else {
        LogError(Str(where, ": \"enabled\" is for behaviours; this component is always enabled"),
                 "resources");
    }
}

// Takes the first match in the object's component order. IsA lets a base type find a derived
// component.
Component* FirstComponentOf(GameObject& object, const TypeDesc& type) {
    for (const auto& c : object.components())
        if (c->type().IsA(type)) return c.get();
    return nullptr;
}

// Fields typed with a component base class take exactly the component a reference names;
// other Ref<T> fields take the object's first T (FieldDesc::assignRef).
bool AssignExact(const FieldDesc& field, void* address, Component& component) {
    if (field.type == typeid(Ref<Component>)) {
        *static_cast<Ref<Component>*>(address) = Ref<Component>(&component);
        return true;
    }
    if (field.type == typeid(std::vector<Ref<Component>>)) {
        // List fields grow by one entry per call, so their order follows the paths in the file.
        static_cast<std::vector<Ref<Component>>*>(address)->push_back(Ref<Component>(&component));
        return true;
    }
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour && field.type == typeid(Ref<Behaviour>)) {
        *static_cast<Ref<Behaviour>*>(address) = Ref<Behaviour>(behaviour);
        return true;
    }
    if (behaviour && field.type == typeid(std::vector<Ref<Behaviour>>)) {
        static_cast<std::vector<Ref<Behaviour>>*>(address)->push_back(Ref<Behaviour>(behaviour));
        return true;
    }
    // False sends the caller on to the field's own assignRef.
    return false;
}

}  // namespace

// Applies the instanced template first and the node's own values after it, so the node wins
// wherever both set something; an unset optional leaves the template's value or the default.
void TemplateBuilder::Fill(GameObject& object, const TemplateNode& node, const RefScope& scope) {
    // The template's own paths start at this copy's root, even inside a scene, hence the new scope
    // without scene roots.
    if (node.instance) Fill(object, node.instance->root(), RefScope{&object, nullptr});
    if (node.layer) object.layer = *node.layer;
    if (node.tag) object.tag = *node.tag;
    Transform& t = object.transform();
    if (node.position) t.SetLocalPosition(*node.position);
    if (node.rotation) t.SetLocalRotation(*node.rotation);
    if (node.scale) t.SetLocalScale(*node.scale);
    if (node.active) object.SetActive(*node.active);

    for (const CompiledComponent& compiled : node.components) {
        Component* component = object.AddComponent(*compiled.type);
        if (!component) continue;
        if (compiled.enabled) SetEnabled(*component, *compiled.enabled, compiled.where);
        for (const CompiledField& field : compiled.fields) ApplyField(*component, field, scope);
    }
    // Runs before the node's own children are created, so a path reaches the template's objects,
    // as CompileOverrides checked. References in an override use the outer scope, not the copy's.
    for (const CompiledOverride& entry : node.overrides) {
        GameObject* target = &object;
        if (!entry.objectPath.empty()) {
            Transform* found = object.transform().Find(entry.objectPath);
            target = found ? &found->gameObject() : nullptr;
        }
        Component* component = target ? FirstComponentOf(*target, *entry.type) : nullptr;
        if (!component) {
            LogError(Str(entry.where, ": no such component on the copy"), "resources");
            continue;
        }
        if (entry.enabled) SetEnabled(*component, *entry.enabled, entry.where);
        for (const CompiledField& field : entry.fields) ApplyField(*component, field, scope);
    }
    for (const TemplateNode& childNode : node.children) {
        GameObject* child = GameObject::Create(childNode.EffectiveName(), &object.transform());
        Fill(*child, childNode, scope);
    }
}

void TemplateBuilder::ApplyField(Component& component, const CompiledField& field, const RefScope& scope) {
    if (!field.isRef) {
        field.set(field.field->address(component));
        return;
    }
    // a later value for the same field (an override) replaces the earlier one
    auto [it, inserted] = _refIndex.try_emplace({&component, field.field}, _refs.size());
    // With one reference queued at index 0, an override of the same field cancels entry 0, moves
    // the index to 1 and is pushed there. Cancelling in place keeps the other indices valid.
    if (!inserted) {
        _refs[it->second].cancelled = true;
        it->second = _refs.size();
    }
    _refs.push_back({&component, &field, scope});
}

// In a scene the first part of the path picks a living root by name: "Door/Handle" finds root
// "Door", then "Handle" below it. In a template the path starts below the scope's root, and an
// empty path or "." is that root.
GameObject* TemplateBuilder::Lookup(const RefScope& scope, const std::string& path) const {
    std::string_view rest = path;
    if (scope.sceneRoots) {
        size_t slash = rest.find('/');
        std::string_view first = rest.substr(0, slash);
        for (GameObject* root : *scope.sceneRoots) {
            if (root->IsAlive() && root->name == first) {
                if (slash == std::string_view::npos) return root;
                Transform* found = root->transform().Find(rest.substr(slash + 1));
                return found ? &found->gameObject() : nullptr;
            }
        }
        return nullptr;
    }
    if (rest.empty() || rest == ".") return scope.root;
    if (rest.substr(0, 2) == "./") rest.remove_prefix(2);
    Transform* found = scope.root->transform().Find(rest);
    return found ? &found->gameObject() : nullptr;
}

void TemplateBuilder::ResolveRefs() {
    for (const PendingRef& pending : _refs) {
        if (pending.cancelled || !pending.component->IsAlive()) continue;
        const CompiledField& field = *pending.field;
        void* address = field.field->address(*pending.component);
        for (const RefTarget& ref : field.refs) {
            // Already reported when the template was compiled, so it isn't logged again for each
            // copy.
            if (ref.broken) continue;
            GameObject* target = Lookup(pending.scope, ref.path);
            if (!target) {
                LogError(Str(field.where, ": bad reference: no object '", ref.path, "'"), "resources");
                continue;
            }
            bool assigned = false;
            if (ref.component) {
                Component* named = FirstComponentOf(*target, *ref.component);
                if (!named) {
                    LogError(Str(field.where, ": bad reference: object '", ref.path, "' has no component '",
                                 ref.component->name, "'"),
                             "resources");
                    continue;
                }
                assigned = AssignExact(*field.field, address, *named);
            }
            // Reached when no component was named or the field's type isn't one AssignExact
            // handles; assignRef then searches the target object itself.
            if (!assigned && !field.field->assignRef(address, *target)) {
                LogError(Str(field.where, ": bad reference: object '", ref.path,
                             "' has nothing of the field's type"),
                         "resources");
            }
        }
    }
    // Cleared together, because the index holds positions in `_refs`.
    _refs.clear();
    _refIndex.clear();
}

}  // namespace engine::detail
