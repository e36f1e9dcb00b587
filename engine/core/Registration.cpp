/*
 * Hands one removal callback from owner to owner, so that a single Registration at a time can run
 * it.
 */
#include "engine/core/Registration.h"

#include <utility>

namespace engine {

Registration::Registration(Registration&& other) noexcept
    : _alive(std::move(other._alive)), _remove(std::exchange(other._remove, nullptr)) {
    other._alive.reset();
}

Registration& Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The entry held so far is removed first; overwriting _remove alone would leave it
        // registered.
        Reset();
        _alive = std::move(other._alive);
        _remove = std::exchange(other._remove, nullptr);
        other._alive.reset();
    }
    return *this;
}

void Registration::Reset() {
    // Emptied before the call, so a removal that reaches Reset() again finds nothing to run.
    std::function<void()> remove = std::exchange(_remove, nullptr);
    // locked for the call, so the registry cannot go while it removes
    if (auto alive = _alive.lock(); alive && remove) remove();
    _alive.reset();
}

}  // namespace engine
