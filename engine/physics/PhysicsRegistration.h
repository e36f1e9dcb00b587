#pragma once

namespace engine {

// Makes the physics components creatable by name for templates and tools: "Rigidbody",
// "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", with the decoders of
// their fields' types (constraints by flag name). Idempotent.
void RegisterPhysicsTypes();

}  // namespace engine
