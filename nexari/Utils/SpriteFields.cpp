#include "nexari/Utils/SpriteFields.h"

#include "engine/resources/FieldCodecs.h"
#include "engine/resources/Sprite.h"

namespace nexari {

engine::SpriteHandle SpriteHandleOf(const std::shared_ptr<const engine::Sprite>& sprite, const std::string& path) {
    if (!sprite) return {};
    engine::SpriteHandle handle(path, sprite->width(), sprite->height(), sprite);
    handle.pixelsPerUnit = sprite->pixelsPerUnit();
    return handle;
}

void RegisterSpriteFieldCodec() {
    engine::FieldCodecs::Register<engine::SpriteHandle>(
        [](const engine::JsonValue& value, engine::SpriteHandle& out, std::string& error) {
            if (value.IsNull()) {
                out = {};
                return true;
            }
            engine::JsonValue path = value.Find("asset");
            if (!path.IsString() || value.Size() != 1) {
                error = "expected {\"asset\": \"Sprites/Name\"} or null, got " + value.Dump();
                return false;
            }
            std::string loadError;
            auto sprite = engine::Resources::TryLoad<engine::Sprite>(path.AsString(), loadError);
            if (!sprite) {
                error = engine::FieldCodecs::DescribeMissingAsset(path.AsString(), loadError);
                return false;
            }
            out = SpriteHandleOf(sprite, path.AsString());
            return true;
        });
}

}  // namespace nexari
