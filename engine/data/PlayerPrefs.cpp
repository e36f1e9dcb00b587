/*
 * Forwards static calls to whichever store is held in one process-wide state. Store() takes the
 * pointer under the mutex and releases it before the operation runs, so concurrent operations rely
 * on the store's own locking.
 */
#include "engine/data/PlayerPrefs.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/data/MemoryKeyValueStore.h"

namespace engine {
namespace {

struct PrefsState {
    std::mutex mutex;
    std::shared_ptr<KeyValueStore> store;
};

PrefsState& State() {
    // Built on the first call, and only once even when threads race, so static initialisers
    // elsewhere can already use it.
    static PrefsState state;
    return state;
}

}  // namespace

void PlayerPrefs::SetStore(std::shared_ptr<KeyValueStore> store) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    state.store = std::move(store);
}

std::shared_ptr<KeyValueStore> PlayerPrefs::Store() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    // The check and the creation share one hold of the lock, so threads racing on first use get
    // the same fallback and log one warning.
    if (!state.store) {
        state.store = std::make_shared<MemoryKeyValueStore>();
        Log::Warning("PlayerPrefs: no store set; using an in-memory store, values will not persist", "data");
    }
    // A shared copy keeps the store alive for the caller's operation even if another
    // thread replaces it meanwhile.
    return state.store;
}

// Each operation fetches the store anew, so two calls in a row can reach different stores if
// SetStore runs between them.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store()->GetInt(key, defaultValue);
}
bool PlayerPrefs::SetInt(std::string_view key, int value) {
    return Store()->SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store()->GetFloat(key, defaultValue);
}
bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return Store()->SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store()->GetString(key, defaultValue);
}
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Store()->SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store()->HasKey(key);
}
bool PlayerPrefs::DeleteKey(std::string_view key) {
    return Store()->DeleteKey(key);
}
bool PlayerPrefs::DeleteAll() {
    return Store()->DeleteAll();
}
bool PlayerPrefs::Save() {
    return Store()->Save();
}

}  // namespace engine
