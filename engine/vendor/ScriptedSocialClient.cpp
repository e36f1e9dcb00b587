/*
 * Holds the callbacks of the latest Init until a test runs them.
 */
#include "engine/vendor/ScriptedSocialClient.h"

namespace engine {

void ScriptedSocialClient::Init(InitCallback onInitComplete, HideCallback onHide) {
    _calls.Add("Init");
    _onInit = std::move(onInitComplete);
    _onHide = std::move(onHide);
}

bool ScriptedSocialClient::CompleteInit() {
    if (!_onInit) return false;
    // Cleared before the call, so an Init made inside the callback leaves its own callback
    // pending.
    auto callback = std::move(_onInit);
    _onInit = nullptr;
    callback();
    return true;
}

bool ScriptedSocialClient::RaiseHide(bool isGameShown) {
    if (!_onHide) return false;
    auto callback = _onHide;  // the callback may call Init again
    callback(isGameShown);
    return true;
}

}  // namespace engine
