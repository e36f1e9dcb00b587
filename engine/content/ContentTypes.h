#pragma once

namespace engine {

// Connects the engine's component modules to the template loader: decoders for their
// field types, enum names, the material and animator controller asset kinds (also taught
// to tools/check-resources), and template keys for members the classes do not describe or
// that sit under a key templates reserve: LineRenderer "colorGradient", ParticleSystem
// "bursts", Light "lightType", Image "imageType" (a component's "type" key names its class).
// Call once at start-up, before any template loads; calling again does nothing.
//
// Value forms, beyond the loader's built-ins:
//   materials       {"asset": "Materials/Wood"} (renderers of one world share one copy)
//   meshes          "Cube" (a primitive's name)
//   Gradient        ["#FF0000", "#0000FF"] (even spacing) or
//                   {"colorKeys": [{"color": c, "time": t}], "alphaKeys": [{"alpha": a, "time": t}]}
//   RolloffKey      {"distance": d, "volume": v} or [d, v], both in [0, 1]
//   ColorBlock      {"normalColor": c, ..., "colorMultiplier": m, "fadeDuration": s}
//   RectOffset      {"left": l, "right": r, "top": t, "bottom": b} or [l, r, t, b]
//   OptionData      "Text" or {"text": "Text", "image": {"asset": "Sprites/X"}}
//   SpriteHandle    {"asset": "Sprites/X"} or null
//   constraints     a flag name, a number, or a list of names: ["FreezeRotationX", "FreezePositionY"]
//   enums           their names ("Filled", "Linear", "Mesh") or numbers
//
// Asset files name their kind at the top level, so that tools/check-resources can tell
// them from templates and tables:
//   Materials/X.json  {"kind": "Material", "color": c, "texture": "Textures/X", "emission": c,
//                      "shader": "Standard", "colors": {...}, "floats": {...}, "textures": {...}}
//   Animators/X.json  {"kind": "AnimatorController", ...} (see AnimatorController.h)
void RegisterContentTypes();

}  // namespace engine
