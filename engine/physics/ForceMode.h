#pragma once

namespace engine {

// How a force-like vector changes a body's velocity (linear or angular).
enum class ForceMode {
    Force,           // newtons, accumulated and applied over the next step: dv = F * dt / m
    Acceleration,    // m/s^2, accumulated and applied over the next step: dv = a * dt (mass ignored)
    Impulse,         // newton-seconds, applied at once: dv = J / m
    VelocityChange,  // m/s, applied at once: dv = v (mass ignored)
};

}  // namespace engine
