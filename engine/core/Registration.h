#pragma once

#include <functional>
#include <memory>

namespace engine {

// Keeps something registered (a system, a gesture, ...) for as long as it lives, move-only.
// Destroying or resetting it runs the removal its registry gave it; once the registry's
// `alive` token has expired (the registry is gone, or removed the entry itself) it does
// nothing, so it may safely outlive the registry.
class Registration {
public:
    Registration() = default;
    // `remove` runs at most once, and only while `alive` has not expired.
    Registration(std::weak_ptr<const void> alive, std::function<void()> remove)
        : _alive(std::move(alive)), _remove(std::move(remove)) {}
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { Reset(); }

    void Reset();
    explicit operator bool() const { return _remove && !_alive.expired(); }

private:
    std::weak_ptr<const void> _alive;
    std::function<void()> _remove;
};

}  // namespace engine
