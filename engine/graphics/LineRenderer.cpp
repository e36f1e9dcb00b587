/*
 * Edits the line's points and derives world positions, widths and bounds from them. WorldPosition
 * is where useWorldSpace is applied, and bounds goes through it, so the box is in world space in
 * either mode.
 */
#include "engine/graphics/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count is treated as 0, since the cast would turn it into a huge size.
    positions.resize(static_cast<size_t>(std::max(0, count)), Vector3{0, 0, 0});
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error(Str("LineRenderer on \"", gameObject().name, "\": index ", index, " outside its ",
                       positionCount(), " positions"),
                   "graphics");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {0, 0, 0};
    return positions[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    // In local space an index outside the list gives the object's own position, the local origin
    // transformed.
    return useWorldSpace ? p : transform().TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const {
    // Widths 1 and 3 with a multiplier of 2 give 4 at t = 0.5.
    return mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

void LineRenderer::SetColors(const Color& startColor, const Color& endColor) {
    colorGradient = Gradient::Between(startColor, endColor);
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Renderer::bounds();
    // Starts as a zero-size box on the first point, so the world origin is not drawn in.
    Bounds b(WorldPosition(0), Vector3{0, 0, 0});
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    return b;
}

}  // namespace engine
