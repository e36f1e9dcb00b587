#include "engine/resources/EngineRegistration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/resources/ScriptableObject.h"

namespace engine {

void RegisterEngineTypes() {
    // Known by name so that a template listing it gets a precise error rather than "unknown type".
    TypeRegistry::Register<Transform>("Transform");
    RegisterDataAsset<ScriptableObject>("ScriptableObject");
}

}  // namespace engine
