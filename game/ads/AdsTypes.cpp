/*
 * Adds one registry entry per ad component, so a component type new to this folder needs its own
 * Register line here.
 */
#include "game/ads/AdsTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/ads/AdScreenProportion.h"
#include "game/ads/GadsmeManager.h"
#include "game/ads/InappAdDisplay.h"

namespace game {

void RegisterAdsTypes() {
    engine::TypeRegistry::Register<GadsmeManager>();
    engine::TypeRegistry::Register<InappAdDisplay>();
    engine::TypeRegistry::Register<AdScreenProportion>();
}

}  // namespace game
