/*
 * Keeps a surface's settings under property names. Three reserved names lead to public fields and
 * other names to a map for their value type, so setting a field directly and setting it by name
 * change the same value. The maps are separate: one name may hold a float and a texture at once.
 */
#include "engine/graphics/Material.h"

namespace engine {

Material::Material(std::string materialName) {
    name = std::move(materialName);
}

std::shared_ptr<Material> Material::CopyOf(const Material& source, std::string copyName) {
    auto copy = std::make_shared<Material>(std::move(copyName));
    // Copies member by member, so a property field added to the class must be added here as well,
    // or copies would silently keep its default.
    copy->color = source.color;
    copy->mainTexture = source.mainTexture;
    copy->emissionColor = source.emissionColor;
    copy->shaderName = source.shaderName;
    copy->_colors = source._colors;
    copy->_floats = source._floats;
    copy->_textures = source._textures;
    return copy;
}

void Material::SetColor(std::string_view propertyName, const Color& value) {
    if (propertyName == kColor)
        color = value;
    else if (propertyName == kEmissionColor)
        emissionColor = value;
    else
        _colors.insert_or_assign(std::string(propertyName), value);
}

Color Material::GetColor(std::string_view propertyName) const {
    if (propertyName == kColor) return color;
    if (propertyName == kEmissionColor) return emissionColor;
    // The map's transparent comparison lets find take the string_view without building a
    // std::string; storing in the setter needs a real key.
    auto it = _colors.find(propertyName);
    return it == _colors.end() ? Color::Black() : it->second;
}

void Material::SetFloat(std::string_view propertyName, float value) {
    _floats.insert_or_assign(std::string(propertyName), value);
}

float Material::GetFloat(std::string_view propertyName) const {
    auto it = _floats.find(propertyName);
    return it == _floats.end() ? 0.f : it->second;
}

void Material::SetTexture(std::string_view propertyName, std::string textureName) {
    if (propertyName == kMainTexture)
        mainTexture = std::move(textureName);
    else
        _textures.insert_or_assign(std::string(propertyName), std::move(textureName));
}

std::string Material::GetTexture(std::string_view propertyName) const {
    if (propertyName == kMainTexture) return mainTexture;
    auto it = _textures.find(propertyName);
    return it == _textures.end() ? std::string() : it->second;
}

bool Material::HasProperty(std::string_view propertyName) const {
    // The reserved names count as present even when nothing was set, for instance while
    // mainTexture is still empty.
    return propertyName == kColor || propertyName == kEmissionColor || propertyName == kMainTexture ||
           _colors.count(propertyName) || _floats.count(propertyName) || _textures.count(propertyName);
}

}  // namespace engine
