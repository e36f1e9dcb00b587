#pragma once

namespace engine {

// Makes the physics components creatable by name for templates and tools: "Rigidbody",
// "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider". Idempotent.
void RegisterPhysicsTypes();

}  // namespace engine
