#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

namespace engine {

// The current engine's pointer, touch and keyboard state. The platform (or a test)
// injects events between frames; the input phase at the start of the next frame applies
// them, so "went down/up this frame" queries are true during exactly that frame's
// hooks. Main thread only. Screen positions are pixels, origin bottom-left, y up.
class Input {
public:
    // ---- injection (platform, tests, input scripts) ----
    static void InjectPointerDown(int pointerId, Vector2 screenPos);
    static void InjectPointerMove(int pointerId, Vector2 screenPos);
    static void InjectPointerUp(int pointerId, Vector2 screenPos);
    // The platform took the pointer away (focus lost); listeners see Cancel, touches Canceled.
    static void InjectPointerCancel(int pointerId);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    // Characters typed this frame (UTF-8), read by focused text fields.
    static void InjectText(std::string_view text);

    // ---- touches: every pointer is a touch; pointer 0 is also mouse button 0 ----
    static int touchCount();
    // The i-th touch of this frame, in the order the pointers went down; i must be < touchCount().
    static Touch GetTouch(int index);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Last known position of pointer 0.
    static Vector2 mousePosition();

    // ---- keys ----
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame.
    static const std::string& inputString();

    // ---- pointer routing (event system, gestures) ----
    using PointerListener = std::function<void(const PointerEvent&)>;
    using ListenerId = uint64_t;
    // Listeners see each event in ascending priority (ties: registration order). The UI
    // event system listens at kUiPriority so that it can capture a press before
    // gestures (kGesturePriority) see it.
    static constexpr int kUiPriority = 0;
    static constexpr int kGesturePriority = 100;
    static ListenerId AddPointerListener(int priority, PointerListener listener);
    static void RemovePointerListener(ListenerId id);
    // Marks a pressed pointer as taken by a UI control until it is released; gestures
    // ignore captured pointers.
    static void CapturePointer(int pointerId);
    static bool IsPointerCaptured(int pointerId);
};

}  // namespace engine
