#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Bounds.h"

namespace engine {

// The built-in shapes, in the usual unit sizes: Cube 1 x 1 x 1; Sphere diameter 1;
// Cylinder and Capsule diameter 1, height 2 along Y; Plane 10 x 10 in XZ facing up
// (10 x 10 cells); Quad 1 x 1 in XY facing -Z. All centred on the origin.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// "Cube", "Sphere", ...; false when the name is none of them.
bool ParsePrimitiveType(std::string_view typeName, PrimitiveType& out);
std::string_view PrimitiveTypeName(PrimitiveType type);
// The names in data, in value order.
constexpr std::string_view EnumNames(PrimitiveType) {
    return "Sphere Capsule Cylinder Cube Plane Quad";
}

// Triangle geometry in the object's local space. Triangles wind so that
// cross(b - a, c - a) points the way their vertex normals face (clockwise seen from
// the front, in our left-handed space).
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;     // one per vertex, unit length
    std::vector<Vector2> uv;          // one per vertex
    std::vector<uint32_t> triangles;  // three vertex indices per triangle

    // The local-space box around the vertices (as of the last RecalculateBounds).
    const Bounds& bounds() const { return _bounds; }
    void RecalculateBounds();
    size_t triangleCount() const { return triangles.size() / 3; }

    // The shared geometry of a built-in shape, built on first use.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    // The same shape with fewer segments around its curves, for a renderer drawing it small on
    // screen: level 0 is Primitive(type), each further level is coarser (out-of-range levels are
    // clamped). Shapes without curves are the same mesh at every level.
    static constexpr int kPrimitiveDetailLevels = 3;
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type, int detail);

private:
    Bounds _bounds;
};

class DataValue;
// A mesh in data names a primitive ("Cube"); null is no mesh.
bool DecodeValue(const DataValue& value, std::shared_ptr<const Mesh>& out, std::string& error);

}  // namespace engine
