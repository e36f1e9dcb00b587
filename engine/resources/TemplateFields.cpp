#include "engine/resources/TemplateFields.h"

#include <algorithm>
#include <vector>

#include "engine/resources/TemplateData.h"

namespace engine {
namespace {

void Apply(const std::vector<detail::CompiledField>& fields, const std::vector<const FieldDesc*>& allowed,
           Object& out) {
    for (const detail::CompiledField& f : fields) {
        if (f.isRef || !f.set || !f.field) continue;
        if (std::find(allowed.begin(), allowed.end(), f.field) == allowed.end()) continue;
        f.set(f.field->address(out));
    }
}

// The type of the component read on `node`'s root, or null when it has none of `type`.
const TypeDesc* Read(const detail::TemplateNode& node, const TypeDesc& type,
                     const std::vector<const FieldDesc*>& allowed, Object& out) {
    const TypeDesc* chosen = nullptr;
    // a copy holds the instanced template's components first, then the node's own
    if (node.instance && node.instance->complete()) chosen = Read(node.instance->root(), type, allowed, out);
    if (!chosen) {
        for (const detail::CompiledComponent& c : node.components) {
            if (!c.type || !c.type->IsA(type)) continue;
            Apply(c.fields, allowed, out);
            chosen = c.type;
            break;
        }
    }
    if (!chosen) return nullptr;
    for (const detail::CompiledOverride& o : node.overrides)
        if (o.objectPath.empty() && o.type && chosen->IsA(*o.type)) Apply(o.fields, allowed, out);
    return chosen;
}

}  // namespace

bool ReadTemplateFields(const Prefab& prefab, const TypeDesc& type, Object& out) {
    if (!prefab.complete()) return false;
    const std::vector<const FieldDesc*> allowed = type.AllFields();
    return Read(prefab.root(), type, allowed, out) != nullptr;
}

}  // namespace engine
