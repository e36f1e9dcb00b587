/*
 * Registers the manager in the hub on waking, if one exists.
 */
#include "nexari/PushNotificationManager.h"

#include "nexari/QVManager.h"

namespace nexari {

void PushNotificationManager::Awake() {
    if (QVManager* hub = qvManager()) hub->SetManager(this);
}

}  // namespace nexari
