/*
 * Opens an SDL window with its GL context and turns SDL's event queue into lists of WindowEvent.
 * Open builds an Impl step by step, and from then on Impl owns whatever has been created, so an
 * early return or the window's destruction releases it the same way. PollEvents drains the queue
 * and reports pointers in drawable pixels with y growing upwards for fingers, the mouse as pointer
 * 0 and fingers as 1 and up. The finger table lives in Impl because a touch usually spans several
 * polls.
 */
#include "engine/render_gl/GlWindow.h"

#include <SDL.h>

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Letters and digits are cast straight across, which holds only while KeyCode gives them the same
// values as SDL's keycodes. F keys go by offset, so SDLK_F5 becomes F1 + 4 and KeyCode must keep
// F1 to F12 consecutive. Left and right modifiers share one code, as do both Enter keys. A key
// without a counterpart gives None, which PollEvents drops.
KeyCode KeyFromSdl(SDL_Keycode k) {
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::LeftControl;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Created only after SDL's video subsystem has started, so the SDL_QuitSubSystem in the destructor
// pairs with exactly one successful init.
struct GlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> pointer id (1 and up)

    // The context goes before the window it was made for, and the subsystem last. The null checks
    // cover an Open that stopped halfway.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Window units and drawable pixels differ on a high-DPI display: at a scale of 2, a 624x1344
    // window has a 1248x2688 drawable.
    void Sizes(int& ww, int& wh, int& dw, int& dh) const {
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
    }

    // Returns the id a finger already holds, or gives a newly pressed one the lowest free id. An
    // unknown finger that is not pressing gets -1, so a move or release without a recorded press
    // is ignored.
    int FingerPointer(SDL_FingerID finger, bool pressing) {
        auto it = fingers.find(finger);
        if (it != fingers.end()) return it->second;
        if (!pressing) return -1;
        int id = 1;
        // Ends after at most one more try than there are fingers held. With ids 1 and 3 taken, 1
        // is refused and 2 is returned.
        for (;; ++id) {
            bool taken = false;
            for (const auto& [f, p] : fingers) taken = taken || p == id;
            if (!taken) break;
        }
        fingers[finger] = id;
        return id;
    }
};

GlWindow::GlWindow(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
GlWindow::~GlWindow() = default;

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowOptions& options, std::string& error) {
    // a touch produces touch events only, and the mouse mouse events only
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = Str("cannot start SDL video: ", SDL_GetError());
        return nullptr;
    }
    // Every return below now undoes the init through Impl's destructor. The error text is composed
    // before each return, ahead of the SDL calls that destructor makes.
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        error = Str("cannot open a window: ", SDL_GetError());
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = Str("cannot create an OpenGL 3.3 core context: ", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // A refused swap interval does not fail the opening; it is logged only when vsync was asked
    // for.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Info(Str("GlWindow: no vsync (", SDL_GetError(), ")"), "render");
    return std::unique_ptr<GlWindow>(new GlWindow(std::move(impl)));
}

// Returns without waiting, with an empty list when nothing is queued. The sizes are read once up
// front and again on a size change, so pointer events later in the same batch are converted with
// the new size.
std::vector<WindowEvent> GlWindow::PollEvents() {
    std::vector<WindowEvent> out;
    int ww, wh, dw, dh;
    _impl->Sizes(ww, wh, dw, dh);
    // Captures the sizes by reference, so it picks up the values refreshed by a size change
    // further down.
    auto mouse = [&](WindowEvent::Type type, int x, int y) {
        WindowEvent e;
        e.type = type;
        e.pointerId = 0;
        e.position = WindowToScreen({static_cast<float>(x), static_cast<float>(y)}, ww, wh, dw, dh);
        out.push_back(e);
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                out.push_back({WindowEvent::Type::Close});
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL synthesises from touches are skipped here as well as by
                // the hint in Open, or one tap could arrive as two pointers. Only the left button
                // counts.
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                    mouse(WindowEvent::Type::PointerDown, ev.button.x, ev.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                    mouse(WindowEvent::Type::PointerUp, ev.button.x, ev.button.y);
                break;
            case SDL_MOUSEMOTION:
                // Moves are reported whether or not a button is held.
                if (ev.motion.which != SDL_TOUCH_MOUSEID)
                    mouse(WindowEvent::Type::PointerMove, ev.motion.x, ev.motion.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const bool down = ev.type == SDL_FINGERDOWN;
                int id = _impl->FingerPointer(ev.tfinger.fingerId, down);
                // Leaves the switch, not the loop, so polling goes on with the next event.
                if (id < 0) break;
                WindowEvent e;
                e.type = down                      ? WindowEvent::Type::PointerDown
                         : ev.type == SDL_FINGERUP ? WindowEvent::Type::PointerUp
                                                   : WindowEvent::Type::PointerMove;
                // SDL measures y downwards and the result runs upwards: a touch at (0.25, 0.25) on
                // a 1248x2688 drawable becomes (312, 2016).
                e.pointerId = id;
                // finger positions are 0..1 across the window, from its top-left
                e.position = {ev.tfinger.x * static_cast<float>(dw),
                              (1.f - ev.tfinger.y) * static_cast<float>(dh)};
                out.push_back(e);
                // Freed only after the PointerUp has taken its id; the next finger down may then
                // reuse it.
                if (ev.type == SDL_FINGERUP) _impl->fingers.erase(ev.tfinger.fingerId);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so a held key yields a single KeyDown.
                if (ev.key.repeat) break;
                KeyCode key = KeyFromSdl(ev.key.keysym.sym);
                if (key == KeyCode::None) break;
                WindowEvent e;
                e.type = ev.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
                e.key = key;
                out.push_back(e);
                break;
            }
            // Typed text arrives apart from key events, so one keystroke may produce both a
            // KeyDown and a Text.
            case SDL_TEXTINPUT: {
                WindowEvent e;
                e.type = WindowEvent::Type::Text;
                e.text = ev.text.text;
                out.push_back(e);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    // Several SDL notices fold into one Hidden or Shown, so a receiver may see the
                    // same state reported twice in a row.
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        out.push_back({WindowEvent::Type::Hidden});
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        out.push_back({WindowEvent::Type::Shown});
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.push_back({WindowEvent::Type::FocusLost});
                        break;
                    // SDL sends this for changes made by the user and by the program alike,
                    // whereas SDL_WINDOWEVENT_RESIZED covers only the former. The size reported is
                    // in pixels, not window units.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        _impl->Sizes(ww, wh, dw, dh);
                        WindowEvent e;
                        e.type = WindowEvent::Type::Resized;
                        e.width = dw;
                        e.height = dh;
                        out.push_back(e);
                        break;
                    }
                    // Closing the last window makes SDL send SDL_QUIT too, so Close can appear
                    // twice for one click.
                    case SDL_WINDOWEVENT_CLOSE:
                        out.push_back({WindowEvent::Type::Close});
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return out;
}

void GlWindow::WaitForEvent(int timeoutMs) {
    // With a null event pointer SDL leaves the event in the queue, where the next PollEvents finds
    // it.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void GlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(_impl->window);
}

// Asks SDL on each call, so the result does not depend on a Resized event having been polled.
int GlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    return w;
}

int GlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    return h;
}

}  // namespace engine
