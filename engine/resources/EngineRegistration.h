#pragma once

namespace engine {

// Registers the engine's own component and data asset types by name, so that templates,
// scenes and tools/check-resources can create them. Call once at start-up, before loading.
void RegisterEngineTypes();

}  // namespace engine
