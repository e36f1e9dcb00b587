#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// How a surface looks: a main colour, an optional texture (by resource name) and an
// emission colour, plus further named properties for effects. A material may be
// shared by many renderers; MeshRenderer::material() gives a renderer its own copy.
// Being an Object, a material can own tweens (a colour fade dies with it).
class Material final : public Object {
public:
    // Property names that map onto the fields below.
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string materialName = "New Material");
    // A copy of `source` (every property) under a new name.
    static std::shared_ptr<Material> CopyOf(const Material& source, std::string copyName);

    Color color = Color::White();
    std::string mainTexture;  // resource name of the texture; "" for none
    Color emissionColor = Color::Black();
    std::string shaderName = "Standard";

    // Colours by property name: _Color and _EmissionColor are the fields above; other
    // names are kept as extra properties. GetColor of an unknown name gives black.
    void SetColor(std::string_view propertyName, const Color& value);
    Color GetColor(std::string_view propertyName) const;
    void SetFloat(std::string_view propertyName, float value);
    // 0 for an unknown name.
    float GetFloat(std::string_view propertyName) const;
    void SetTexture(std::string_view propertyName, std::string textureName);
    std::string GetTexture(std::string_view propertyName) const;
    bool HasProperty(std::string_view propertyName) const;

private:
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, std::string, std::less<>> _textures;
};

}  // namespace engine
