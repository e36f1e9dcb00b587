#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// Plays an AnimatorController's state machine on its object: parameters set by the
// game pick transitions, the current state's clip time advances each frame by the
// scaled frame time x speed x the state's speed (after the tweens), and the clip's
// events call methods by registered name on every component of the object that has
// them. Enabling (also the first time, and re-activating the object) starts the
// default state afresh and clears triggers; other parameters keep their values.
// Clip curves move the object's children: every tick each transform property that any
// state's curves drive is written, from the current state's curve at the clip time, or
// back to the property's rest value (as it was when the controller was bound) when the
// state has no curve for it; a transition with a blend time eases from the pose it left.
// Curves are written after the frame's tweens, so a curve-driven property beats a tween on
// it unless the property is held (Hold) for the tween's time.
class Animator final : public Behaviour {
public:
    static void Describe(TypeInfo<Animator>& type) {
        type.Name("Animator").Field("controller", &Animator::controller).Field("speed", &Animator::speed);
    }

    std::shared_ptr<const AnimatorController> controller;
    // Multiplies the clip time of every state; 0 freezes the animator.
    float speed = 1;

    // Replaces the controller: parameters back to their defaults, default state.
    void SetController(std::shared_ptr<const AnimatorController> newController);

    // Parameters. Unknown names or wrong types log a warning (once per name) and do nothing.
    void SetTrigger(std::string_view parameterName);
    void ResetTrigger(std::string_view parameterName);
    void SetBool(std::string_view parameterName, bool value);
    bool GetBool(std::string_view parameterName) const;
    void SetFloat(std::string_view parameterName, float value);
    float GetFloat(std::string_view parameterName) const;
    void SetInteger(std::string_view parameterName, int value);
    int GetInteger(std::string_view parameterName) const;
    // False for an unknown trigger.
    bool IsTriggerSet(std::string_view parameterName) const;

    // Jumps to a state now, at `normalizedTime` of its clip; an unknown state logs a warning.
    void Play(std::string_view stateName, float normalizedTime = 0);

    // "" without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Clip time / clip length; a looping state counts its loops in the whole part, a
    // finished non-looping state stays at 1.
    float normalizedTime() const;
    float stateTimeSeconds() const { return static_cast<float>(_stateTime); }
    // True during the blend time of the last transition taken.
    bool IsInTransition() const { return _blendRemaining > 0; }

    // The event being delivered, for a called method that wants its arguments; null
    // outside an event call.
    static const AnimationEvent* currentEvent();

    // Advances by `deltaSeconds` of scaled time (the animation system calls this).
    void Tick(float deltaSeconds);
    // Writes the current state's pose now (Tick does this after advancing).
    void ApplyPose();

    // Hands one local property of a transform under the object to other code (a tween)
    // until released: poses leave it as it is while the rest of the figure animates on,
    // and a blend that starts later eases from where that code left it. Holds are counted
    // (each Hold needs its Release); releasing what is not held does nothing. On release
    // the property follows the current clip again from the next pose. Holds outlive
    // controller changes and disabling.
    void Hold(Transform& target, CurveProperty property);
    void Release(const Transform& target, CurveProperty property);
    bool IsHeld(const Transform& target, CurveProperty property) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    const AnimatorState* State() const;
    void BindIfChanged();
    void ResetParameters();
    void Enter(int state, double timeSeconds);
    int Lookup(std::string_view parameterName, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t) const;
    // Takes the first transition that holds (exit-time ones only when asked); true if one did.
    bool TryTransition(bool exitTimeOnly);
    // Fires the events between the last and the new clip time; false if the object went away.
    bool Advance(double seconds);
    bool Fire(const AnimationEvent& event, size_t eventIndex);

    // One transform property driven by some state's curve.
    struct Binding {
        std::string path;
        CurveProperty property = CurveProperty::LocalPosition;
        Ref<Transform> transform;
        Vector3 rest{0, 0, 0};
        Vector3 last{0, 0, 0};  // written by the last pose
        Vector3 from{0, 0, 0};  // where the running blend started
    };
    void BindCurves();
    static Vector3 Read(const Transform& t, CurveProperty property);
    static void Write(Transform& t, CurveProperty property, const Vector3& value);

    struct PropertyHold {
        Ref<Transform> transform;
        CurveProperty property = CurveProperty::LocalPosition;
        int count = 0;
    };
    bool Held(const Binding& b) const;

    std::vector<Binding> _bindings;
    std::vector<PropertyHold> _holds;              // usually empty
    std::vector<std::vector<int>> _curveBindings;  // per state, per curve: index into _bindings
    float _blendDuration = 0;

    const AnimatorController* _bound = nullptr;  // the controller the values below belong to
    std::vector<ParameterValue> _values;
    int _state = -1;
    double _stateTime = 0;
    bool _justEntered = false;  // events at the clip's start fire on the first advance
    uint64_t _generation = 0;   // counts state entries, so an advance can tell it was overtaken
    float _blendRemaining = 0;
    std::set<std::pair<int, size_t>> _reportedEvents;  // (state, event) with no receiver
    mutable std::set<std::string, std::less<>> _reportedParameters;
    bool _registered = false;
};

}  // namespace engine
