#pragma once

#include "nexari/BaseManager.h"

namespace nexari {

// Starts the social-network client when the settings asset names an application
// (`FbAppId`), reports the app's activation to it, and lets it freeze the game (time
// scale 0) while it covers the screen. Without an application id it warns once and
// never touches the client.
class FBManager : public BaseManager {
public:
    static void Describe(engine::TypeInfo<FBManager>& type) {
        type.Name("FBManager").Base<BaseManager>().WakeOrder(-15);
    }
    void Awake() override;

    // The client's initialisation-complete callback: activates the app when the client
    // is up, else logs "Failed to Initialize the Facebook SDK".
    void InitCallback();
    // The client's hide callback: time scale 0 while the game is hidden, 1 when it is
    // shown again (the scale in force before hiding is not restored).
    void OnHideGame(bool isGameShown);

    bool isEnable() const { return _isEnable; }

private:
    bool _isEnable = false;
};

}  // namespace nexari
