/*
 * Generates the built-in shapes and hands them out as shared, read-only meshes. Build picks a
 * generator by type, the generator appends vertices and triangles through Builder, and the bounds
 * are computed last from the finished vertices. The round shapes get their curved surfaces from
 * one routine that turns a profile around the Y axis. Primitive builds the whole set once and
 * afterwards only looks meshes up, and data decoding goes through the same lookup.
 */
#include "engine/graphics/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/DataValue.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

constexpr std::array<std::pair<PrimitiveType, std::string_view>, 6> kNames{{
    {PrimitiveType::Sphere, "Sphere"},
    {PrimitiveType::Capsule, "Capsule"},
    {PrimitiveType::Cylinder, "Cylinder"},
    {PrimitiveType::Cube, "Cube"},
    {PrimitiveType::Plane, "Plane"},
    {PrimitiveType::Quad, "Quad"},
}};

class Builder {
public:
    explicit Builder(Mesh& m) : _m(m) {}
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        _m.vertices.push_back(p);
        _m.normals.push_back(glm::normalize(n));
        _m.uv.push_back(uv);
        return static_cast<uint32_t>(_m.vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // wind towards the vertex normals whatever order the generator produced
        const Vector3 face = glm::cross(_m.vertices[b] - _m.vertices[a], _m.vertices[c] - _m.vertices[a]);
        const Vector3 facing = _m.normals[a] + _m.normals[b] + _m.normals[c];
        // For the first plane cell a = (-5,0,-5), b = (-4,0,-5) and c = (-4,0,-4): face is
        // (0,-1,0), the normals sum to (0,3,0) and the dot product is -3, so b and c change
        // places. Only the sign matters, so the sum needs no normalizing.
        if (glm::dot(face, facing) < 0) std::swap(b, c);
        _m.triangles.insert(_m.triangles.end(), {a, b, c});
    }
    // A grid quad: corners in order around the edge.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    Mesh& _m;
};

void BuildCube(Mesh& m) {
    Builder b(m);
    const std::array<Vector3, 6> normals{vec3::right, vec3::left,    vec3::up,
                                         vec3::down,  vec3::forward, vec3::back};
    // Each face gets four vertices of its own, 24 in all, because a corner shared by three faces
    // could carry only one normal. For the top and bottom, cross(up, n) would be zero, so u falls
    // back to the right axis.
    for (const Vector3& n : normals) {
        // two axes spanning the face
        const Vector3 u = std::abs(n.y) > 0.5f ? vec3::right : glm::cross(vec3::up, n);
        // On the side faces this comes out as up, so textures stand upright: n = (1,0,0) gives u =
        // (0,0,-1) and v = (0,1,0).
        const Vector3 v = glm::cross(n, u);
        const Vector3 c = n * 0.5f;
        uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
        uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
        uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
        uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
}

// A surface of revolution about Y: profile points (radius, height) with their normals.
void Revolve(Mesh& m, const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals,
             int segments, float vStart, float vEnd) {
    // Needs at least two profile rows, since v divides by rows - 1, and a normal for each row.
    Builder b(m);
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    const size_t rows = profile.size();
    for (size_t r = 0; r < rows; ++r) {
        // One column more than there are segments: the last repeats the first's position with u =
        // 1 instead of 0, so the texture doesn't run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            const Vector3 p{profile[r].x * ca, profile[r].y, profile[r].x * sa};
            Vector3 n{profileNormals[r].x * ca, profileNormals[r].y, profileNormals[r].x * sa};
            const float v = vStart + (vEnd - vStart) * static_cast<float>(r) / static_cast<float>(rows - 1);
            b.Vertex(p, n, {static_cast<float>(s) / static_cast<float>(segments), v});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < rows; ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // i0 and i1 lie on row r, i3 and i2 on the next. With 24 segments the stride is 25, so
            // the cell at row 1, column 2 starts at base + 27.
            const uint32_t i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride + 1, i3 = i0 + stride;
            // skip the degenerate halves at the poles
            const bool bottomPole = profile[r].x == 0, topPole = profile[r + 1].x == 0;
            // In a pole row the vertices share one point, so i0 and i1 (or i2 and i3 at the top)
            // coincide and that triangle would have no area.
            if (!bottomPole) b.Triangle(i0, i1, i2);
            if (!topPole) b.Triangle(i0, i2, i3);
        }
    }
}

