/*
 * Plays the states of an AnimatorController on a game object: once a frame it moves through the
 * current clip, fires the clip's events, follows transitions and writes the resulting pose to
 * transforms. A per-world system calls Tick on each enabled animator, and Tick runs TryTransition,
 * Advance and ApplyPose in that order. Parameters set from outside are stored by index beside the
 * controller's parameter list and are read when transition conditions are tested. Event handlers
 * are arbitrary code that may change the state, disable the animator or destroy it, so liveness
 * handles and a generation counter are checked after each call. The controller field can be
 * assigned directly, which is why the entry points compare it with the bound one first.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Clip times within this margin count as reached, so that a 0.5 s event fires on the
// 30th frame of 1/60 s despite rounding in the sum. The same margin shifts both ends
// of each frame's interval, so no event fires twice.
constexpr double kTimeEpsilon = 1e-6;
// A frame longer than this many loops of a clip fires the events of the last ones only.
constexpr double kMaxLoopsPerFrame = 64;

// Set while the handlers of an event run and null otherwise. It is shared by all animators, so
// Fire saves and restores it around nested events.
const AnimationEvent* gCurrentEvent = nullptr;

// Ticks the enabled animators of one world, in the order they were enabled.
class AnimatorSystem final : public WorldService {
public:
    explicit AnimatorSystem(World& world) : _world(world) {
        _system = world.AddSystem(Phase::Animation, SystemOrder::Animators, [this] { Tick(); });
    }

    void Add(Animator& a) { _entries.push_back({&a, a.Handle()}); }
    // Blanks the entry instead of erasing it, because a handler may disable an animator while Tick
    // is looping over the list. Tick does the erasing once its loop is over.
    void Remove(Animator& a) {
        for (auto& e : _entries)
            if (e.animator == &a) e.animator = nullptr;
        _dirty = true;
    }

private:
    // The handle outlives the animator, so Tick can ask whether the object is alive before it
    // touches the raw pointer.
    struct Entry {
        Animator* animator;
        std::shared_ptr<ObjectHandle> handle;
    };
    void Tick() {
        const TimeState* time = TimeState::Current();
        // Without a time state the step is zero, which still lets a newly entered state fire the
        // events at its start.
        const float dt = time ? static_cast<float>(time->deltaTime) : 0.f;
        // The count is taken up front, so an animator enabled by a handler during this pass gets
        // its first tick in the next one. Entries are reached by index because such an addition
        // may reallocate the vector.
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            Animator* a = _entries[i].animator;
            if (!a || !_entries[i].handle->alive || !a->isActiveAndEnabled()) continue;
            a->Tick(dt);
        }
        if (_dirty) {
            std::erase_if(_entries, [](const Entry& e) { return !e.animator || !e.handle->alive; });
            _dirty = false;
        }
    }

    World& _world;
    SystemHandle _system;
    std::vector<Entry> _entries;
    bool _dirty = false;
};

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

const AnimationEvent* Animator::currentEvent() {
    return gCurrentEvent;
}

// Enabling restarts the default state from time zero without a blend. With the same controller as
// before, the triggers are cleared while floats, ints and bools keep their values, and the
// bindings keep the rest pose they read earlier.
void Animator::OnEnable() {
    if (!_registered) {
        World::Get().Service<AnimatorSystem>().Add(*this);
        _registered = true;
    }
    if (controller.get() != _bound) {
        _bound = controller.get();
        ResetParameters();
        BindCurves();
    } else if (_bound) {
        for (size_t i = 0; i < _bound->parameters.size(); ++i)
            if (_bound->parameters[i].type == AnimatorParameterType::Trigger) _values[i].b = false;
    }
    if (_bound) Enter(_bound->defaultState, 0);
    _blendRemaining = 0;
    _blendDuration = 0;
}

void Animator::OnDisable() {
    if (_registered) {
        if (World* w = World::Current())
            if (auto* system = w->FindService<AnimatorSystem>()) system->Remove(*this);
        _registered = false;
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
    controller = std::move(newController);
    // Set before the two calls below, since both build their lists from `_bound`.
    _bound = controller.get();
    ResetParameters();
    BindCurves();
    // Stays at -1 when the new controller is null, and Tick then has nothing to play.
    _state = -1;
    if (_bound) Enter(_bound->defaultState, 0);
    _blendRemaining = 0;
    _blendDuration = 0;
}

// Builds one binding for each distinct path and property pair across all states, plus, for each
// state, a list that maps its curves to those bindings. Two states that both move the position of
// "Arm" share one binding, so a blend between them has a common starting value.
void Animator::BindCurves() {
    // what an earlier controller moved goes back to rest first
    for (Binding& b : _bindings)
        if (b.transform && !Held(b)) Write(*b.transform, b.property, b.rest);
    _bindings.clear();
    _curveBindings.clear();
    if (!_bound) return;
    for (const AnimatorState& state : _bound->states) {
        // One list is added per state, even for a state without curves, so that `_state` can index
        // this vector directly.
        std::vector<int>& indices = _curveBindings.emplace_back();
        for (const TransformCurve& curve : state.curves) {
            auto it = std::find_if(_bindings.begin(), _bindings.end(), [&](const Binding& b) {
                return b.path == curve.path && b.property == curve.property;
            });
            if (it == _bindings.end()) {
                Binding b;
                b.path = curve.path;
                b.property = curve.property;
                Transform* t = curve.path.empty() ? &transform() : transform().Find(curve.path);
                if (!t)
                    Log::Warning(Str("Animator on \"", gameObject().name, "\": controller \"", _bound->name,
                                     "\" moves \"", curve.path, "\", which is not under it"),
                                 "animation");
                // A binding is stored even when the path was not found. It keeps the curve indices
                // aligned and limits the warning to one per path and property, and ApplyPose skips
                // it.
                b.transform = Ref<Transform>(t);
                if (t) b.rest = b.last = b.from = Read(*t, b.property);
                _bindings.push_back(std::move(b));
                // The push may have reallocated the vector, so the iterator is taken afresh.
                it = _bindings.end() - 1;
            }
            indices.push_back(static_cast<int>(it - _bindings.begin()));
        }
    }
}

Vector3 Animator::Read(const Transform& t, CurveProperty property) {
    switch (property) {
        case CurveProperty::LocalPosition:
            return t.localPosition();
        case CurveProperty::LocalEulerAngles:
            return t.localEulerAngles();
        case CurveProperty::LocalScale:
            return t.localScale();
    }
    return {0, 0, 0};
}

void Animator::Write(Transform& t, CurveProperty property, const Vector3& value) {
    switch (property) {
        case CurveProperty::LocalPosition:
            t.SetLocalPosition(value);
            break;
        case CurveProperty::LocalEulerAngles:
            t.SetLocalEulerAngles(value);
            break;
        case CurveProperty::LocalScale:
            t.SetLocalScale(value);
            break;
    }
}

// Writes a value for each bound property, including those the current state does not move: these
// return to rest, so nothing stays where an earlier state left it.
void Animator::ApplyPose() {
    const AnimatorState* s = State();
    if (!s || _bindings.empty()) return;
    // Turns the state's curve list into a lookup by binding. A null entry means the state has no
    // curve for that property; if two curves share a binding, the later one wins.
    std::vector<const TransformCurve*> driven(_bindings.size(), nullptr);
    const auto& indices = _curveBindings[static_cast<size_t>(_state)];
    for (size_t i = 0; i < indices.size(); ++i) driven[static_cast<size_t>(indices[i])] = &s->curves[i];
    // For a looping state the stored time keeps growing and is wrapped here: 2.0 s in a 0.8 s clip
    // samples at 0.4 s.
    double clipTime = _stateTime;
    if (s->loop && s->lengthSeconds > 0)
        clipTime = std::fmod(clipTime, static_cast<double>(s->lengthSeconds));
    // The weight of the new state, from 0 at the start of a blend to 1 at its end. With a 0.2 s
    // blend and 0.05 s remaining it is 0.75. Without a blend it is 1 and the sampled value is used
    // unchanged.
    const float w = _blendDuration > 0 ? 1.f - std::clamp(_blendRemaining / _blendDuration, 0.f, 1.f) : 1.f;
    for (size_t i = 0; i < _bindings.size(); ++i) {
        Binding& b = _bindings[i];
        if (!b.transform) continue;
        if (Held(b)) {
            // someone else moves it: a blend taken now or after the release starts from there
            b.last = b.from = Read(*b.transform, b.property);
            continue;
        }
        Vector3 value = driven[i] ? driven[i]->Sample(static_cast<float>(clipTime)) : b.rest;
        if (w < 1.f) {
            Vector3 to = value;
            // Angles are blended along the shorter way round. From 350 to 10 degrees the target
            // becomes 370, so halfway is 360 rather than 180.
            if (b.property == CurveProperty::LocalEulerAngles)
                for (int axis = 0; axis < 3; ++axis)
                    to[axis] = b.from[axis] + mathf::DeltaAngle(b.from[axis], to[axis]);
            value = b.from + (to - b.from) * w;
        }
        // Kept so that the next transition can start its blend from the pose last written.
        b.last = value;
        Write(*b.transform, b.property, value);
    }
}

bool Animator::Held(const Binding& b) const {
    for (const PropertyHold& h : _holds)
        if (h.property == b.property && h.transform.get() == b.transform.get()) return true;
    return false;
}

// Stops the animator from writing one property of one transform. Holds are counted, so two calls
// need two releases before the animator takes over again. They are stored apart from the bindings,
// so a hold survives a change of controller and may name a property that no curve moves.
void Animator::Hold(Transform& target, CurveProperty property) {
    // Drops holds whose transform is gone, since nobody may be left to release them.
    std::erase_if(_holds, [](const PropertyHold& h) { return !h.transform; });
    for (PropertyHold& h : _holds)
        if (h.property == property && h.transform.get() == &target) {
            ++h.count;
            return;
        }
    _holds.push_back({Ref<Transform>(&target), property, 1});
}

// A release without a matching hold does nothing.
void Animator::Release(const Transform& target, CurveProperty property) {
    auto it = std::find_if(_holds.begin(), _holds.end(), [&](const PropertyHold& h) {
        return h.property == property && h.transform.get() == &target;
    });
    if (it != _holds.end() && --it->count <= 0) _holds.erase(it);
}

bool Animator::IsHeld(const Transform& target, CurveProperty property) const {
    return std::any_of(_holds.begin(), _holds.end(), [&](const PropertyHold& h) {
        return h.property == property && h.transform.get() == &target;
    });
}

void Animator::BindIfChanged() {
    // the controller field may be assigned directly (the template loader does)
    if (controller.get() != _bound) SetController(controller);
}

// Fills one value per parameter in the controller's order, because conditions and Lookup use the
// same index for both lists. The reported events are forgotten too, as their state and event
// numbers belong to the previous controller.
void Animator::ResetParameters() {
    _values.clear();
    _reportedEvents.clear();
    if (!_bound) return;
    for (const auto& p : _bound->parameters) _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

// Returns null when no controller is bound or the index is out of range, so callers need just one
// test.
const AnimatorState* Animator::State() const {
    if (!_bound || _state < 0 || static_cast<size_t>(_state) >= _bound->states.size()) return nullptr;
    return &_bound->states[static_cast<size_t>(_state)];
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    const AnimatorState* s = State();
    return s ? s->name : kNone;
}

// Counts whole loops as well: 1.2 s into a looping 0.8 s clip gives 1.5. A state without length
// counts as finished and gives 1.
float Animator::normalizedTime() const {
    const AnimatorState* s = State();
    if (!s) return 0;
    if (s->lengthSeconds <= 0) return 1;
    return static_cast<float>(_stateTime / s->lengthSeconds);
}

// Returns the index for `_values`, or -1 when there is no controller, no such name or a different
// type. The set insert succeeds the first time a name is seen, so a call repeated each frame logs
// a single warning.
int Animator::Lookup(std::string_view parameterName, AnimatorParameterType type) const {
    if (!_bound) {
        if (_reportedParameters.insert(std::string(parameterName)).second)
            Log::Warning(Str("Animator on \"", gameObject().name, "\" has no controller; parameter \"",
                             parameterName, "\" ignored"),
                         "animation");
        return -1;
    }
    int index = _bound->FindParameter(parameterName);
    if (index < 0 || _bound->parameters[static_cast<size_t>(index)].type != type) {
        if (_reportedParameters.insert(std::string(parameterName)).second)
            Log::Warning(Str("Animator on \"", gameObject().name, "\": controller \"", _bound->name,
                             "\" has no ", TypeName(type), " parameter \"", parameterName, "\""),
                         "animation");
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view parameterName) {
    BindIfChanged();
    // The trigger stays set until a transition that tests it fires, ResetTrigger is called, or the
    // animator is enabled again or given another controller.
    if (int i = Lookup(parameterName, AnimatorParameterType::Trigger); i >= 0)
        _values[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view parameterName) {
    BindIfChanged();
    if (int i = Lookup(parameterName, AnimatorParameterType::Trigger); i >= 0)
        _values[static_cast<size_t>(i)].b = false;
}
bool Animator::IsTriggerSet(std::string_view parameterName) const {
    int i = Lookup(parameterName, AnimatorParameterType::Trigger);
    return i >= 0 && _values[static_cast<size_t>(i)].b;
}
void Animator::SetBool(std::string_view parameterName, bool value) {
    BindIfChanged();
    if (int i = Lookup(parameterName, AnimatorParameterType::Bool); i >= 0)
        _values[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view parameterName) const {
    int i = Lookup(parameterName, AnimatorParameterType::Bool);
    return i >= 0 && _values[static_cast<size_t>(i)].b;
}
void Animator::SetFloat(std::string_view parameterName, float value) {
    BindIfChanged();
    if (int i = Lookup(parameterName, AnimatorParameterType::Float); i >= 0)
        _values[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view parameterName) const {
    int i = Lookup(parameterName, AnimatorParameterType::Float);
    return i >= 0 ? _values[static_cast<size_t>(i)].f : 0.f;
}
void Animator::SetInteger(std::string_view parameterName, int value) {
    BindIfChanged();
    if (int i = Lookup(parameterName, AnimatorParameterType::Int); i >= 0)
        _values[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view parameterName) const {
    int i = Lookup(parameterName, AnimatorParameterType::Int);
    return i >= 0 ? _values[static_cast<size_t>(i)].i : 0;
}

// Jumps to a state at once, cancelling any blend. The start is a fraction of the clip, with
// negative values raised to 0: 0.5 on a 0.8 s clip starts at 0.4 s. Events before that point are
// not fired. An unknown name leaves the current state running.
void Animator::Play(std::string_view stateName, float normalizedTimeValue) {
    BindIfChanged();
    int index = _bound ? _bound->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning(Str("Animator on \"", gameObject().name, "\": no state \"", stateName, "\" to play"),
                     "animation");
        return;
    }
    const float length = _bound->states[static_cast<size_t>(index)].lengthSeconds;
    Enter(index, std::max(0.f, normalizedTimeValue) * length);
    _blendRemaining = 0;
    _blendDuration = 0;
}

// Leaves the blend fields alone, so each caller sets them to suit. The new generation tells an
// Advance that is still firing events that its state was replaced, even if the same state was
// entered again.
void Animator::Enter(int state, double timeSeconds) {
    _state = state;
    _stateTime = timeSeconds;
    _justEntered = true;
    ++_generation;
}

// All conditions must hold, and a transition without conditions passes. Bools and triggers share
// the `b` field, so If and IfNot work on both; ints are converted to float for the comparison with
// the threshold.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const auto& p = _bound->parameters[static_cast<size_t>(c.parameter)];
        const ParameterValue& v = _values[static_cast<size_t>(c.parameter)];
        const float number = p.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
    if (!t.hasExitTime) return true;
    const AnimatorState* s = State();
    if (!s) return false;
    const double nt = s->lengthSeconds > 0 ? _stateTime / s->lengthSeconds : 1.0;
    // The time of a state that does not loop stops at its length, so an exit time above 1 could
    // never be reached. It is capped at 1, and 1.5 therefore means the end of the clip.
    if (!s->loop) return nt + kTimeEpsilon >= std::min(1.f, t.exitTime);
    if (t.exitTime < 1) {
        // below 1 the exit point comes round again in every loop
        const double fraction = nt - std::floor(nt + kTimeEpsilon);
        return fraction + kTimeEpsilon >= t.exitTime || nt + kTimeEpsilon >= std::ceil(t.exitTime + 1e-9);
    }
    // From 1 upwards the exit time counts whole loops: 2.5 is reached halfway through the third
    // loop.
    return nt + kTimeEpsilon >= t.exitTime;
}

// Takes the first transition in the controller's order whose exit time and conditions are met, so
// that order is the priority. Nothing is taken while a blend is running, and triggers set
// meanwhile stay set for later.
bool Animator::TryTransition(bool exitTimeOnly) {
    if (!_bound || _blendRemaining > 0) return false;
    for (const auto& t : _bound->transitions) {
        if (t.from != AnimatorTransition::kAnyState && t.from != _state) continue;
        // Without this, an any-state transition whose condition stays true would restart its own
        // target again and again.
        if (t.from == AnimatorTransition::kAnyState && t.to == _state && !t.canTransitionToSelf) continue;
        if (exitTimeOnly && !t.hasExitTime) continue;
        if (!ExitTimeReached(t) || !ConditionsHold(t)) continue;
        for (const auto& c : t.conditions)
            if (_bound->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                _values[static_cast<size_t>(c.parameter)].b =
                    false;  // a trigger is used up by the transition it fires
        Enter(t.to, 0);
        _blendRemaining = t.durationSeconds;
        _blendDuration = t.durationSeconds;
        // The blend starts from what was last written, not from a fresh sample of the old state.
        for (Binding& b : _bindings) b.from = b.last;
        return true;
    }
    return false;
}

// Calls the named function on each component of this object that has it. The result tells whether
// the animator still exists, and after false the caller must not touch any member.
bool Animator::Fire(const AnimationEvent& event, size_t eventIndex) {
    struct Receiver {
        Component* component;
        std::shared_ptr<ObjectHandle> handle;
        std::function<void(Component&)> call;
    };
    // The receivers are collected before the first call, since a handler may add or remove
    // components and so change the list being walked. Their handles let the loop skip one that an
    // earlier handler destroyed.
    std::vector<Receiver> receivers;
    for (const auto& c : gameObject().components())
        if (const CallableDesc* d = c->type().FindCallable(event.functionName))
            receivers.push_back({c.get(), c->Handle(), d->call});
    if (receivers.empty()) {
        // Reported once per state and event, or a looping clip would log the same error on each
        // pass. Having no receiver is not a reason to stop, hence the true below.
        if (_reportedEvents.insert({_state, eventIndex}).second)
            Log::Error(Str("Animator on \"", gameObject().name, "\": no component has a function \"",
                           event.functionName, "\" for the event at ", event.timeSeconds, " s of state \"",
                           currentStateName(), "\""),
                       "animation");
        return true;
    }
    // Taken before the calls, because `this` may be gone when they return; the last line reads the
    // handle alone.
    auto self = Handle();
    const AnimationEvent* previous = gCurrentEvent;
    gCurrentEvent = &event;
    for (auto& r : receivers)
        if (r.handle->alive) r.call(*r.component);
    gCurrentEvent = previous;
    return self->alive;
}

// Moves the state's time forward and fires the events passed on the way. It returns false when the
// animator was destroyed by a handler.
bool Animator::Advance(double seconds) {
    const AnimatorState* s = State();
    if (!s) return true;
    // Reading the flag also clears it, so the inclusive start applies to the first advance after
    // Enter.
    const bool entered = std::exchange(_justEntered, false);
    if (seconds <= 0 && !entered) return true;
    seconds = std::max(0.0, seconds);
    const double length = s->lengthSeconds;
    double from = _stateTime;
    double to = from + seconds;
    // Once the end is reached, later frames start and stop at the same time, so an event at the
    // very end is not fired again.
    if (!s->loop && length > 0) to = std::min(to, length);
    // Stored before any event fires, since a handler may call Play and the time set there must not
    // be overwritten afterwards.
    _stateTime = to;
    if (s->events.empty()) return true;

    const uint64_t generation = _generation;
    // an event or a frame's step may change the state or take the object away
    auto stillHere = [&] { return Handle()->alive && _generation == generation && isActiveAndEnabled(); };

    // A state without length has no timeline, so its events all fire once, on entry.
    if (length <= 0) {
        if (!entered) return true;
        for (size_t i = 0; i < s->events.size(); ++i)
            if (!Fire(s->events[i], i) || !stillHere()) return Handle()->alive;
        return true;
    }
    // Bounds the work of a huge step. A 100 s step through a 0.5 s clip covers 200 loops; the
    // start is moved to 32 s before the end, which leaves 64.
    if (s->loop && (to - from) / length > kMaxLoopsPerFrame) from = to - kMaxLoopsPerFrame * length;
    // Event times are compared on the unwrapped timeline. Going from 0.7 s to 0.9 s in a 0.8 s
    // loop covers loops 0 and 1, and an event at 0.05 s is tested at 0.05 and at 0.85, where it
    // fires.
    const long firstLoop = static_cast<long>(std::floor(from / length));
    const long lastLoop = s->loop ? static_cast<long>(std::floor(to / length)) : 0;
    for (long loop = std::max(0L, firstLoop); loop <= lastLoop; ++loop) {
        for (size_t i = 0; i < s->events.size(); ++i) {
            const double at =
                static_cast<double>(loop) * length + std::min<double>(s->events[i].timeSeconds, length);
            // The start is normally excluded, because the previous frame already included it as
            // its end. On entry it is included, so that an event at time 0 fires.
            const bool after = entered ? at + kTimeEpsilon >= from : at > from + kTimeEpsilon;
            if (!after || at > to + kTimeEpsilon) continue;
            if (!Fire(s->events[i], i)) return false;
            if (!stillHere()) return Handle()->alive;
        }
    }
    return true;
}

void Animator::Tick(float deltaSeconds) {
    BindIfChanged();
    if (!_bound || _state < 0) return;
    // The animator's speed scales both blend and clip, while the state's own speed scales the clip
    // alone. With speed 2, state speed 0.5 and a 0.1 s frame, the blend advances 0.2 s and the
    // clip 0.1 s.
    const double scaled = static_cast<double>(deltaSeconds) * speed;
    if (_blendRemaining > 0) {
        // Counted down before transitions are tried, so one that waited for the blend can start in
        // the frame the blend ends.
        _blendRemaining -= static_cast<float>(scaled);
        if (_blendRemaining <= kTimeEpsilon) _blendRemaining = 0;
    }
    const bool moved = TryTransition(false);
    const AnimatorState* s = State();
    // False means the animator is gone, so nothing after this may use its members.
    if (!Advance(scaled * (s ? s->speed : 1.f))) return;
    if (!Handle()->alive || !isActiveAndEnabled()) return;
    // A second try after the time has moved lets a transition leave in the same frame its exit
    // time is reached. It is skipped if the first try already changed state, which limits a tick
    // to one transition.
    if (!moved) TryTransition(true);
    // Comes last so that the pose matches the final state and time of this frame.
    ApplyPose();
}

}  // namespace engine
