// Animation: animator controllers as assets ("Animators/Name"), for the Animator's "controller".
#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/checker/ResourceChecker.h"
#include "engine/content/ContentModules.h"
#include "engine/core/Log.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/resources/JsonDocument.h"
#include "engine/resources/Resources.h"

namespace engine::content {
namespace {

constexpr const char* kControllerKind = "AnimatorController";

// The controller format with a top-level "kind": "AnimatorController", so that the checker
// recognises the file among the other JSON kinds.
std::shared_ptr<const AnimatorController> LoadController(const ResourceFile& file, std::string& error) {
    JsonDocument doc;
    std::string why;
    if (!doc.Parse(file.bytes, why)) {
        error = Str("Resources: '", file.fileName, "': ", why);
        return nullptr;
    }
    if (doc.root().Find("kind").AsString() != kControllerKind) {
        error = Str("Resources: '", file.fileName,
                    "': not an animator controller (a controller file starts with "
                    "\"kind\": \"AnimatorController\")");
        return nullptr;
    }
    auto controller = AnimatorController::FromJson(file.bytes, file.stem);  // logs what is wrong
    if (!controller) error = Str("Resources: '", file.fileName, "' is not a valid animator controller");
    return controller;
}

}  // namespace

void RegisterAnimationContent() {
    Resources::RegisterKind<AnimatorController>("animator controller", {".json"}, LoadController);
    ResourceChecker::AddJsonKind(kControllerKind,
                                 [](const std::string& path) { Resources::Load<AnimatorController>(path); });
    FieldCodecs::RegisterAsset<AnimatorController>();
}

}  // namespace engine::content
