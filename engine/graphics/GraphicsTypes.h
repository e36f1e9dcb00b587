#pragma once

namespace engine {

// Makes the graphics components creatable by name (MeshFilter, MeshRenderer,
// LineRenderer, Camera, Light, ParticleSystem). Call once at start-up.
void RegisterGraphicsTypes();

}  // namespace engine
