#pragma once

namespace game {

// The utilities hold no component types; kept so that every game folder registers alike.
void RegisterUtilsTypes();

}  // namespace game
