#pragma once

namespace engine {

// Makes the navigation components creatable by name ("NavMeshAgent", "NavMeshSource",
// "NavMeshSurface") with their serialised fields and the decoders of their types. Call
// once at start-up, before templates load. The enum fields (NavMeshSource "shape",
// NavMeshAgent "obstacleAvoidanceType") take their names ("Box", "Medium") or numbers.
void RegisterNavigationTypes();

}  // namespace engine
