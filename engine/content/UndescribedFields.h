#pragma once

// Template keys for members a class's Describe leaves out or that no template can reach
// (this module only).
#include <map>
#include <string>

#include "engine/core/GameObject.h"

namespace engine::content {

// Field meta naming the described field that a template reaches through this one instead
// ("type" and "enabled" are the template's own keys of a component).
inline constexpr const char* kAliasOf = "aliasOf";

// Adds field `name` over `member` to T's record; nothing once T describes a field of that
// name. Call at start-up, before templates load (loaded templates point into the record).
template <class T, class M>
void AddUndescribedField(const char* name, M T::*member, std::map<std::string, std::string> meta = {}) {
    TypeDesc& desc = TypeRegistry::Of<T>();
    if (desc.FindField(name)) return;
    TypeInfo<T>(desc).Field(name, member, std::move(meta));
}

}  // namespace engine::content