// Closes an end with a fan around a centre vertex. The rim gets vertices of its own because the
// wall's there carry sideways normals; Triangle settles the winding for whichever way the cap
// faces.
void Cap(Mesh& m, float y, const Vector3& normal, float radius, int segments) {
    Builder b(m);
    const uint32_t centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, normal,
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
        b.Triangle(centre, first + s, first + s + 1);
}

// Segments around the round shapes at each detail level (rings follow at two thirds); multiples
// of four, so that every level reaches the full size along both horizontal axes.
constexpr std::array<int, Mesh::kPrimitiveDetailLevels> kDetailSegments{24, 16, 12};

void BuildSphere(Mesh& m, int detail) {
    const int segments = kDetailSegments[static_cast<size_t>(detail)], rings = segments * 2 / 3;
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        const float phi = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
        // Revolve recognises a pole by a radius of exactly 0, which cos of a rounded 90 degrees
        // need not give, so both ends are set by hand.
        const float x = r == 0 || r == rings ? 0.f : std::cos(phi);
        profile.push_back({0.5f * x, 0.5f * std::sin(phi)});
        normals.push_back({x, std::sin(phi)});
    }
    Revolve(m, profile, normals, segments, 0, 1);
}

void BuildCylinder(Mesh& m, int detail) {
    const int segments = kDetailSegments[static_cast<size_t>(detail)];
    Revolve(m, {{0.5f, -1.f}, {0.5f, 1.f}}, {{1, 0}, {1, 0}}, segments, 0, 1);
    Cap(m, 1.f, vec3::up, 0.5f, segments);
    Cap(m, -1.f, vec3::down, 0.5f, segments);
}

void BuildCapsule(Mesh& m, int detail) {
    const int segments = kDetailSegments[static_cast<size_t>(detail)], halfRings = segments / 3;
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= halfRings; ++r) {  // bottom hemisphere, pole first
        const float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / static_cast<float>(halfRings);
        const float x = r == 0 ? 0.f : std::cos(phi);
        profile.push_back({0.5f * x, -0.5f + 0.5f * std::sin(phi)});
        normals.push_back({x, std::sin(phi)});
    }
    // The equator is entered a second time, at height 0.5 instead of -0.5; the strip between the
    // two rows is the straight side, and the whole runs from -1 to 1.
    for (int r = 0; r <= halfRings; ++r) {  // top hemisphere, equator first
        const float phi = (kPi / 2) * static_cast<float>(r) / static_cast<float>(halfRings);
        const float x = r == halfRings ? 0.f : std::cos(phi);
        profile.push_back({0.5f * x, 0.5f + 0.5f * std::sin(phi)});
        normals.push_back({x, std::sin(phi)});
    }
    Revolve(m, profile, normals, segments, 0, 1);
}

void BuildPlane(Mesh& m) {
    constexpr int kCells = 10;
    Builder b(m);
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            b.Vertex({-5.f + static_cast<float>(x), 0, -5.f + static_cast<float>(z)}, vec3::up,
                     {static_cast<float>(x) / kCells, static_cast<float>(z) / kCells});
    constexpr uint32_t kStride = kCells + 1;
    for (uint32_t z = 0; z < kCells; ++z)
        for (uint32_t x = 0; x < kCells; ++x) {
            // 11 x 11 vertices make 10 x 10 cells: the cell at x = 2, z = 1 has the corners 13,
            // 14, 25 and 24, in order around its edge.
            const uint32_t i0 = z * kStride + x;
            b.Quad(i0, i0 + 1, i0 + kStride + 1, i0 + kStride);
        }
}

