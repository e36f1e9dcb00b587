/*
 * Awake settles which manager holds the static instance, and Start lets only that one set up the
 * ad client and subscribe to it. From then on the client's events pass through the two handlers to
 * the hub's analytics manager, looked up afresh for each event. OnDestroy ends both subscriptions.
 */
#include "game/ads/GadsmeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/InGameAdTouches.h"
#include "engine/vendor/VendorClients.h"
#include "game/core/Game.h"
#include "game/player/Cam.h"
#include "nexari/AnalyticsManager.h"
#include "nexari/QVManager.h"

namespace game {

engine::Ref<GadsmeManager> GadsmeManager::instance;

void GadsmeManager::Awake() {
    QVBehaviour::Awake();
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void GadsmeManager::Start() {
    // A duplicate's object goes at the end of its frame; its first frame may come before.
    if (instance.get() != this) return;
    Game* scene = game();
    // Leaving here keeps the client uninitialised by this manager and listening() false.
    if (!scene || !scene->AbGadsme()) return;
    engine::InGameAdsClient& client = engine::VendorClients::InGameAds();
    Cam* holder = cam();
    engine::Ref<engine::Component> camera;
    // Without a holder the reference stays empty, and SetCamera still receives it.
    if (holder) camera = holder->qvCamera;
    client.SetCamera(camera);
    client.Init();
    client.SetVideoVolume(0);
    client.SetDebugMode(false);
    // Handlers leave with the manager: a client outliving the scene must not call into it.
    _impressions =
        client.onImpression.Subscribe([this](const engine::InGameImpression& i) { OnImpression(i); });
    _clicks = client.onAdContentClick.Subscribe([this](const engine::InGameAdContent& c) { OnClick(c); });
    _listening = true;
    // Touches on the screen reach the surfaces through the client's camera.
    engine::InGameAdTouches::Enable();
}

void GadsmeManager::OnDestroy() {
    QVBehaviour::OnDestroy();
    // This also runs for a duplicate, or outside the sample, where Start never filled the
    // subscriptions.
    _impressions.Reset();
    _clicks.Reset();
    _listening = false;
}

void GadsmeManager::EnableClicks(bool enable) {
    // Goes straight to the shared client without looking at _listening.
    engine::VendorClients::InGameAds().SetClicksEnabled(enable);
}

void GadsmeManager::OnImpression(const engine::InGameImpression& adInfo) {
    nexari::QVManager* hub = qvManager();
    nexari::AnalyticsManager* analytics = hub ? hub->analyticsManager() : nullptr;
    // With no hub or analytics manager the impression is dropped, not kept for later.
    if (!analytics) return;
    nexari::AnalyticsManager::AdData data;
    data.revenue = static_cast<float>(adInfo.netRevenue);
    data.country_code = adInfo.countryCode;
    data.currency = adInfo.currency;
    // The revenue data is handed over before the show is reported.
    analytics->AddInappAdAdData(std::move(data));
    analytics->InappAdShow();
}

void GadsmeManager::OnClick(const engine::InGameAdContent&) {
    nexari::QVManager* hub = qvManager();
    if (nexari::AnalyticsManager* analytics = hub ? hub->analyticsManager() : nullptr)
        analytics->InappAdClick();
}

}  // namespace game
