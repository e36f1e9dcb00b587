#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/vendor/InGameAdsClient.h"
#include "game/core/QVBehaviour.h"

namespace game {

// Starts the in-game advertising client for players of the "gadsme" sample and reports
// each impression (with its revenue) and each click to the hub's analytics session. One
// per scene: a second manager destroys its own object, so it stands alone on it.
class GadsmeManager : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<GadsmeManager>& type) {
        type.Name("GadsmeManager").Base<QVBehaviour>();
    }

    // The first live manager (a destroyed one counts as absent).
    static engine::Ref<GadsmeManager> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Sets the client's click switch (the game's state machine sets it directly too).
    void EnableClicks(bool enable);

    // Whether this manager started the client and listens to it.
    bool listening() const { return _listening; }

private:
    void OnImpression(const engine::InGameImpression& adInfo);
    void OnClick(const engine::InGameAdContent& info);

    engine::Event<const engine::InGameImpression&>::Subscription _impressions;
    engine::Event<const engine::InGameAdContent&>::Subscription _clicks;
    bool _listening = false;
};

}  // namespace game