void BuildQuad(Mesh& m) {
    Builder b(m);
    const uint32_t i0 = b.Vertex({-0.5f, -0.5f, 0}, vec3::back, {0, 0});
    const uint32_t i1 = b.Vertex({0.5f, -0.5f, 0}, vec3::back, {1, 0});
    const uint32_t i2 = b.Vertex({0.5f, 0.5f, 0}, vec3::back, {1, 1});
    const uint32_t i3 = b.Vertex({-0.5f, 0.5f, 0}, vec3::back, {0, 1});
    b.Quad(i0, i1, i2, i3);
}

// Must name the shapes whose generators take a detail level; one left out would get its full mesh
// at every level.
bool IsRound(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Cylinder || type == PrimitiveType::Capsule;
}

std::shared_ptr<const Mesh> Build(PrimitiveType type, int detail) {
    auto m = std::make_shared<Mesh>();
    m->name = std::string(PrimitiveTypeName(type));
    switch (type) {
        case PrimitiveType::Cube:
            BuildCube(*m);
            break;
        case PrimitiveType::Sphere:
            BuildSphere(*m, detail);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(*m, detail);
            break;
        case PrimitiveType::Capsule:
            BuildCapsule(*m, detail);
            break;
        case PrimitiveType::Plane:
            BuildPlane(*m);
            break;
        case PrimitiveType::Quad:
            BuildQuad(*m);
            break;
    }
    m->RecalculateBounds();
    return m;
}

}  // namespace

// Matches exactly, case included, and leaves `out` untouched on failure.
bool ParsePrimitiveType(std::string_view typeName, PrimitiveType& out) {
    for (const auto& [t, n] : kNames) {
        if (n == typeName) {
            out = t;
            return true;
        }
    }
    return false;
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    for (const auto& [t, n] : kNames)
        if (t == type) return n;
    return "";
}

void Mesh::RecalculateBounds() {
    _bounds = Bounds();
    if (vertices.empty()) return;
    // Puts the box on a real vertex before growing it; growing from the default centre could take
    // in a point the mesh doesn't have. Without vertices the default Bounds stays.
    _bounds.center = vertices.front();
    for (const Vector3& v : vertices) _bounds.Encapsulate(v);
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    return Primitive(type, 0);
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type, int detail) {
    using Levels = std::array<std::shared_ptr<const Mesh>, kPrimitiveDetailLevels>;
    // Filled on the first call, with the language guaranteeing a single, thread-safe
    // initialization. Rows are indexed by the enum's value, so a new shape needs a larger array.
    // Shapes without curves store one pointer at all three levels, which makes 12 meshes for 18
    // entries.
    static const std::array<Levels, 6> kMeshes = [] {
        std::array<Levels, 6> all;
        for (size_t i = 0; i < all.size(); ++i) {
            const auto shape = static_cast<PrimitiveType>(i);
            for (int level = 0; level < kPrimitiveDetailLevels; ++level)
                all[i][static_cast<size_t>(level)] =
                    level == 0 || IsRound(shape) ? Build(shape, level) : all[i][0];
        }
        return all;
    }();
    const int level = std::clamp(detail, 0, kPrimitiveDetailLevels - 1);
    return kMeshes[static_cast<size_t>(type)][static_cast<size_t>(level)];
}

bool DecodeValue(const DataValue& value, std::shared_ptr<const Mesh>& out, std::string& error) {
    if (value.IsNull()) {
        out = nullptr;
        return true;
    }
    PrimitiveType type;
    if (!value.IsString() || !ParsePrimitiveType(value.AsString(), type)) {
        error =
            "expected a primitive's name (Cube, Sphere, Capsule, Cylinder, Plane, Quad), got " + value.Dump();
        return false;
    }
    out = Mesh::Primitive(type);
    return true;
}

}  // namespace engine
