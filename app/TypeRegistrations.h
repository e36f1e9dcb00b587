#pragma once

#include <functional>
#include <vector>

// One module's registration of its component and data asset types by name.
struct TypeRegistration {
    const char* module;
    std::function<void()> run;
};

// Every registration of the modules in this build (generated at configure time).
const std::vector<TypeRegistration>& TypeRegistrations();
