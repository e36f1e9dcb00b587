#pragma once

#include <vector>

#include "engine/graphics/Gradient.h"
#include "engine/graphics/Renderer.h"

namespace engine {

// A strip through a list of points, in world space or in the object's local space.
// Width and colour run from the first point (0) to the last (1).
class LineRenderer final : public Renderer {
public:
    static void Describe(TypeInfo<LineRenderer>& type) {
        type.Name("LineRenderer")
            .Base<Renderer>()
            .Field("positions", &LineRenderer::positions)
            .Field("useWorldSpace", &LineRenderer::useWorldSpace)
            .Field("loop", &LineRenderer::loop)
            .Field("startWidth", &LineRenderer::startWidth)
            .Field("endWidth", &LineRenderer::endWidth)
            .Field("widthMultiplier", &LineRenderer::widthMultiplier)
            .Field("colorGradient", &LineRenderer::colorGradient);
    }

    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Gradient colorGradient;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    // An index outside the list is ignored (logged).
    void SetPosition(int index, const Vector3& position);
    // The origin for an index outside the list.
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> newPositions) { positions = std::move(newPositions); }
    // Point `index` in world space.
    Vector3 WorldPosition(int index) const;

    // Width and colour at `t` along the line (0 first point, 1 last).
    float WidthAt(float t) const;
    Color ColorAt(float t) const { return colorGradient.Evaluate(t); }
    // Sets the gradient to a two-key blend.
    void SetColors(const Color& startColor, const Color& endColor);
    Color startColor() const { return ColorAt(0); }
    Color endColor() const { return ColorAt(1); }

    // The world box around the points (width not included).
    Bounds bounds() const override;
};

}  // namespace engine
