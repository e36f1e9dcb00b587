#pragma once

// Internal to engine/navigation: shared by its .cpp files, never included elsewhere, so
// Detour stays out of the public headers.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "engine/navigation/NavMesh.h"

namespace engine {

struct DetourNavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

struct NavMesh::Impl {
    // Longest polygon corridor a search returns; matches the crowd's corridor capacity.
    static constexpr int kMaxPathPolys = 256;
    static constexpr int kMaxStraightPath = 256;
    static constexpr int kSearchNodes = 2048;

    NavMeshBuildSettings settings;
    std::unique_ptr<dtNavMesh, DetourNavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;
    dtQueryFilter filter;
    // Search box for projecting a caller's point onto the surface.
    float projectionHalfExtents[3] = {1, 2, 1};
    Vector3 boundsMin{0, 0, 0};
    Vector3 boundsMax{0, 0, 0};
    int polygonCount = 0;

    // Nearest polygon and point on it within `halfExtents` of `point`; false when none.
    bool Project(const Vector3& point, const float* halfExtents, dtPolyRef* ref, Vector3* nearest) const;

    // The last projection, answered again for the very same question: a crowd chasing
    // one target projects the same point once per agent each frame. The mesh and its
    // filter never change, so the answer cannot go stale.
    struct Projection {
        bool valid = false;
        float question[6] = {};  // point, then half extents
        bool found = false;
        dtPolyRef ref = 0;
        Vector3 nearest{0, 0, 0};
    };
    mutable Projection lastProjection;
    // Nearest polygon and point on it within `maxDistance` metres of `point`; false when none.
    bool Sample(const Vector3& point, float maxDistance, dtPolyRef* ref, Vector3* nearest) const;
    // Sum of the straight-line lengths of the walk along `path` from `start` to `end`.
    float StraightPathLength(const Vector3& start, const Vector3& end, const dtPolyRef* path,
                             int pathCount) const;
};

inline const float* Ptr(const Vector3& v) {
    return &v.x;
}
inline float* Ptr(Vector3& v) {
    return &v.x;
}
inline Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace engine
