/*
 * Starts the attribution client, passes events and consent to it, and fills a shared record when
 * deep-link data arrives. Init may be called repeatedly: it returns at once while a live instance
 * is held, and without a key it leaves the queue untouched. SendEvent queues until a start
 * succeeds, and Init then empties the queue after Connect. A resume gives Init another chance.
 */
#include "nexari/Mmp/TenjinManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/vendor/VendorClients.h"
#include "nexari/QVManager.h"
#include "nexari/RequestManager.h"

namespace nexari {

bool TenjinManager::IsListed() const {
    const QVManager* hub = qvManager();
    const MmpManager* mmp = hub ? hub->mmpManager() : nullptr;
    return mmp && mmp->Lists(this);
}

void TenjinManager::Init() {
    if (IsStarted()) return;
    const QVManager* hub = qvManager();
    const std::string apiKey = hub && hub->qvConfig ? hub->qvConfig->API_KEY : std::string();
    if (apiKey.empty()) {
        // exchange returns the old flag, so the warning appears once although each resume may
        // retry Init.
        if (std::exchange(_warnedNoKey, true)) return;
        engine::Log::Warning(
            "[Nexari - Tenjin] no attribution API key is set (API_KEY): attribution stays off");
        return;
    }
    _tenjin = engine::VendorClients::Attribution().GetInstance(apiKey);
    if (!_tenjin) return;
    RequestManager* requests = hub ? hub->requestManager() : nullptr;
    // The customer id is set before Connect, and is empty when there is no request manager.
    _tenjin->SetCustomerUserId(requests ? requests->GetDeviceKey() : std::string());
    _tenjin->Connect();
    while (!_queued.empty()) {
        _tenjin->SendEvent(_queued.front());
        _queued.pop_front();
    }
    // The record outlives this component if need be; the callback holds it, not us.
    std::shared_ptr<analytics::TenjinData> record = tenjinData;
    _tenjin->GetDeferredDeeplink(
        [record](const engine::DeepLinkData& data) { DeferredDeeplinkCallback(*record, data); });
    _tenjin->SubscribeAdImpressions();
}

void TenjinManager::SendEvent(const std::string& eventName) {
    if (IsStarted()) {
        _tenjin->SendEvent(eventName);
        return;
    }
    // A full queue drops the new event and keeps the earliest ones in order. An unlisted back-end
    // queues nothing, since the hub would not start it.
    if (IsListed() && _queued.size() < kMaxQueuedEvents) _queued.push_back(eventName);
}

void TenjinManager::SetConsent(bool consent) {
    if (!IsStarted()) return;
    if (consent)
        _tenjin->OptIn();
    else
        _tenjin->OptOut();
}

void TenjinManager::OnApplicationPause(bool paused) {
    if (paused) return;
    const QVManager* hub = qvManager();
    const MmpManager* mmp = hub ? hub->mmpManager() : nullptr;
    // IsInit keeps a resume from starting the client ahead of MmpManager::Init.
    if (mmp && mmp->IsInit() && mmp->Lists(this)) Init();
}

// Marks the record as initialised even when `data` is empty. The tables pair each key with a
// member pointer, and a missing key leaves that member's earlier value.
void TenjinManager::DeferredDeeplinkCallback(analytics::TenjinData& record,
                                             const engine::DeepLinkData& data) {
    record.is_init = true;
    const std::pair<const char*, analytics::Text analytics::TenjinData::*> texts[] = {
        {"advertising_id", &analytics::TenjinData::advertising_id},
        {"ad_network", &analytics::TenjinData::ad_network},
        {"campaign_id", &analytics::TenjinData::campaign_id},
        {"campaign_name", &analytics::TenjinData::campaign_name},
        {"site_id", &analytics::TenjinData::site_id},
        {"referrer", &analytics::TenjinData::referrer},
        {"deferred_deeplink_url", &analytics::TenjinData::deferred_deeplink_url},
    };
    for (const auto& [key, member] : texts)
        if (auto it = data.find(key); it != data.end()) record.*member = it->second;
    const std::pair<const char*, bool analytics::TenjinData::*> flags[] = {
        {"clicked_tenjin_link", &analytics::TenjinData::clicked_tenjin_link},
        {"is_first_session", &analytics::TenjinData::is_first_session},
    };
    for (const auto& [key, member] : flags) {
        auto it = data.find(key);
        if (it == data.end()) continue;
        std::string lower = it->second;
        // Case is ignored, so "True" counts as true, while other text such as "1" gives false. The
        // unsigned char parameter matters because tolower is undefined for negative values.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        record.*member = lower == "true";
    }
}

}  // namespace nexari
