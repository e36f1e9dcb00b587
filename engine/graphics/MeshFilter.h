#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"

namespace engine {

// The mesh an object is drawn with: a built-in shape named by `meshName` ("Cube",
// "Sphere", ...) or a mesh handed over with SetMesh.
class MeshFilter final : public Component {
public:
    static void Describe(TypeInfo<MeshFilter>& type) {
        type.Name("MeshFilter").Field("mesh", &MeshFilter::meshName);
    }

    // A primitive's name, or the name of a mesh set by SetMesh.
    std::string meshName;

    // The mesh; null when none is set and `meshName` names no primitive (logged once).
    std::shared_ptr<const Mesh> mesh() const;
    void SetMesh(std::shared_ptr<const Mesh> newMesh);
    void SetPrimitive(PrimitiveType type);

private:
    std::shared_ptr<const Mesh> _mesh;
    mutable std::string _reportedName;
};

}  // namespace engine
