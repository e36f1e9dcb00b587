/*
 * Feeds window events and scripted presses into the engine. PointerDown decides who owns a press,
 * the ad overlay if there is a current one or else the game, and records the id in `_toOverlay` or
 * `_toGame`. Later moves and the release follow that record, not the overlay's state at that
 * moment. An id is in at most one of the two sets.
 */
#include "engine/platform/PlatformInput.h"

#include "engine/core/Application.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/AdOverlay.h"
#include "engine/runtime/Engine.h"

namespace engine {

Vector2 WindowToScreen(Vector2 windowPos, int windowWidth, int windowHeight, int drawableWidth,
                       int drawableHeight) {
    // A window size of 0 falls back to a scale of 1. In an 800x600 window with a 1600x1200
    // drawable, (100, 50) becomes (200, 1100): scaled by 2, then y flipped.
    const float sx =
        windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.f;
    const float sy =
        windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.f;
    return {windowPos.x * sx, static_cast<float>(drawableHeight) - windowPos.y * sy};
}

void PlatformInput::SetScreenSize(int widthPixels, int heightPixels) {
    if (widthPixels < 1 || heightPixels < 1) return;
    Screen::SetResolution(widthPixels, heightPixels);
}

void PlatformInput::Apply(const WindowEvent& event) {
    switch (event.type) {
        case WindowEvent::Type::PointerDown:
            PointerDown(event.pointerId, event.position);
            return;
        case WindowEvent::Type::PointerMove:
            PointerMove(event.pointerId, event.position);
            return;
        case WindowEvent::Type::PointerUp:
            PointerUp(event.pointerId, event.position);
            return;
        case WindowEvent::Type::KeyDown:
            Input::InjectKeyDown(event.key);
            return;
        case WindowEvent::Type::KeyUp:
            Input::InjectKeyUp(event.key);
            return;
        case WindowEvent::Type::Text:
            Input::InjectText(event.text);
            return;
        case WindowEvent::Type::Resized:
            SetScreenSize(event.width, event.height);
            return;
        case WindowEvent::Type::Hidden:
            _engine->SetPaused(true);
            return;
        case WindowEvent::Type::Shown:
            _engine->SetPaused(false);
            return;
        case WindowEvent::Type::FocusLost:
            CancelPointers();
            return;
        case WindowEvent::Type::Close:
            Application::Quit(0);
            return;
    }
}

void PlatformInput::PointerDown(int pointerId, Vector2 screenPos) {
    // A second press of a held id first ends the old one with its owner, which keeps the id from
    // landing in both sets.
    if (_toGame.count(pointerId) || _toOverlay.count(pointerId)) PointerUp(pointerId, screenPos);
    if (AdOverlay::Current()) {
        _toOverlay.insert(pointerId);
        return;
    }
    _toGame.insert(pointerId);
    Input::InjectPointerDown(pointerId, screenPos);
}

void PlatformInput::PointerMove(int pointerId, Vector2 screenPos) {
    if (_toOverlay.count(pointerId)) return;
    // hover moves (no press) reach the game only while no ad covers it
    if (_toGame.count(pointerId) || !AdOverlay::Current()) Input::InjectPointerMove(pointerId, screenPos);
}

void PlatformInput::PointerUp(int pointerId, Vector2 screenPos) {
    // erase returns how many ids it removed, so it tests ownership and ends it in one step. A
    // release with no recorded press does nothing.
    if (_toOverlay.erase(pointerId)) {
        AdOverlay::Release(screenPos, Screen::width(), Screen::height());
        return;
    }
    if (_toGame.erase(pointerId)) Input::InjectPointerUp(pointerId, screenPos);
}

void PlatformInput::CancelPointers() {
    // The game is told of its cancelled pointers; the overlay's are just forgotten, with no
    // Release call.
    for (int id : _toGame) Input::InjectPointerCancel(id);
    _toGame.clear();
    _toOverlay.clear();
}

}  // namespace engine
