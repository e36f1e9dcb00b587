#pragma once

namespace engine {

// Connects what needs the resource loader to the engine's component modules: the material
// and animator controller asset kinds (also taught to tools/check-resources) and the
// decoders of fields that name another resource. The decoders of every other field type sit
// beside their classes and come with each module's registration. Call once at start-up,
// before any template loads; calling again does nothing.
//
// Value forms:
//   materials       {"asset": "Materials/Wood"} (renderers of one world share one copy)
//   SpriteHandle    {"asset": "Sprites/X"} or null
//   controllers     {"asset": "Animators/X"} or null
//
// Asset files name their kind at the top level, so that tools/check-resources can tell
// them from templates and tables:
//   Materials/X.json  {"kind": "Material", "color": c, "texture": "Textures/X", "emission": c,
//                      "shader": "Standard", "colors": {...}, "floats": {...}, "textures": {...}}
//   Animators/X.json  {"kind": "AnimatorController", ...} (see AnimatorController.h)
void RegisterContentTypes();

}  // namespace engine
