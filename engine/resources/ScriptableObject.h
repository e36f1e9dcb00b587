#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Base of data assets: typed records described with the same TypeInfo fields as
// components, stored as `{"type": "Name", "field": value, ...}` and loaded with
// Resources::Load<T>. The `name` of a loaded asset is its file's stem.
class ScriptableObject : public Object {
public:
    static void Describe(TypeInfo<ScriptableObject>& type) { type.Name("ScriptableObject"); }

    // A new instance of T with its default field values, owned by the caller.
    template <class T>
    static std::shared_ptr<T> CreateInstance() {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "data assets derive from ScriptableObject");
        auto made = std::make_shared<T>();
        made->_type = &TypeRegistry::Of<T>();
        return made;
    }

    // The class record this asset was made from (the file's "type").
    const TypeDesc& type() const { return _type ? *_type : TypeRegistry::Of<ScriptableObject>(); }

private:
    friend class Resources;
    const TypeDesc* _type = nullptr;
};

}  // namespace engine
