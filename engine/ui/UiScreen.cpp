#include "engine/ui/UiScreen.h"

#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
class ScreenSize final : public WorldService {
public:
    explicit ScreenSize(World&) {}
    int width = UiScreen::kDefaultWidth;
    int height = UiScreen::kDefaultHeight;
};
ScreenSize* Find() {
    World* w = World::Current();
    return w ? &w->Service<ScreenSize>() : nullptr;
}
}  // namespace

int UiScreen::width() {
    ScreenSize* s = Find();
    return s ? s->width : kDefaultWidth;
}

int UiScreen::height() {
    ScreenSize* s = Find();
    return s ? s->height : kDefaultHeight;
}

void UiScreen::SetSize(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        Log::Error(Str("UiScreen: refused screen size ", widthPixels, " x ", heightPixels), "ui");
        return;
    }
    if (ScreenSize* s = Find()) {
        s->width = widthPixels;
        s->height = heightPixels;
    }
}

}  // namespace engine
