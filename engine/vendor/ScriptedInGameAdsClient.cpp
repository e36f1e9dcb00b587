/*
 * Records each call as text and holds the small state that its getters and Touch report.
 */
#include "engine/vendor/ScriptedInGameAdsClient.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/vendor/InGameAdSurface.h"

namespace engine {

void ScriptedInGameAdsClient::SetCamera(Ref<Component> camera) {
    // A null camera is recorded as an empty name. The name has to be read before the next line
    // moves the reference away.
    _calls.Add("SetCamera", {camera ? camera->gameObject().name : std::string()});
    _camera = std::move(camera);
}
void ScriptedInGameAdsClient::Init() {
    _calls.Add("Init");
    _initialized = true;
}
void ScriptedInGameAdsClient::SetVideoVolume(float volume) {
    _calls.Add("SetVideoVolume", {Str(volume)});
}
void ScriptedInGameAdsClient::SetClicksEnabled(bool enabled) {
    _calls.Add("SetClicksEnabled", {enabled ? "true" : "false"});
    _clicks = enabled;
}
void ScriptedInGameAdsClient::SetDebugMode(bool enabled) {
    _calls.Add("SetDebugMode", {enabled ? "true" : "false"});
}
bool ScriptedInGameAdsClient::Touch(InGameAdSurface& surface) {
    // A touch is recorded even while clicks are off; only the answer differs.
    _calls.Add("Touch", {surface.gameObject().name});
    return _clicks;
}

}  // namespace engine
