#include "nexari/FirebaseManager.h"

#include "engine/vendor/VendorClients.h"

namespace nexari {

void FirebaseManager::Start() {
    // The client posts the continuation to the main thread, where reaching the current
    // client is safe; it touches nothing else, so it may outlive this manager.
    engine::VendorClients::Analytics().CheckAndFixDependenciesAsync([](engine::DependencyStatus) {
        engine::VendorClients::Analytics().SetAnalyticsCollectionEnabled(true);
    });
}

}  // namespace nexari
