#pragma once

namespace engine {

// How a navigation mesh is voxelised and which surfaces count as walkable for the agent
// it is built for. Lengths in metres, angles in degrees. The defaults suit a robot of
// radius 0.5 m and height 2 m on a phone-sized map.
struct NavMeshBuildSettings {
    // Horizontal voxel size; a third of the agent radius keeps edges within ~0.17 m.
    float cellSize = 0.5f / 3.0f;
    // Vertical voxel size; bounds how exactly steps and ramps are followed.
    float cellHeight = 0.1f;
    // The mesh is shrunk by this much from walls and ledges so an agent's centre stays clear.
    float agentRadius = 0.5f;
    // Minimum free height above a walkable surface.
    float agentHeight = 2.0f;
    // Highest step an agent walks up or down.
    float maxClimb = 0.4f;
    // Steepest walkable surface, in degrees from horizontal; below 90.
    float maxSlopeDegrees = 45.0f;
    // Walkable islands smaller than this (square metres) are dropped.
    float minRegionArea = 2.0f;
    // Regions smaller than this (square metres) merge into neighbours when they can.
    float mergeRegionArea = 20.0f;
    // Longest polygon edge along the mesh border; 0 leaves edges unsplit.
    float maxEdgeLength = 12.0f;
    // How far (in cells) a simplified border may stray from the voxel outline.
    float maxSimplificationError = 1.3f;
    // Spacing (in cells) of the height samples that fit the detail mesh to the surface.
    float detailSampleDistance = 6.0f;
    // Largest height error (in cell heights) the detail mesh may keep.
    float detailSampleMaxError = 1.0f;
};

}  // namespace engine
