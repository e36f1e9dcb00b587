#pragma once

namespace engine {

// Makes every UI component creatable by its type name (templates, tools). Idempotent;
// call once at start-up before loading templates.
void RegisterUiTypes();

}  // namespace engine
