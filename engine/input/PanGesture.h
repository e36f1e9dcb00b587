#pragma once

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"

namespace engine {

// States of a gesture, named as the game's handlers test them. A pan moves Possible ->
// Began -> Executing (once per movement) -> Ended, then back to Possible; a press
// released before passing the threshold reports Failed. EndPending is never entered by
// a pan on its own (it exists for gestures that wait on another one to fail).
enum class GestureState { Possible, Began, Executing, Ended, EndPending, Failed };

const char* GestureStateName(GestureState state);

// A one-finger pan. It receives the pointer stream through the gesture registry
// (GestureRegistry::Add) and raises onStateUpdated on every state update. Pointers that a
// UI control captured at their press never start a pan. Distances are screen pixels, y up.
class PanGesture {
public:
    PanGesture() = default;
    explicit PanGesture(float movementThresholdPixels) : thresholdPixels(movementThresholdPixels) {}
    PanGesture(const PanGesture&) = delete;
    PanGesture& operator=(const PanGesture&) = delete;

    // Distance the finger must travel from its press before the pan begins (0: any movement).
    float thresholdPixels = 0;
    // While false the gesture ignores the pointer stream (and drops a pan in progress, as Failed).
    bool enabled = true;

    // Raised after every state update; read the state and deltas from the gesture.
    Event<PanGesture&> onStateUpdated;

    GestureState state() const { return _state; }
    // Movement since the previous update (zero on Began and Ended).
    float deltaX() const { return _deltaX; }
    float deltaY() const { return _deltaY; }
    // The tracked finger's position.
    float focusX() const { return _focusX; }
    float focusY() const { return _focusY; }
    // Movement from the press to the current position.
    float distanceX() const { return _focusX - _startX; }
    float distanceY() const { return _focusY - _startY; }
    // The tracked pointer, or -1.
    int trackedPointer() const { return _pointer; }

    // Feeds one pointer event (the registry does this during the input phase).
    void ProcessPointer(const PointerEvent& event);
    // Drops a pan in progress (reported as Failed) and returns to Possible.
    void Reset();

private:
    void SetState(GestureState state);

    GestureState _state = GestureState::Possible;
    int _pointer = -1;
    float _startX = 0, _startY = 0;
    float _focusX = 0, _focusY = 0;
    float _deltaX = 0, _deltaY = 0;
};

}  // namespace engine
