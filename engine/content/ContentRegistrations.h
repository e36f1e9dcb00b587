#pragma once

// One registration per component module (this module only); RegisterContentTypes runs them.
namespace engine::content {

void RegisterGraphicsContent();
void RegisterAnimationContent();
void RegisterAudioContent();
void RegisterUiContent();
void RegisterPhysicsContent();
void RegisterNavigationContent();

}  // namespace engine::content
