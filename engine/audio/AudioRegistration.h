#pragma once

namespace engine {

// Makes AudioSource and AudioListener creatable by name, with their serialised fields and
// the decoders of their types (roll-off modes and keys), for templates and tools. Call once at start-up;
// calling again does no harm.
void RegisterAudioTypes();

}  // namespace engine
