#pragma once

namespace nexari {

// Makes the framework's components and its settings asset creatable by name (templates,
// tools) and tells the hub which managers this build has. Call once at start-up.
void RegisterFrameworkTypes();

}  // namespace nexari
