#pragma once

#include <string>

#include "nexari/BaseManager.h"

namespace nexari {

// The push-notification manager of this build: it registers in the hub, schedules and
// deletes nothing, and reports an empty status.
class PushNotificationManager : public BaseManager {
public:
    static void Describe(engine::TypeInfo<PushNotificationManager>& type) {
        type.Name("PushNotificationManager").Base<BaseManager>().WakeOrder(-15);
    }
    void Awake() override;

    // The status the analytics session carries: always the empty text.
    std::string GetStatus() const { return ""; }
    // Does nothing: there are no scheduled notifications to delete.
    void DeleteNotification(const std::string& /*key*/) {}
};

}  // namespace nexari
