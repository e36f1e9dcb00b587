#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Prefab.h"

namespace engine {

// Reads, without building the template, the plain field values that a copy of `prefab`
// would give the first component of `type` (or of a subclass) on its root: the root's own
// values, those of a template it instances, and that node's "set" overrides, in the order a
// copy applies them. `out` is an unattached instance of `type`'s class (TypeDesc::create, or
// a plain `T out;`); only the fields `type` declares (with its bases) are written, so a
// subclass's own fields are left out. References are left untouched: only a built copy can
// resolve them. False when the root has no such component (nothing is written).
bool ReadTemplateFields(const Prefab& prefab, const TypeDesc& type, Object& out);

template <class T>
bool ReadTemplateFields(const Prefab& prefab, T& out) {
    return ReadTemplateFields(prefab, TypeRegistry::Of<T>(), out);
}

}  // namespace engine
