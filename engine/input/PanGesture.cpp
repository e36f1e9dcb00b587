/*
 * Turns the pointer stream into a pan by following one pointer from press to release. A press only
 * records the start; movement past the threshold reports Began and then Executing, and the release
 * reports Ended, or Failed if no pan had begun or the pointer was cancelled. Handlers run inside
 * SetState and may call Reset, so fields are stored before each report.
 */
#include "engine/input/PanGesture.h"

#include <cmath>

#include "engine/input/Input.h"

namespace engine {

const char* GestureStateName(GestureState state) {
    switch (state) {
        case GestureState::Possible:
            return "Possible";
        case GestureState::Began:
            return "Began";
        case GestureState::Executing:
            return "Executing";
        case GestureState::Ended:
            return "Ended";
        case GestureState::EndPending:
            return "EndPending";
        case GestureState::Failed:
            return "Failed";
    }
    return "?";
}

// Handlers read deltas and focus from the gesture itself, so callers set those first.
void PanGesture::SetState(GestureState state) {
    _state = state;
    onStateUpdated.Invoke(*this);
}

void PanGesture::Reset() {
    if (_pointer < 0) return;
    // Cleared before Failed is reported, so a handler that calls Reset again returns at once.
    _pointer = -1;
    _deltaX = _deltaY = 0;
    if (_state == GestureState::Began || _state == GestureState::Executing) SetState(GestureState::Failed);
    _state = GestureState::Possible;
}

void PanGesture::ProcessPointer(const PointerEvent& event) {
    if (!enabled) {
        Reset();
        return;
    }
    switch (event.type) {
        case PointerEventType::Down:
            // The first free press wins and further fingers are ignored until it ends. The capture
            // test relies on the UI listener having run earlier for this same event.
            if (_pointer >= 0 || Input::IsPointerCaptured(event.pointerId)) return;
            _pointer = event.pointerId;
            _startX = _focusX = event.position.x;
            _startY = _focusY = event.position.y;
            _deltaX = _deltaY = 0;
            _state = GestureState::Possible;
            return;
        case PointerEventType::Move: {
            if (event.pointerId != _pointer) return;
            float dx = event.position.x - _focusX;
            float dy = event.position.y - _focusY;
            if (dx == 0 && dy == 0) return;
            _focusX = event.position.x;
            _focusY = event.position.y;
            if (_state == GestureState::Possible) {
                float travelled = std::hypot(_focusX - _startX, _focusY - _startY);
                // With a threshold of 10 and a press at (0,0), a move to (6,0) stays Possible; a
                // move to (12,0) reports Began, then Executing with deltaX 12, and a later move to
                // (15,0) gives 3.
                if (travelled < thresholdPixels || travelled == 0) return;
                // Began carries no movement; the same update then executes with the whole
                // travel since the press, so handlers that act on Executing lose nothing.
                _deltaX = _deltaY = 0;
                SetState(GestureState::Began);
                if (_pointer != event.pointerId) return;  // a handler reset the gesture
                dx = _focusX - _startX;
                dy = _focusY - _startY;
            }
            _deltaX = dx;
            _deltaY = dy;
            SetState(GestureState::Executing);
            return;
        }
        case PointerEventType::Up:
        case PointerEventType::Cancel: {
            if (event.pointerId != _pointer) return;
            bool panning = _state == GestureState::Began || _state == GestureState::Executing;
            // A cancel keeps the last known focus instead of taking the event's position.
            if (event.type == PointerEventType::Up) {
                _focusX = event.position.x;
                _focusY = event.position.y;
            }
            _deltaX = _deltaY = 0;
            // Released before the report, so handlers of Ended or Failed see trackedPointer() as
            // -1.
            _pointer = -1;
            SetState(panning && event.type == PointerEventType::Up ? GestureState::Ended
                                                                   : GestureState::Failed);
            // The return to Possible is silent: Ended or Failed is the last update handlers get.
            _state = GestureState::Possible;
            return;
        }
    }
}

}  // namespace engine
