/*
 * Moves one edge at a time by rewriting one offset corner, reading back its other coordinate so
 * that the neighbouring edge stays put.
 */
#include "game/utils/QvRectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace game {

void QvRectTransformExtensions::SetLeft(engine::RectTransform& that, float left) {
    that.SetOffsetMin({left, that.offsetMin().y});
}
// A right inset of 10 is stored as -10.
void QvRectTransformExtensions::SetRight(engine::RectTransform& that, float right) {
    that.SetOffsetMax({-right, that.offsetMax().y});
}
void QvRectTransformExtensions::SetTop(engine::RectTransform& that, float top) {
    that.SetOffsetMax({that.offsetMax().x, -top});
}
void QvRectTransformExtensions::SetBottom(engine::RectTransform& that, float bottom) {
    that.SetOffsetMin({that.offsetMin().x, bottom});
}

}  // namespace game
