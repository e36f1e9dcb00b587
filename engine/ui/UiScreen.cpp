/*
 * Passes a new pixel size on to Screen; a zero or negative side is logged and leaves the
 * resolution unchanged.
 */
#include "engine/ui/UiScreen.h"

#include "engine/core/Log.h"

namespace engine {

void UiScreen::SetSize(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        Log::Error(Str("UiScreen: refused screen size ", widthPixels, " x ", heightPixels), "ui");
        return;
    }
    Screen::SetResolution(widthPixels, heightPixels);
}

}  // namespace engine
