#pragma once

namespace engine {

// Makes every UI component creatable by its type name (templates, tools), with the
// decoders of its fields' types (colour tints, padding, dropdown options, every UI enum by
// name). Idempotent; call once at start-up before loading templates.
void RegisterUiTypes();

}  // namespace engine
