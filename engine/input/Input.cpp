/*
 * Injected events wait in a per-world queue until the input phase runs Tick, which ends last
 * frame's one-frame flags and finished touches and then applies the queue in order. A pointer
 * event updates the touch list and, for pointer 0, the mouse state before it goes to the
 * listeners, so a listener that polls Input already sees the result of the event it is handling.
 * Capture marks outlive the dispatch of the release that clears them. The static Input functions
 * at the end are thin forwards to the current world's state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

struct PendingEvent {
    enum class Kind { Pointer, KeyDown, KeyUp, Text } kind;
    PointerEventType pointerType = PointerEventType::Down;
    int pointerId = 0;
    Vector2 position{0, 0};
    KeyCode key = KeyCode::None;
    std::string text;
};

// Codes outside 0..kKeyCodeCount-1 fall back to slot 0, so the key arrays are never indexed out of
// bounds.
int KeyIndex(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount ? i : 0;
}

// Per-world input state, applied at the start of every frame (Phase::Input).
class InputState final : public WorldService {
public:
    explicit InputState(World& world) : _world(world) {
        _system = world.AddSystem(Phase::Input, SystemOrder::InputEvents, [this] { Tick(); });
    }

    static InputState& Get() { return World::Get().Service<InputState>(); }
    // Null without a current world; callers that may run during teardown use this and treat null
    // as nothing to do.
    static InputState* Find() {
        World* w = World::Current();
        return w ? w->FindService<InputState>() : nullptr;
    }

    void Queue(PendingEvent e) { _pending.push_back(std::move(e)); }

    void Tick() {
        // Last frame's transitions end here.
        _keysDown.fill(false);
        _keysUp.fill(false);
        _inputString.clear();
        // Finished touches stay listed for the whole frame in which they ended, so that frame's
        // hooks can see Ended or Canceled; they go only now.
        std::erase_if(_touches, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        // Surviving touches start the frame as unmoved, including those that began last frame;
        // Move events applied below raise them to Moved again.
        for (Touch& t : _touches) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = {0, 0};
        }
        _mouseDown = _mouseUp = false;

        // Swapping the queue out lets a listener inject events while the loop runs: they land in
        // the emptied _pending and are applied next frame, and the vector being walked never
        // changes.
        std::vector<PendingEvent> events;
        events.swap(_pending);
        for (PendingEvent& e : events) Apply(e);
    }

    void Apply(const PendingEvent& e) {
        switch (e.kind) {
            case PendingEvent::Kind::KeyDown: {
                int i = KeyIndex(e.key);
                // Only a change from released to held counts as a transition, so repeated KeyDown
                // events for a held key do not report it again. A press and release within one
                // frame leave both the down and up flags set, with held false.
                if (!_keysHeld[i]) _keysDown[i] = true;
                _keysHeld[i] = true;
                return;
            }
            case PendingEvent::Kind::KeyUp: {
                int i = KeyIndex(e.key);
                if (_keysHeld[i]) _keysUp[i] = true;
                _keysHeld[i] = false;
                return;
            }
            case PendingEvent::Kind::Text:
                _inputString += e.text;
                return;
            case PendingEvent::Kind::Pointer:
                ApplyPointer(e);
                return;
        }
    }

    void ApplyPointer(const PendingEvent& e) {
        PointerEvent pe;
        pe.type = e.pointerType;
        pe.pointerId = e.pointerId;
        pe.position = e.position;
        Touch* touch = FindTouch(e.pointerId);
        switch (e.pointerType) {
            case PointerEventType::Down:
                if (touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled) {
                    // A second press without a release: end the old press first so listeners stay paired.
                    PendingEvent up = e;
                    up.pointerType = PointerEventType::Up;
                    // Releasing at the old position gives the synthetic Up a zero delta, so the
                    // jump to the new press is not reported as movement.
                    up.position = touch->position;
                    ApplyPointer(up);
                    touch = FindTouch(e.pointerId);
                }
                // A touch still listed here has finished earlier in this frame. Its entry is
                // reused, keeping its place in the list, so a finger id never occurs twice and
                // FindTouch stays unambiguous.
                if (touch) {
                    *touch = Touch{e.pointerId, e.position, {0, 0}, TouchPhase::Began};
                } else {
                    _touches.push_back(Touch{e.pointerId, e.position, {0, 0}, TouchPhase::Began});
                }
                if (e.pointerId == 0) {
                    _mouseHeld = true;
                    _mouseDown = true;
                }
                break;
            case PointerEventType::Move:
                if (touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled) {
                    // Listeners get each step while the touch sums the frame: from (10,10), moves
                    // to (15,10) and (18,10) dispatch deltas (5,0) and (3,0), and deltaPosition
                    // ends as (8,0).
                    pe.delta = e.position - touch->position;
                    touch->deltaPosition += pe.delta;
                    touch->position = e.position;
                    // A touch that went down this frame keeps Began even if it also moved, so code
                    // that polls once per frame does not miss the start.
                    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
                } else {
                    // Pointer 0 can move without being pressed, and its delta is then taken from
                    // the last mouse position. Other pointers have no remembered position while
                    // up, so they report zero.
                    pe.delta = e.pointerId == 0 ? e.position - _mousePosition : Vector2{0, 0};
                }
                break;
            case PointerEventType::Up:
            case PointerEventType::Cancel:
                if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
                    return;  // a release without a press reaches nobody
                // InjectPointerCancel supplies no real position, only (0,0). Using the touch's
                // last position keeps it where it was and makes the delta zero.
                if (e.pointerType == PointerEventType::Cancel) pe.position = touch->position;
                pe.delta = pe.position - touch->position;
                touch->deltaPosition += pe.delta;
                touch->position = pe.position;
                touch->phase =
                    e.pointerType == PointerEventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                if (e.pointerId == 0) {
                    // A tap that starts and ends in one frame leaves _mouseDown and _mouseUp both
                    // true while _mouseHeld is already false.
                    _mouseHeld = false;
                    _mouseUp = true;
                }
                break;
        }
        // Must follow the switch, because an unpressed Move computes its delta from the previous
        // value.
        if (e.pointerId == 0) _mousePosition = pe.position;
        Dispatch(pe);
        // The capture ends only after every listener has seen the release, so they can still ask
        // whether this pointer was captured while handling it.
        if (pe.type == PointerEventType::Up || pe.type == PointerEventType::Cancel)
            std::erase(_captured, pe.pointerId);
    }

    void Dispatch(const PointerEvent& e) {
        std::vector<Listener> listeners = _listeners;  // a listener may add or remove listeners
        for (const Listener& l : listeners) {
            // A listener removed by an earlier one during this event is skipped; one added during
            // it is not in the copy and first sees the next event.
            bool live = std::any_of(_listeners.begin(), _listeners.end(),
                                    [&](const Listener& x) { return x.id == l.id; });
            if (live) l.fn(e);
        }
    }

    // The result points into _touches, so it must not be kept across an insertion or erasure. Null
    // when the id has no entry.
    Touch* FindTouch(int id) {
        for (Touch& t : _touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    }

    struct Listener {
        Input::ListenerId id;
        int priority;
        Input::PointerListener fn;
    };

    Input::ListenerId AddListener(int priority, Input::PointerListener fn) {
        Input::ListenerId id = _nextListener++;
        // upper_bound places the new listener after those of equal priority, which keeps ties in
        // registration order: with priorities 0, 100, 100, a new 0 goes to index 1 and a new 100
        // to the end.
        auto at = std::upper_bound(_listeners.begin(), _listeners.end(), priority,
                                   [](int p, const Listener& l) { return p < l.priority; });
        _listeners.insert(at, Listener{id, priority, std::move(fn)});
        return id;
    }
    void RemoveListener(Input::ListenerId id) {
        std::erase_if(_listeners, [&](const Listener& l) { return l.id == id; });
    }

    std::vector<Touch> _touches;
    std::array<bool, kKeyCodeCount> _keysHeld{}, _keysDown{}, _keysUp{};
    std::string _inputString;
    bool _mouseHeld = false, _mouseDown = false, _mouseUp = false;
    Vector2 _mousePosition{0, 0};
    // Pointer ids taken by a control. CapturePointer adds an id only if it is absent.
    std::vector<int> _captured;
    std::vector<Listener> _listeners;
    // Ids count up from 1 and are not reused within a world, so 0 can stand for no listener, as in
    // GestureRegistry's initial value.
    Input::ListenerId _nextListener = 1;

private:
    World& _world;
    SystemHandle _system;
    std::vector<PendingEvent> _pending;
};

void QueuePointer(PointerEventType type, int pointerId, Vector2 pos) {
    PendingEvent e{PendingEvent::Kind::Pointer};
    e.pointerType = type;
    e.pointerId = pointerId;
    e.position = pos;
    InputState::Get().Queue(std::move(e));
}

}  // namespace

void Input::InjectPointerDown(int pointerId, Vector2 screenPos) {
    QueuePointer(PointerEventType::Down, pointerId, screenPos);
}
void Input::InjectPointerMove(int pointerId, Vector2 screenPos) {
    QueuePointer(PointerEventType::Move, pointerId, screenPos);
}
void Input::InjectPointerUp(int pointerId, Vector2 screenPos) {
    QueuePointer(PointerEventType::Up, pointerId, screenPos);
}
void Input::InjectPointerCancel(int pointerId) {
    QueuePointer(PointerEventType::Cancel, pointerId, {0, 0});
}

void Input::InjectKeyDown(KeyCode key) {
    PendingEvent e{PendingEvent::Kind::KeyDown};
    e.key = key;
    InputState::Get().Queue(std::move(e));
}
void Input::InjectKeyUp(KeyCode key) {
    PendingEvent e{PendingEvent::Kind::KeyUp};
    e.key = key;
    InputState::Get().Queue(std::move(e));
}
void Input::InjectText(std::string_view text) {
    PendingEvent e{PendingEvent::Kind::Text};
    e.text = std::string(text);
    InputState::Get().Queue(std::move(e));
}

int Input::touchCount() {
    return static_cast<int>(InputState::Get()._touches.size());
}
Touch Input::GetTouch(int index) {
    auto& touches = InputState::Get()._touches;
    // A bad index yields a default Touch, which looks like finger 0 beginning at the origin, so
    // callers need touchCount() to tell the two apart.
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[static_cast<size_t>(index)];
}
bool Input::GetMouseButton(int button) {
    return button == 0 && InputState::Get()._mouseHeld;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && InputState::Get()._mouseDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && InputState::Get()._mouseUp;
}
Vector2 Input::mousePosition() {
    return InputState::Get()._mousePosition;
}

bool Input::GetKey(KeyCode key) {
    // None always reads as not pressed, whatever its slot holds; the two queries below do the
    // same.
    return InputState::Get()._keysHeld[KeyIndex(key)] && key != KeyCode::None;
}
bool Input::GetKeyDown(KeyCode key) {
    return InputState::Get()._keysDown[KeyIndex(key)] && key != KeyCode::None;
}
bool Input::GetKeyUp(KeyCode key) {
    return InputState::Get()._keysUp[KeyIndex(key)] && key != KeyCode::None;
}
// The reference is to live state that the next Tick clears; copy the text to keep it longer.
const std::string& Input::inputString() {
    return InputState::Get()._inputString;
}

Input::ListenerId Input::AddPointerListener(int priority, PointerListener listener) {
    return InputState::Get().AddListener(priority, std::move(listener));
}
void Input::RemovePointerListener(ListenerId id) {
    // Does nothing when no state is found, which suits destructors such as GestureRegistry's.
    if (InputState* s = InputState::Find()) s->RemoveListener(id);
}
void Input::CapturePointer(int pointerId) {
    auto& captured = InputState::Get()._captured;
    if (std::find(captured.begin(), captured.end(), pointerId) == captured.end())
        captured.push_back(pointerId);
}
bool Input::IsPointerCaptured(int pointerId) {
    InputState* s = InputState::Find();
    return s && std::find(s->_captured.begin(), s->_captured.end(), pointerId) != s->_captured.end();
}

}  // namespace engine
