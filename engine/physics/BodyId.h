#pragma once

#include <compare>
#include <cstdint>
#include <functional>

namespace engine {

// Handle to a body in a PhysicsScene. A default-constructed id names no body; an id
// whose body was destroyed stays stale forever (its slot's generation moves on), so a
// recycled slot never answers to an old handle.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 only for the null id

    constexpr bool IsNull() const { return generation == 0; }
    explicit constexpr operator bool() const { return generation != 0; }
    // One integer holding both fields; orders like the id itself.
    constexpr uint64_t Packed() const { return (uint64_t(index) << 32) | generation; }

    friend constexpr bool operator==(BodyId, BodyId) = default;
    friend constexpr auto operator<=>(BodyId, BodyId) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::BodyId> {
    size_t operator()(engine::BodyId id) const noexcept { return std::hash<uint64_t>{}(id.Packed()); }
};
