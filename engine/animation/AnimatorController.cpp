/*
 * Builds an AnimatorController from JSON text, checking each value it reads before storing it.
 * Small readers fetch one key apiece and throw ParseError on a wrong type; the main parse fills
 * parameters, then states, then the default state, then transitions. That order matters, because
 * transitions and conditions store indices found by searching the lists already filled. FromJson
 * is the boundary: it turns parse failures into one logged error and a null result, so a caller
 * gets either a completely parsed controller or nothing.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Thrown only through Fail and caught in FromJson. It does not derive from std::exception, so it
// needs its own catch clause.
struct ParseError {
    std::string message;
};

// Being noreturn lets callers end on a Fail without returning a value, as ParseType and ParseMode
// do after their last comparison.
[[noreturn]] void Fail(std::string message) {
    throw ParseError{std::move(message)};
}

// An absent key, a wrong type and an empty string all give the same error. `where` is the prefix
// that tells the author which entry is at fault, for example: state "walk" event 2.
std::string RequireString(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
        Fail(Str(where, ": \"", key, "\" must be a non-empty string"));
    return it->get<std::string>();
}

// The fallback applies only when the key is absent. A key that is present with another type, null
// included, is an error; the other Optional readers treat null the same way.
std::string OptionalString(const Json& object, const char* key, const std::string& where,
                           std::string fallback = {}) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) Fail(Str(where, ": \"", key, "\" must be a string"));
    return it->get<std::string>();
}

float OptionalNumber(const Json& object, const char* key, const std::string& where, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) Fail(Str(where, ": \"", key, "\" must be a number"));
    float v = it->get<float>();
    // JSON has no infinity, but a valid number such as 1e39 is too large for a float and becomes
    // infinite in the conversion, so the check has to come after it.
    if (!std::isfinite(v)) Fail(Str(where, ": \"", key, "\" must be finite"));
    return v;
}

bool OptionalBool(const Json& object, const char* key, const std::string& where, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) Fail(Str(where, ": \"", key, "\" must be true or false"));
    return it->get<bool>();
}

// Returns a reference into the document, or to a shared empty array, so callers can loop without a
// copy or a test for absence. The reference is good only while the document lives.
const Json& OptionalArray(const Json& object, const char* key, const std::string& where) {
    // Static because the function returns a reference; a local array would be gone by the time the
    // caller looped over it.
    static const Json kEmpty = Json::array();
    auto it = object.find(key);
    if (it == object.end()) return kEmpty;
    if (!it->is_array()) Fail(Str(where, ": \"", key, "\" must be an array"));
    return *it;
}

AnimatorParameterType ParseType(const std::string& text, const std::string& where) {
    if (text == "trigger") return AnimatorParameterType::Trigger;
    if (text == "bool") return AnimatorParameterType::Bool;
    if (text == "float") return AnimatorParameterType::Float;
    if (text == "int") return AnimatorParameterType::Int;
    Fail(Str(where, ": unknown parameter type \"", text, "\""));
}

AnimatorConditionMode ParseMode(const std::string& text, const std::string& where) {
    if (text == "if") return AnimatorConditionMode::If;
    if (text == "ifNot") return AnimatorConditionMode::IfNot;
    if (text == "greater") return AnimatorConditionMode::Greater;
    if (text == "less") return AnimatorConditionMode::Less;
    if (text == "equals") return AnimatorConditionMode::Equals;
    if (text == "notEqual") return AnimatorConditionMode::NotEqual;
    Fail(Str(where, ": unknown condition mode \"", text, "\""));
}

// Triggers and bools can only be tested as set or not set. Floats take greater and less but not
// equals or notEqual, while ints take all four comparisons.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    return false;
}

// Fills `c` in place and throws at the first error, leaving it half filled, so the caller must
// drop it on failure.
void Parse(const Json& root, AnimatorController& c) {
    if (!root.is_object()) Fail("the controller must be a JSON object");

    for (const Json& p : OptionalArray(root, "parameters", "parameters")) {
        // The size before the push is the entry's zero-based position in the JSON array, since
        // each earlier entry was either pushed or ended the parse. The other numbered messages
        // below work the same way.
        const std::string where = Str("parameter ", c.parameters.size());
        if (!p.is_object()) Fail(where + ": must be an object");
        AnimatorParameter param;
        param.name = RequireString(p, "name", where);
        param.type = ParseType(OptionalString(p, "type", where, "trigger"), where);
        // Checked before the push, so a parameter cannot collide with itself.
        if (c.FindParameter(param.name) >= 0) Fail(Str(where, ": duplicate parameter \"", param.name, "\""));
        if (auto it = p.find("default"); it != p.end()) {
            switch (param.type) {
                case AnimatorParameterType::Bool:
                    param.defaultBool = OptionalBool(p, "default", where, false);
                    break;
                case AnimatorParameterType::Float:
                    param.defaultFloat = OptionalNumber(p, "default", where, 0);
                    break;
                case AnimatorParameterType::Int:
                    // Tests how the number is written, not just its value: 3 passes, 3.0 is stored
                    // as floating point and is rejected.
                    if (!it->is_number_integer()) Fail(where + ": \"default\" must be a whole number");
                    param.defaultInt = it->get<int>();
                    break;
                // A trigger has no stored default, so one given in the file is ignored without an
                // error.
                case AnimatorParameterType::Trigger:
                    break;
            }
        }
        c.parameters.push_back(std::move(param));
    }

    const Json& states = OptionalArray(root, "states", "states");
    if (states.empty()) Fail("a controller needs at least one state");
    for (const Json& s : states) {
        const std::string where = Str("state ", c.states.size());
        if (!s.is_object()) Fail(where + ": must be an object");
        AnimatorState state;
        state.name = RequireString(s, "name", where);
        // Names must be unique because transitions and the default state refer to states by name,
        // and a lookup stops at the first match.
        if (c.FindState(state.name) >= 0) Fail(Str(where, ": duplicate state \"", state.name, "\""));
        const std::string at = Str("state \"", state.name, "\"");
        state.lengthSeconds = OptionalNumber(s, "length", at, 1);
        if (state.lengthSeconds < 0) Fail(at + ": \"length\" must not be negative");
        state.loop = OptionalBool(s, "loop", at, false);
        state.speed = OptionalNumber(s, "speed", at, 1);
        for (const Json& e : OptionalArray(s, "events", at)) {
            const std::string ew = Str(at, " event ", state.events.size());
            if (!e.is_object()) Fail(ew + ": must be an object");
            AnimationEvent ev;
            ev.timeSeconds = OptionalNumber(e, "time", ew, 0);
            if (ev.timeSeconds < 0) Fail(ew + ": \"time\" must not be negative");
            ev.functionName = RequireString(e, "function", ew);
            ev.stringParameter = OptionalString(e, "string", ew);
            ev.floatParameter = OptionalNumber(e, "float", ew, 0);
            ev.intParameter = static_cast<int>(OptionalNumber(e, "int", ew, 0));
            state.events.push_back(std::move(ev));
        }
        for (const Json& cj : OptionalArray(s, "curves", at)) {
            const std::string cw = Str(at, " curve ", state.curves.size());
            if (!cj.is_object()) Fail(cw + ": must be an object");
            TransformCurve curve;
            curve.path = OptionalString(cj, "path", cw);
            const std::string property = RequireString(cj, "property", cw);
            if (property == "position")
                curve.property = CurveProperty::LocalPosition;
            else if (property == "rotation")
                curve.property = CurveProperty::LocalEulerAngles;
            else if (property == "scale")
                curve.property = CurveProperty::LocalScale;
            else
                Fail(Str(cw, ": unknown property \"", property, "\" (position, rotation or scale)"));
            curve.smooth = OptionalBool(cj, "smooth", cw, false);
            for (const Json& k : OptionalArray(cj, "keys", cw)) {
                if (!k.is_array() || k.size() != 4)
                    Fail(Str(cw, " key ", curve.keys.size(), ": must be [time, x, y, z]"));
                float v[4];
                for (size_t i = 0; i < 4; ++i) {
                    if (!k[i].is_number())
                        Fail(Str(cw, " key ", curve.keys.size(), ": must hold numbers only"));
                    v[i] = k[i].get<float>();
                    if (!std::isfinite(v[i])) Fail(Str(cw, " key ", curve.keys.size(), ": must be finite"));
                }
                if (v[0] < 0) Fail(Str(cw, " key ", curve.keys.size(), ": time must not be negative"));
                // Equal times are allowed, smaller ones are not: keys at 0, 0.5, 0.5 pass, while
                // 0, 0.5, 0.4 fails on key 2. Unlike events, keys are not sorted here.
                if (!curve.keys.empty() && v[0] < curve.keys.back().timeSeconds)
                    Fail(Str(cw, " key ", curve.keys.size(), ": keys must be in time order"));
                curve.keys.push_back({v[0], {v[1], v[2], v[3]}});
            }
            if (curve.keys.empty()) Fail(cw + ": needs at least one key");
            // A state may drive several properties of one path, but each path and property pair
            // only once; position and rotation of "arm" are fine, two position curves are not.
            for (const TransformCurve& other : state.curves)
                if (other.path == curve.path && other.property == curve.property)
                    Fail(Str(cw, ": a second curve for ", property, " of \"", curve.path, "\""));
            state.curves.push_back(std::move(curve));
        }
        // Events may be listed in any order in the file. The stable sort keeps file order for
        // equal times: A at 0.5, B at 0.2, C at 0.5 becomes B, A, C.
        std::stable_sort(
            state.events.begin(), state.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.timeSeconds < b.timeSeconds; });
        c.states.push_back(std::move(state));
    }

    const std::string defaultName = OptionalString(root, "defaultState", "defaultState");
    // With no name given, the first state is the default; index 0 exists because an empty state
    // list was refused above.
    c.defaultState = defaultName.empty() ? 0 : c.FindState(defaultName);
    if (c.defaultState < 0) Fail(Str("defaultState: no state \"", defaultName, "\""));

    for (const Json& t : OptionalArray(root, "transitions", "transitions")) {
        const std::string where = Str("transition ", c.transitions.size());
        if (!t.is_object()) Fail(where + ": must be an object");
        AnimatorTransition tr;
        const std::string from = OptionalString(t, "from", where, "Any");
        tr.from = from == "Any" ? AnimatorTransition::kAnyState : c.FindState(from);
        // The wildcard is excluded by its text, so its index value is never taken for a failed
        // lookup.
        if (from != "Any" && tr.from < 0) Fail(Str(where, ": no state \"", from, "\""));
        const std::string to = RequireString(t, "to", where);
        tr.to = c.FindState(to);
        if (tr.to < 0) Fail(Str(where, ": no state \"", to, "\""));
        tr.hasExitTime = OptionalBool(t, "hasExitTime", where, false);
        tr.exitTime = OptionalNumber(t, "exitTime", where, 1);
        if (tr.exitTime < 0) Fail(where + ": \"exitTime\" must not be negative");
        // A negative blend time is clamped to 0, unlike a negative exit time, which is an error.
        tr.durationSeconds = std::max(0.f, OptionalNumber(t, "duration", where, 0));
        tr.canTransitionToSelf = OptionalBool(t, "canTransitionToSelf", where, false);
        for (const Json& cond : OptionalArray(t, "conditions", where)) {
            const std::string cw = Str(where, " condition ", tr.conditions.size());
            if (!cond.is_object()) Fail(cw + ": must be an object");
            AnimatorCondition ac;
            const std::string param = RequireString(cond, "parameter", cw);
            ac.parameter = c.FindParameter(param);
            if (ac.parameter < 0) Fail(Str(cw, ": no parameter \"", param, "\""));
            const AnimatorParameterType type = c.parameters[static_cast<size_t>(ac.parameter)].type;
            const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
            // Conditions on triggers and bools may leave out the mode and then mean "if".
            ac.mode = ParseMode(OptionalString(cond, "mode", cw, numeric ? "" : "if"), cw);
            if (!ModeFits(ac.mode, type)) Fail(Str(cw, ": mode does not fit parameter \"", param, "\""));
            ac.threshold = OptionalNumber(cond, "threshold", cw, 0);
            tr.conditions.push_back(ac);
        }
        // Without either, nothing would hold the transition back.
        if (tr.conditions.empty() && !tr.hasExitTime) Fail(where + ": needs a condition or an exit time");
        c.transitions.push_back(std::move(tr));
    }
    // Any-state transitions are tried before the current state's own
    std::stable_partition(c.transitions.begin(), c.transitions.end(), [](const AnimatorTransition& t) {
        return t.from == AnimatorTransition::kAnyState;
    });
}

}  // namespace

// Linear search by exact, case-sensitive name, giving the index or -1. During parsing it sees only
// the states added so far.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view jsonText,
                                                                       std::string controllerName) {
    // With exceptions off, malformed text yields a discarded value, tested next, instead of a
    // throw.
    Json root = Json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        Log::Error(Str("Animator controller \"", controllerName, "\": not valid JSON"), "animation");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    // The parameter is moved from here, so the messages below must take the name from the
    // controller.
    controller->name = std::move(controllerName);
    try {
        Parse(root, *controller);
    } catch (const ParseError& e) {
        Log::Error(Str("Animator controller \"", controller->name, "\": ", e.message), "animation");
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // Catches errors raised by the JSON library itself while values are read.
        Log::Error(Str("Animator controller \"", controller->name, "\": ", e.what()), "animation");
        return nullptr;
    }
    // The pointer becomes one to const here, so holders of the result share it read-only.
    return controller;
}

}  // namespace engine
