#pragma once

#include <memory>
#include <vector>

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PanGesture.h"

namespace engine {

// Keeps a gesture registered for as long as it lives (move-only). Destroying or
// resetting it removes the gesture; safe after the registry's world is gone.
using GestureRegistration = Registration;

// The current world's gestures: every registered gesture sees the pointer stream after
// the UI event system (which captures presses on controls). Reach it with Instance().
class GestureRegistry final : public WorldService {
public:
    explicit GestureRegistry(World& world);
    ~GestureRegistry() override;

    static GestureRegistry& Instance();

    // Registers `gesture` until the returned registration is destroyed or reset.
    [[nodiscard]] GestureRegistration AddGesture(std::shared_ptr<PanGesture> gesture);
    size_t gestureCount() const { return _entries.size(); }

    // Whether the window draws touch markers; the game switches it off. Nothing headless reads it.
    bool showTouches = true;

private:
    struct Token {};  // held by the entry alone: its registration reads as empty once the entry goes
    struct Entry {
        std::shared_ptr<Token> token;
        std::shared_ptr<PanGesture> gesture;
    };
    void OnPointer(const PointerEvent& event);
    void Remove(const Token* token);

    std::vector<Entry> _entries;
    Input::ListenerId _listener = 0;
};

}  // namespace engine
