/*
 * Builds a standalone Skin record from a template: the described fields on the template's root are
 * read into a fresh object, which is then stamped with the template and its name.
 */
#include "game/progression/Skin.h"

#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TemplateFields.h"

namespace game {

void Skin::Describe(engine::TypeInfo<Skin>& type) {
    type.Name("Skin")
        .Base<QVBehaviour>()
        .Field("key", &Skin::key)
        .Field("sprite", &Skin::sprite)
        .Field("InApp", &Skin::InApp);
}

std::unique_ptr<Skin> Skin::Read(const std::shared_ptr<const engine::Prefab>& skinTemplate) {
    if (!skinTemplate) return nullptr;
    auto record = std::make_unique<Skin>();
    if (!engine::ReadTemplateFields(*skinTemplate, *record)) {
        engine::Log::Error("Skin: template '" + skinTemplate->path() + "' has no Skin on its root", "game");
        return nullptr;
    }
    // The record shares ownership of the template, which therefore stays loaded as long as the
    // record lives.
    record->_template = skinTemplate;
    record->_objectName = skinTemplate->name();
    record->name = skinTemplate->name();
    return record;
}

}  // namespace game
