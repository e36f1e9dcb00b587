#pragma once

#include <cstdint>

namespace engine {

// Bodies live on one of 32 layers; queries take a mask with bit N selecting layer N.
inline constexpr int kPhysicsLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// Mask selecting the single layer `layer` (0..31).
constexpr uint32_t LayerBit(int layer) {
    return 1u << static_cast<uint32_t>(layer);
}

}  // namespace engine
