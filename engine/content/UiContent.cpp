// UI: sprites for images (a sprite is a resource).
#include <memory>
#include <string>

#include "engine/content/ContentModules.h"
#include "engine/core/FieldDecoders.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/SpriteHandle.h"

namespace engine::content {
namespace {

// {"asset": "Sprites/X"}: the handle is named by the resource path (what the renderer loads
// the picture by) and carries the loaded sprite and its pixel size.
bool DecodeSpriteHandle(const DataValue& value, SpriteHandle& out, std::string& error) {
    if (value.IsNull()) {
        out = SpriteHandle();
        return true;
    }
    DataValue path = value.Find("asset");
    if (!path.IsString() || value.Size() != 1) {
        error = "expected {\"asset\": \"Sprites/Name\"} or null, got " + value.Dump();
        return false;
    }
    std::string loadError;
    std::shared_ptr<const Sprite> sprite = Resources::TryLoad<Sprite>(path.AsString(), loadError);
    if (!sprite) {
        error = FieldCodecs::DescribeMissingAsset(path.AsString(), loadError);
        return false;
    }
    out = SpriteHandle(path.AsString(), sprite->width(), sprite->height(), sprite);
    out.pixelsPerUnit = sprite->pixelsPerUnit();
    return true;
}

}  // namespace

void RegisterUiContent() {
    FieldCodecs::Register<SpriteHandle>(DecodeSpriteHandle);
}

}  // namespace engine::content
