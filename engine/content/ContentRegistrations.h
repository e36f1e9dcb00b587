#pragma once

// One registration per component module (this module only); RegisterContentTypes runs them.
namespace engine::content {

void RegisterGraphicsContent();
void RegisterAnimationContent();
void RegisterUiContent();

}  // namespace engine::content
