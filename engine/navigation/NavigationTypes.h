#pragma once

namespace engine {

// Makes the navigation components creatable by name ("NavMeshAgent", "NavMeshSource",
// "NavMeshSurface") with their serialised fields. Call once at start-up, before
// templates load. The enum fields (NavMeshSource "shape", NavMeshAgent
// "obstacleAvoidanceType") are ints, marked {"enum": "int"} in their field records.
void RegisterNavigationTypes();

}  // namespace engine
