/*
 * Keeps one process-wide pixel size that the getters read; both setters pass through the clamp to
 * 1, so the height that aspect() divides by is never zero.
 */
#include "engine/graphics/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
float Screen::aspect() {
    return static_cast<float>(gWidth) / static_cast<float>(gHeight);
}

void Screen::SetResolution(int widthPixels, int heightPixels) {
    gWidth = std::max(1, widthPixels);
    gHeight = std::max(1, heightPixels);
}

void Screen::ResetResolution() {
    SetResolution(kDefaultWidth, kDefaultHeight);
}

}  // namespace engine
