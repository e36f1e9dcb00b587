#pragma once

namespace engine {

// Makes the graphics components creatable by name (MeshFilter, MeshRenderer,
// LineRenderer, Camera, Light, ParticleSystem), with the decoders of their fields' types,
// and gives the graphics value types other classes may hold (meshes, primitive types,
// gradients and their keys) their decoders. Call once at start-up.
void RegisterGraphicsTypes();

}  // namespace engine
