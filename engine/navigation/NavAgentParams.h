#pragma once

#include <string_view>

namespace engine {

// How carefully an agent steers around other agents: more samples of candidate
// velocities cost more time per update. None still keeps agents from overlapping.
enum class NavAvoidance : int { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };

constexpr std::string_view EnumNames(NavAvoidance) {
    return "None Low Medium Good High";
}

// How one crowd agent moves. Lengths in metres, times in seconds. Every value must be
// finite; radius and height positive, the rest not negative.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    // Top speed over the ground (horizontal), m/s.
    float speed = 3.5f;
    // Largest change of velocity per second, m/s^2; also used to brake before the destination.
    float acceleration = 8.0f;
    // How fast the reported yaw turns toward the direction of travel, degrees per second.
    float angularSpeed = 120.0f;
    // The agent counts as arrived, and stops, this close to its destination (along the path).
    float stoppingDistance = 0.0f;
    // Low keeps 200 agents in a dense chase at about half a millisecond per update
    // (bench_navigation); raise it for a few important agents.
    NavAvoidance avoidance = NavAvoidance::Low;

    friend bool operator==(const NavAgentParams&, const NavAgentParams&) = default;
};

}  // namespace engine
