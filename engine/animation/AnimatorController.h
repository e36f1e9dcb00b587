#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/TransformCurve.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A parameter of a controller with its default value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A call by name on the animated object at a point of a clip.
struct AnimationEvent {
    float timeSeconds = 0;  // clip time, in seconds from the clip's start
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// A state plays one clip.
struct AnimatorState {
    std::string name;
    float lengthSeconds = 1;  // clip length
    bool loop = false;
    float speed = 1;                     // multiplies the animator's speed
    std::vector<AnimationEvent> events;  // in time order
    // What the clip moves: sampled at the clip time every tick.
    std::vector<TransformCurve> curves;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    float durationSeconds = 0;         // blend time (the destination plays from the start)
    bool canTransitionToSelf = false;  // for Any-state transitions
};

// An authored state machine: parameters, states with clip lengths and events, and
// transitions. Loaded once and shared, unchanged, by every Animator that uses it.
//
// JSON form (resources/Animators/<Name>.json):
//   { "parameters": [ {"name": "Walk", "type": "bool", "default": false},
//                     {"name": "Attack", "type": "trigger"} ],           types: trigger, bool, float, int
//     "defaultState": "Idle",                                             (first state when absent)
//     "states": [ {"name": "Idle", "length": 1.0, "loop": true, "speed": 1.0,
//                  "events": [ {"time": 0.5, "function": "Damage", "string": "", "float": 0, "int": 0} ],
//                  "curves": [ {"path": "Model/LegL", "property": "rotation", "smooth": true,
//                               "keys": [[0, 30, 0, 0], [0.5, -30, 0, 0], [1, 30, 0, 0]]} ]} ],
//     "transitions": [ {"from": "Any", "to": "Attack", "hasExitTime": false, "exitTime": 0.9,
//                       "duration": 0.1, "canTransitionToSelf": false,
//                       "conditions": [ {"parameter": "Attack"},
//                                       {"parameter": "Walk", "mode": "ifNot"},
//                                       {"parameter": "Speed", "mode": "greater", "threshold": 0.5} ]} ] }
// Condition modes: if, ifNot (bools, triggers), greater, less (floats, ints), equals,
// notEqual (ints). Transitions are tried in file order; Any-state transitions first.
// Curves: "property" is position, rotation (local Euler degrees) or scale; each key is
// [time, x, y, z]. A path that names no child is reported once by the Animator.
class AnimatorController {
public:
    // Parses a controller; logs an error naming `controllerName` and returns null when
    // the text is not a valid controller.
    static std::shared_ptr<const AnimatorController> FromJson(std::string_view jsonText,
                                                              std::string controllerName);

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    // -1 when there is none.
    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
};

}  // namespace engine
