/*
 * Resolves meshName to a mesh each time it is asked: the mesh handed over counts only while its
 * name still matches, otherwise the name is looked up among the primitives.
 */
#include "engine/graphics/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const Mesh> MeshFilter::mesh() const {
    if (_mesh && _mesh->name == meshName) return _mesh;
    PrimitiveType type;
    if (ParsePrimitiveType(meshName, type)) return Mesh::Primitive(type);
    if (meshName.empty()) return nullptr;
    // Remembers the name last reported, so repeated lookups of one bad name don't flood the log.
    if (_reportedName != meshName) {
        _reportedName = meshName;
        Log::Error(Str("MeshFilter on \"", gameObject().name, "\": no mesh named \"", meshName, "\""),
                   "graphics");
    }
    return nullptr;
}

void MeshFilter::SetMesh(std::shared_ptr<const Mesh> newMesh) {
    _mesh = std::move(newMesh);
    meshName = _mesh ? _mesh->name : std::string();
}

void MeshFilter::SetPrimitive(PrimitiveType type) {
    SetMesh(Mesh::Primitive(type));
}

}  // namespace engine
