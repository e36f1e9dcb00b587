#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/graphics/Material.h"

namespace engine {

// The shared materials of one world. A material asset ("Materials/Wood") loads once and
// stays as authored; each world makes one changeable copy of it on first use, and every
// renderer of that world that names the asset shares that copy, so changing a shared
// material shows on all of them (and never leaks into the next world or test).
class SharedMaterials final : public WorldService {
public:
    explicit SharedMaterials(World&) {}

    // The current world's copy of the material at `path`; null with an error line when it
    // does not load. Without a current world, a copy of its own. Main thread only.
    static std::shared_ptr<Material> Get(std::string_view path);
    // The current world's copy of `asset`, loaded from `path`; null for a null asset.
    static std::shared_ptr<Material> CopyFor(const std::string& path,
                                             const std::shared_ptr<const Material>& asset);

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> _copies;
};

}  // namespace engine
