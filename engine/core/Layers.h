#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers of the project. "Default" is 0; unnamed layers are "".
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    // -1 when no layer has this name.
    static int NameToLayer(std::string_view layerName);
    static std::string_view LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> layerNames);
    // Names a layer (project settings); an index outside 0..31 is ignored.
    static void SetLayerName(int layer, std::string layerName);
    // Back to the built-in names only.
    static void ResetNames();
};

}  // namespace engine
