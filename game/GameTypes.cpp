/*
 * Gathers the register functions of the game's folders behind one call. A new component type
 * belongs in its own folder's function, while a new folder needs both its include and its call
 * added here, or its types cannot be created by name.
 */
#include "game/GameTypes.h"

#include "game/actions/ActionTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/autoplay/AutoplayTypes.h"
#include "game/core/CoreTypes.h"
#include "game/map/MapTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/powers/PowerTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/robots/RobotTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/utils/UtilsTypes.h"
#include "game/widgets/WidgetsTypes.h"

namespace game {

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterMapTypes();
    RegisterRobotTypes();
    RegisterPlayerTypes();
    RegisterActionTypes();
    RegisterPowerTypes();
    RegisterScreenTypes();
    RegisterProgressionTypes();
    RegisterAutoplayTypes();
    RegisterAdsTypes();
    RegisterUtilsTypes();
    RegisterWidgetsTypes();
}

}  // namespace game
