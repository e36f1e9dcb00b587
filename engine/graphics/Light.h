#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

constexpr std::string_view EnumNames(LightType) {
    return "Directional Point Spot";
}

// A light source; a directional light shines along the object's forward axis.
class Light final : public Behaviour {
public:
    static void Describe(TypeInfo<Light>& type) {
        type.Name("Light")
            .Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("range", &Light::range)
            .Field("spotAngle", &Light::spotAngle)
            .Field("shadows", &Light::shadows)
            // "type" names the component in a template, so the light's kind goes by another key
            .Field("lightType", &Light::type);
    }

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;      // point and spot lights, world units
    float spotAngle = 30;  // degrees, full cone
    bool shadows = false;

    // Unit vector the light travels along (directional and spot).
    Vector3 direction() const;
};

}  // namespace engine
