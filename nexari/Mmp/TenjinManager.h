#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/vendor/AttributionClient.h"
#include "nexari/AnalyticsRecords.h"
#include "nexari/MmpManager.h"

namespace nexari {

// The attribution back-end: starts the attribution client with the settings' API_KEY
// and the device key as customer id, collects the deferred deep-link data into
// tenjinData (carried by every analytics session) and sends named events. Events that
// arrive before the client is started are kept, when the attribution hub lists this
// back-end, and sent in order right after it connects. Reached through MmpManager.
class TenjinManager : public MmpBaseManager {
public:
    // Most events kept while the client is not started; later ones are dropped.
    static constexpr size_t kMaxQueuedEvents = 64;

    // The run's attribution record; sessions refer to it.
    const std::shared_ptr<analytics::TenjinData> tenjinData = std::make_shared<analytics::TenjinData>();

    static void Describe(engine::TypeInfo<TenjinManager>& type) {
        type.Name("TenjinManager").Base<MmpBaseManager>().WakeOrder(-10);
    }

    // Starts the client unless a live one is held.
    void Init() override;
    void SendEvent(const std::string& eventName) override;
    void SetConsent(bool consent) override;
    // True while a live client instance is held.
    bool IsStarted() const { return _tenjin && _tenjin->IsAlive(); }
    size_t queuedEventCount() const { return _queued.size(); }

    // Copies the delivered attribution data into `record` (keys present only).
    static void DeferredDeeplinkCallback(analytics::TenjinData& record, const engine::DeepLinkData& data);

    // Destruction does nothing for this back-end (no OnDestroyNotQuitting).
    void OnDestroy() override {}
    // On resume, starts the client once the attribution hub is started and lists it.
    void OnApplicationPause(bool paused) override;

private:
    bool IsListed() const;

    std::shared_ptr<engine::AttributionInstance> _tenjin;
    std::deque<std::string> _queued;
    bool _warnedNoKey = false;
};

}  // namespace nexari
