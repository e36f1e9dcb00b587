#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Describe(TypeInfo<Image>& type) {
    type.Name("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        // a template's "type" key names the component, so templates spell this field "imageType"
        .Field("type", &Image::type, {{"enum", "int"}, {"formerlySerializedAs", "imageType"}})
        .Field("fillMethod", &Image::fillMethod, {{"enum", "int"}})
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        // the key templates reach "type" by ("type" names the component in a template)
        .Field("imageType", &Image::type, {{"aliasOf", "type"}});
}

Vector2 Image::nativeSize() const {
    if (!sprite) return {0, 0};
    float unitsPerPixel = sprite.pixelsPerUnit > 0 ? 100.f / sprite.pixelsPerUnit : 1.f;
    return {sprite.width * unitsPerPixel, sprite.height * unitsPerPixel};
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(nativeSize());
}

}  // namespace engine
