#pragma once

// What each module needs from the resource loader (this module only); RegisterContentTypes
// runs them.
namespace engine::content {

void RegisterGraphicsContent();
void RegisterAnimationContent();
void RegisterUiContent();

}  // namespace engine::content
