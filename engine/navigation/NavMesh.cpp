/*
 * Turns a list of triangles into a single-tile Detour navigation mesh and answers point, path and
 * ray questions over it. Build runs Recast's stages in a fixed order, each consuming what an
 * earlier one produced, then packs the result, moves its vertices onto the input surface and sets
 * up the query and filter that later calls share. The public queries start by mapping a point to a
 * polygon through Project, because Detour searches from polygon references rather than positions.
 * Project keeps its last answer even though it is const, so two threads must not query one mesh at
 * the same time.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshImpl.h"

namespace engine {

namespace {

constexpr const char* kCategory = "navigation";
// Build puts this bit on the walkable polygons and the query filter includes only polygons that
// carry it. It must not be zero: Detour tests flags with a bitwise AND, so a zero flag would match
// nothing. NavCrowd copies the same filter into its crowd.
constexpr unsigned short kWalkableFlag = 1;
// Voxel grids beyond this many cells per side take too long and too much memory to build
// on a phone; a map that needs more should use larger cells.
constexpr int kMaxGridCells = 4096;

// Passes Recast's own warnings and errors into the engine log.
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) {}

protected:
    // Progress messages are dropped; only errors and warnings pass. The length is clamped at zero
    // because a negative int cast to size_t would become an enormous string length.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        std::string_view text(message, static_cast<size_t>(std::max(length, 0)));
        if (category == RC_LOG_ERROR)
            Log::Error(Str("navmesh build: ", text), kCategory);
        else if (category == RC_LOG_WARNING)
            Log::Warning(Str("navmesh build: ", text), kCategory);
    }
};

// Recast objects must go back through their own free functions, not `delete`. Holding them in
// unique_ptr with these deleters lets Build return from any stage without releasing the earlier
// results by hand.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returns null so that Build can log and leave in one statement.
std::shared_ptr<NavMesh> Fail(const std::string& why) {
    Log::Error(Str("navmesh build failed: ", why), kCategory);
    return nullptr;
}

// Empty when the settings can build a mesh, else what is wrong with them.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    // The finite test is there for infinity, which `v > 0` alone would let through; NaN fails the
    // comparison anyway.
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    auto notNegative = [](float v) { return std::isfinite(v) && v >= 0; };
    if (!positive(s.cellSize)) return Str("cell size must be positive, got ", s.cellSize);
    if (!positive(s.cellHeight)) return Str("cell height must be positive, got ", s.cellHeight);
    if (!notNegative(s.agentRadius)) return Str("agent radius must not be negative, got ", s.agentRadius);
    if (!positive(s.agentHeight)) return Str("agent height must be positive, got ", s.agentHeight);
    if (!notNegative(s.maxClimb)) return Str("max climb must not be negative, got ", s.maxClimb);
    if (!std::isfinite(s.maxSlopeDegrees) || s.maxSlopeDegrees < 0 || s.maxSlopeDegrees >= 90)
        return Str("max slope must be in [0, 90) degrees, got ", s.maxSlopeDegrees);
    if (!notNegative(s.minRegionArea) || !notNegative(s.mergeRegionArea) || !notNegative(s.maxEdgeLength) ||
        !notNegative(s.maxSimplificationError) || !notNegative(s.detailSampleDistance) ||
        !notNegative(s.detailSampleMaxError))
        return "region, edge and detail settings must be finite and not negative";
    return {};
}

// Recast reports surface heights from the tops of voxel columns, which sit up to two cell
// heights above the real floor; agents would hover. Each mesh vertex takes the exact
// height of the walkable input triangle under (or just over) it instead.
void SnapHeights(float* meshVerts, int count, const std::vector<Vector3>& vertices,
                 const std::vector<int>& triangles, const std::vector<unsigned char>& areas,
                 float cellHeight) {
    // The window is lopsided because voxel tops lie above the floor, so the true height is mostly
    // below the vertex. With a cell height of 0.2, a vertex at 1.4 accepts surfaces from 0.8 to
    // 1.6: a floor at 1.0 is taken, while a storey at 3.0 or one at -2.0 is ignored.
    const float below = 3.0f * cellHeight, above = cellHeight;
    for (int v = 0; v < count; ++v) {
        float* p = &meshVerts[v * 3];
        // A vertex with no matching triangle keeps its voxel height.
        float best = p[1];
        float bestGap = std::numeric_limits<float>::infinity();
        for (size_t t = 0; t < areas.size(); ++t) {
            if (areas[t] == RC_NULL_AREA) continue;
            const Vector3& a = vertices[static_cast<size_t>(triangles[t * 3])];
            const Vector3& b = vertices[static_cast<size_t>(triangles[t * 3 + 1])];
            const Vector3& c = vertices[static_cast<size_t>(triangles[t * 3 + 2])];
            // Cheap bounding-box rejection in the horizontal plane. Every vertex is tried against
            // every triangle, so this test carries most of the cost on a large map.
            if (p[0] < std::min({a.x, b.x, c.x}) - 1e-3f || p[0] > std::max({a.x, b.x, c.x}) + 1e-3f ||
                p[2] < std::min({a.z, b.z, c.z}) - 1e-3f || p[2] > std::max({a.z, b.z, c.z}) + 1e-3f)
                continue;
            // Twice the signed area of the triangle seen from above. It is near zero for a
            // vertical or degenerate triangle, which has no single height at a given x and z and
            // would divide by almost nothing.
            const float den = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
            if (std::abs(den) < 1e-9f) continue;
            // Barycentric weights of a and b in the horizontal plane; c gets the remainder.
            // Dividing by the signed area makes them independent of winding. All three are
            // non-negative inside the triangle, and the small negative tolerance below keeps a
            // vertex on a shared edge from falling between both neighbours.
            const float u = ((b.z - c.z) * (p[0] - c.x) + (c.x - b.x) * (p[2] - c.z)) / den;
            const float w = ((c.z - a.z) * (p[0] - c.x) + (a.x - c.x) * (p[2] - c.z)) / den;
            constexpr float kEdge = -1e-4f;
            if (u < kEdge || w < kEdge || 1.0f - u - w < kEdge) continue;
            const float height = u * a.y + w * b.y + (1.0f - u - w) * c.y;
            if (height < p[1] - below || height > p[1] + above) continue;
            // Where several surfaces fit the window, the one closest to the original voxel height
            // wins, whatever the triangle order.
            const float gap = std::abs(height - p[1]);
            if (gap < bestGap) {
                bestGap = gap;
                best = height;
            }
        }
        p[1] = best;
    }
}

}  // namespace

// Finds the mesh point nearest `point` within a box of the given half extents. On failure `*ref`
// is 0 and `*nearest` is left untouched, so callers must check the result. Only the latest
// question is remembered: repeating it costs no search, but alternating between two points
// searches each time.
bool NavMesh::Impl::Project(const Vector3& point, const float* halfExtents, dtPolyRef* ref,
                            Vector3* nearest) const {
    *ref = 0;
    if (!Finite(point)) return false;
    const float question[6] = {point.x, point.y, point.z, halfExtents[0], halfExtents[1], halfExtents[2]};
    Projection& last = lastProjection;
    // Bitwise, so that only the identical question (signed zeros included) is answered again.
    if (!last.valid || std::memcmp(last.question, question, sizeof question) != 0) {
        float out[3] = {point.x, point.y, point.z};
        // Polygon bounds sit up to two cells above the snapped surface.
        const float extents[3] = {halfExtents[0], halfExtents[1] + 2.0f * settings.cellHeight,
                                  halfExtents[2]};
        dtPolyRef found = 0;
        dtStatus status = query->findNearestPoly(Ptr(point), extents, &filter, &found, out);
        std::memcpy(last.question, question, sizeof question);
        last.valid = true;
        // Detour reports success even when the box holds no polygon and signals that case with a
        // zero reference, so both are checked. The miss is remembered like a hit.
        last.found = dtStatusSucceed(status) && found != 0;
        last.ref = found;
        last.nearest = ToVector(out);
    }
    if (!last.found) return false;
    *ref = last.ref;
    *nearest = last.nearest;
    return true;
}

// Length of the shortest line through the polygon corridor `path`, which must lead from the
// polygon of `start` towards that of `end`. When Detour finds no corners the result falls back to
// the direct distance, which can be shorter than the real walk.
float NavMesh::Impl::StraightPathLength(const Vector3& start, const Vector3& end, const dtPolyRef* path,
                                        int pathCount) const {
    float corners[kMaxStraightPath * 3];
    int count = 0;
    dtStatus status = query->findStraightPath(Ptr(start), Ptr(end), path, pathCount, corners, nullptr,
                                              nullptr, &count, kMaxStraightPath);
    if (dtStatusFailed(status) || count == 0) return glm::distance(start, end);
    float length = glm::distance(start, ToVector(corners));
    for (int i = 1; i < count; ++i)
        length += glm::distance(ToVector(&corners[(i - 1) * 3]), ToVector(&corners[i * 3]));
    // A corridor with more corners than the buffer holds: the rest is at least the straight line.
    if (count == kMaxStraightPath) length += glm::distance(ToVector(&corners[(count - 1) * 3]), end);
    return length;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
NavMesh::~NavMesh() = default;

// Validates the input, voxelises it, extracts polygons and loads them into Detour; a failure at
// any stage logs the reason and returns null. `triangles` holds three vertex indices per triangle.
std::shared_ptr<NavMesh> NavMesh::Build(const std::vector<Vector3>& vertices,
                                        const std::vector<int>& triangles,
                                        const NavMeshBuildSettings& settings) {
    if (std::string problem = CheckSettings(settings); !problem.empty()) return Fail(problem);
    if (vertices.empty() || triangles.empty()) return Fail("no geometry");
    if (triangles.size() % 3 != 0)
        return Fail(Str("triangle index count ", triangles.size(), " is not a multiple of 3"));
    // Keeps both the vertex count and the count of its floats (three each) within int, which
    // Recast uses for sizes.
    if (vertices.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 3))
        return Fail("too many vertices");
    for (size_t i = 0; i < vertices.size(); ++i)
        if (!Finite(vertices[i])) return Fail(Str("vertex ", i, " is not finite"));
    const int vertexCount = static_cast<int>(vertices.size());
    // Recast follows these indices without checking them, so one bad index would read outside the
    // vertex array.
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || triangles[i] >= vertexCount)
            return Fail(Str("triangle index ", i, " is ", triangles[i], ", outside 0..", vertexCount - 1));
    const int triangleCount = static_cast<int>(triangles.size() / 3);
    // The vertices are passed as one flat float array, which requires Vector3 to be exactly three
    // packed floats.
    const float* verts = Ptr(vertices[0]);

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.maxSlopeDegrees;
    // Rounding always goes the cautious way: height and radius up, climb down. With a cell height
    // of 0.25, an agent 1.9 m tall needs 7.6 cells and gets 8, while a climb of 0.4 m is 1.6 cells
    // and becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = settings.maxSimplificationError;
    // Areas are given in square metres but Recast counts cells. With 0.25 m cells, 2 square metres
    // become 2 / 0.0625 = 32 cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(settings.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    // The setting is in cells and Recast wants metres: 6 with 0.25 m cells gives 1.5 m. Below 0.9
    // it becomes 0, which turns interior height sampling off.
    cfg.detailSampleDist = settings.detailSampleDistance < 0.9f ? 0 : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;
    rcCalcBounds(verts, vertexCount, cfg.bmin, cfg.bmax);
    // Room above the highest floor so its spans get their full clearance.
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Checked before the heightfield is allocated. At 0.25 m cells the limit is reached at 1024 m
    // per side.
    if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells)
        return Fail(Str("map of ", cfg.bmax[0] - cfg.bmin[0], " x ", cfg.bmax[2] - cfg.bmin[2], " m needs a ",
                        cfg.width, " x ", cfg.height, " cell grid (at most ", kMaxGridCells,
                        "); use a larger cell size"));
    if (cfg.bmax[1] - cfg.bmin[1] > cfg.ch * 65000.0f)
        return Fail("map too tall for the cell height; use a larger cell height");
    // The cell count is rounded, so a map narrower than half a cell would come out as 0 cells
    // wide.
    cfg.width = std::max(cfg.width, 1);
    cfg.height = std::max(cfg.height, 1);

    RecastLog ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("out of memory for the voxel grid");
    // Starts out all unwalkable; the marking call changes only triangles within the slope limit.
    // The array is used again by SnapHeights, which is why steep triangles never pull a vertex
    // onto themselves.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, triangles.data(), triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, triangles.data(), areas.data(), triangleCount, *solid,
                              cfg.walkableClimb))
        return Fail("could not voxelise the triangles");
    // This filter adds walkable spans, such as kerbs low enough to step on, and the next two take
    // spans away at ledges and under low ceilings. It has to run first, or it could bring back
    // spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return Fail("could not build the compact heightfield");
    solid.reset();
    // Shrinks the walkable area by the agent radius, so that the agent's centre may stand anywhere
    // on the finished mesh without its body entering a wall.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
        return Fail("could not erode the walkable area");
    // Watershed regions give the cleanest polygons on open floors, which is what maps have.
    if (!rcBuildDistanceField(&ctx, *compact)) return Fail("could not build the distance field");
    // Needs the distance field built just above. The border size is 0 because the map is one tile
    // with no neighbours to join.
    if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("could not build regions");

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail("could not trace contours");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
        return Fail("could not build polygons");
    // Recast succeeds with zero polygons when everything is too steep, too low or eroded away, so
    // this has to be tested separately.
    if (poly->npolys == 0) return Fail("no walkable surface in the geometry");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return Fail("could not build the detail mesh");
    // Detour stores vertex indices in 16 bits.
    if (poly->nverts >= 0xffff) return Fail("too many polygon vertices for one tile; use a larger cell size");

    // Recast leaves the flags at zero, and a polygon without flags is invisible to the filter;
    // without this loop every query would find nothing.
    for (int i = 0; i < poly->npolys; ++i)
        if (poly->areas[i] == RC_WALKABLE_AREA) poly->flags[i] = kWalkableFlag;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike their namesakes in `cfg`, which count cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    // Detour allocates this buffer and hands it over. Until `init` succeeds it belongs to this
    // function, hence the dtFree on both failure paths below.
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("could not pack the navigation data");

    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->mesh.reset(dtAllocNavMesh());
    if (!impl->mesh) {
        dtFree(data);
        return Fail("out of memory for the navigation mesh");
    }
    // On success the mesh owns `data` and frees it with the tile.
    if (dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail("could not load the navigation data");
    }
    // The tile's vertices are plain floats in the buffer the mesh now owns. Its bounding
    // volumes stay at the voxel heights, so projections search that much lower (see Project).
    if (const dtMeshTile* tile = impl->mesh->getTileAt(0, 0, 0); tile && tile->header) {
        SnapHeights(tile->verts, tile->header->vertCount, vertices, triangles, areas, cfg.ch);
        // The detail mesh has extra vertices of its own besides the polygon corners. Both sets
        // must be snapped, or heights inside one polygon would mix voxel and true levels.
        SnapHeights(tile->detailVerts, tile->header->detailVertCount, vertices, triangles, areas, cfg.ch);
    }
    impl->query.reset(dtAllocNavMeshQuery());
    // The node pool bounds how far one search can spread. A search that runs out still succeeds
    // with a partial path, which FindPath turns into an empty result.
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), Impl::kSearchNodes)))
        return Fail("could not create the mesh query");
    impl->filter.setIncludeFlags(kWalkableFlag);
    impl->filter.setExcludeFlags(0);
    // The mesh ends about one radius short of walls, so a point touching a wall is off the mesh by
    // that much; two radii reach it with room to spare. The cell-size term keeps the box useful
    // when the radius is zero or tiny.
    const float horizontal = std::max(2.0f * settings.agentRadius, 2.0f * settings.cellSize);
    impl->projectionHalfExtents[0] = horizontal;
    impl->projectionHalfExtents[1] = std::max(settings.agentHeight, 2.0f * settings.cellHeight);
    impl->projectionHalfExtents[2] = horizontal;
    // The voxel grid's box is padded; the polygon vertices are the surface itself.
    const dtMeshTile* tile = impl->mesh->getTileAt(0, 0, 0);
    // Read after SnapHeights, so the bounds carry the corrected heights.
    Vector3 lo = ToVector(tile->verts), hi = lo;
    for (int i = 1; i < tile->header->vertCount; ++i) {
        lo = glm::min(lo, ToVector(&tile->verts[i * 3]));
        hi = glm::max(hi, ToVector(&tile->verts[i * 3]));
    }
    impl->boundsMin = lo;
    impl->boundsMax = hi;
    impl->polygonCount = poly->npolys;
    return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

const NavMeshBuildSettings& NavMesh::Settings() const {
    return _impl->settings;
}
int NavMesh::PolygonCount() const {
    return _impl->polygonCount;
}
Vector3 NavMesh::BoundsMin() const {
    return _impl->boundsMin;
}
Vector3 NavMesh::BoundsMax() const {
    return _impl->boundsMax;
}

// The search box reaches beyond `maxDistance` at its corners: for 3 m, a corner lies about 5.2 m
// away. The distance test afterwards cuts it down to a sphere. When that test fails, `*ref` and
// `*nearest` may already be written, so only the return value tells whether they count.
bool NavMesh::Impl::Sample(const Vector3& point, float maxDistance, dtPolyRef* ref, Vector3* nearest) const {
    *ref = 0;
    if (!std::isfinite(maxDistance) || maxDistance < 0) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    return Project(point, extents, ref, nearest) && glm::distance(point, *nearest) <= maxDistance;
}

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& point, float maxDistance) const {
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!_impl->Sample(point, maxDistance, &ref, &nearest)) return std::nullopt;
    return nearest;
}

// Searches for a polygon corridor first, then pulls a straight line through it to get the corner
// points. Both ends are projected, so the result begins at the mesh point nearest `from`, not at
// `from` itself.
std::vector<Vector3> NavMesh::FindPath(const Vector3& from, const Vector3& to) const {
    const Impl& m = *_impl;
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!m.Project(from, m.projectionHalfExtents, &startRef, &start)) return {};
    if (!m.Project(to, m.projectionHalfExtents, &endRef, &end)) return {};
    dtPolyRef path[Impl::kMaxPathPolys];
    int pathCount = 0;
    dtStatus status = m.query->findPath(startRef, endRef, Ptr(start), Ptr(end), &m.filter, path, &pathCount,
                                        Impl::kMaxPathPolys);
    // A last polygon other than `endRef` means the search got only part of the way. That gives an
    // empty result here; ClosestReachable is the call that makes use of partial paths.
    if (dtStatusFailed(status) || pathCount == 0 || path[pathCount - 1] != endRef) return {};
    float corners[Impl::kMaxStraightPath * 3];
    int count = 0;
    status = m.query->findStraightPath(Ptr(start), Ptr(end), path, pathCount, corners, nullptr, nullptr,
                                       &count, Impl::kMaxStraightPath);
    if (dtStatusFailed(status) || count == 0) return {};
    std::vector<Vector3> result;
    result.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) result.push_back(ToVector(&corners[i * 3]));
    return result;
}

// `maxDistance` limits only how far `to` may lie from the mesh. The returned point can be much
// farther from `to` when the two ends are on unconnected parts.
std::optional<Vector3> NavMesh::ClosestReachable(const Vector3& from, const Vector3& to,
                                                 float maxDistance) const {
    const Impl& m = *_impl;
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!m.Project(from, m.projectionHalfExtents, &startRef, &start)) return std::nullopt;
    if (!m.Sample(to, maxDistance, &endRef, &end)) return std::nullopt;
    dtPolyRef path[Impl::kMaxPathPolys];
    int pathCount = 0;
    // An unreachable end gives a partial path to the polygon nearest to it.
    const dtStatus status = m.query->findPath(startRef, endRef, Ptr(start), Ptr(end), &m.filter, path,
                                              &pathCount, Impl::kMaxPathPolys);
    if (dtStatusFailed(status) || pathCount == 0) return std::nullopt;
    if (path[pathCount - 1] == endRef) return end;
    Vector3 closest;
    if (dtStatusFailed(m.query->closestPointOnPoly(path[pathCount - 1], Ptr(end), Ptr(closest), nullptr)))
        return std::nullopt;
    return closest;
}

// An empty result means the way is clear; a hit means it is blocked. Whenever the ray cannot be
// judged (start off the mesh, non-finite `to`, failed query) the answer is a hit at the start, so
// callers never mistake a failure for a free line.
std::optional<NavMeshHit> NavMesh::Raycast(const Vector3& from, const Vector3& to) const {
    const Impl& m = *_impl;
    dtPolyRef startRef = 0;
    Vector3 start;
    if (!m.Project(from, m.projectionHalfExtents, &startRef, &start)) {
        NavMeshHit blocked;
        blocked.position = from;
        return blocked;
    }
    if (!Finite(to)) return NavMeshHit{start, {0, 0, 0}, 0};
    dtPolyRef visited[Impl::kMaxPathPolys];
    dtRaycastHit hit{};
    hit.path = visited;
    hit.maxPath = Impl::kMaxPathPolys;
    dtStatus status = m.query->raycast(startRef, Ptr(start), Ptr(to), &m.filter, 0, &hit);
    if (dtStatusFailed(status)) return NavMeshHit{start, {0, 0, 0}, 0};
    if (hit.t >= 1.0f) return std::nullopt;  // FLT_MAX: no boundary crossed before `to`
    // `t` is the fraction of the way to `to`: from x = 0 to x = 10 with t = 0.4, the hit is at x =
    // 4. The height interpolated this way follows the straight line, not the ground.
    Vector3 point = start + (to - start) * hit.t;
    // The ray runs in the horizontal plane; put the hit back on the surface it crossed.
    if (hit.pathCount > 0) {
        float onPoly[3];
        if (dtStatusSucceed(
                m.query->closestPointOnPoly(visited[hit.pathCount - 1], Ptr(point), onPoly, nullptr)))
            point.y = onPoly[1];
    }
    return NavMeshHit{point, ToVector(hit.hitNormal), glm::distance(start, point)};
}

}  // namespace engine
