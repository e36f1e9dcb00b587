/*
 * Looks up reflection records by name and walks a class's base links to find its members. The
 * per-class searches start at the class itself and climb `base` until it is null, so the nearest
 * declaration of a name wins. The registry half keeps one map from type name to record.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>

namespace engine {
namespace {
std::map<std::string, TypeDesc*, std::less<>>& Named() {
    // Built on the first call, so types can register during static initialisation.
    static std::map<std::string, TypeDesc*, std::less<>> named;
    return named;
}
}  // namespace

const CallableDesc* TypeDesc::FindCallable(std::string_view callableName) const {
    for (const TypeDesc* t = this; t; t = t->base) {
        for (const auto& c : t->callables)
            if (c.name == callableName) return &c;
    }
    return nullptr;
}

const FieldDesc* TypeDesc::FindField(std::string_view fieldName) const {
    for (const TypeDesc* t = this; t; t = t->base) {
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const FieldDesc* TypeDesc::FindFormerField(std::string_view oldName) const {
    for (const TypeDesc* t = this; t; t = t->base) {
        for (const auto& f : t->fields) {
            auto it = f.meta.find("formerlySerializedAs");
            if (it != f.meta.end() && it->second == oldName) return &f;
        }
    }
    return nullptr;
}

std::vector<const FieldDesc*> TypeDesc::AllFields() const {
    std::vector<const TypeDesc*> chain;
    for (const TypeDesc* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldDesc*> out;
    // The chain runs from derived to base, so it is read backwards: for C : B : A the fields come
    // out as A, B, C.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

bool TypeDesc::IsA(const TypeDesc& other) const {
    for (const TypeDesc* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const TypeDesc* TypeRegistry::Find(std::string_view typeName) {
    auto it = Named().find(typeName);
    return it == Named().end() ? nullptr : it->second;
}

std::vector<const TypeDesc*> TypeRegistry::All() {
    std::vector<const TypeDesc*> out;
    for (auto& [name, desc] : Named()) out.push_back(desc);
    return out;
}

void TypeRegistry::AddNamed(TypeDesc& desc) {
    // A second record with the same name replaces the first.
    Named()[desc.name] = &desc;
}

}  // namespace engine
