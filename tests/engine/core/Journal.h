/*
 * Keeps one global list of lifecycle hook calls and supplies components that append to it, so that
 * a test can compare the exact order of hooks across objects. The list outlives each test, so
 * users clear it before the part they want to check.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine::testing {

// Hook calls in the order they happened, as "name.Hook".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records every lifecycle hook under its object's name (or `label` when set).
class Recorder : public Behaviour {
public:
    std::string label;
    bool destroyObjectInAwake = false;
    int updates = 0;

    static void Describe(TypeInfo<Recorder>& type) { type.Name("Recorder"); }
    std::string Who() const { return label.empty() ? gameObject().name : label; }
    void Awake() override {
        // Logged before the destruction below, so Awake comes ahead of the OnDestroy entry that it
        // causes.
        Journal().push_back(Who() + ".Awake");
        if (destroyObjectInAwake) DestroyImmediate(&gameObject());
    }
    void OnEnable() override { Journal().push_back(Who() + ".OnEnable"); }
    void Start() override { Journal().push_back(Who() + ".Start"); }
    void Update() override {
        ++updates;
        Journal().push_back(Who() + ".Update");
    }
    void OnDisable() override { Journal().push_back(Who() + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(Who() + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Journal().push_back(Who() + (paused ? ".Pause" : ".Resume"));
    }
    void OnApplicationQuit() override { Journal().push_back(Who() + ".Quit"); }
};

// Every Order value makes a separate component type with its own wake order, so one object can
// carry several.
template <int Order>
class OrderedRecorder : public Recorder {
public:
    static void Describe(TypeInfo<OrderedRecorder>& type) { type.template Base<Recorder>().WakeOrder(Order); }
};

}  // namespace engine::testing
