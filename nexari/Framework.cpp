#include "nexari/Framework.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldCodecs.h"
#include "nexari/ABTestingManager.h"
#include "nexari/MmpManager.h"
#include "nexari/QVConfig.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"

namespace nexari {

namespace {
// The hub holds its settings asset writable: it lowers the log switches outside test
// builds, and command-line overrides apply to the copy this run loads.
bool DecodeConfig(const engine::JsonValue& value, std::shared_ptr<QVConfig>& out, std::string& error) {
    if (value.IsNull()) {
        out = nullptr;
        return true;
    }
    engine::JsonValue path = value.Find("asset");
    if (!path.IsString()) {
        error = "expected {\"asset\": \"Path\"}, got " + value.Dump();
        return false;
    }
    out = engine::Resources::LoadMutable<QVConfig>(path.AsString());
    if (!out) {
        error = "missing settings asset '" + path.AsString() + "'";
        return false;
    }
    out->ApplyOverrides();
    return true;
}
}  // namespace

void RegisterFrameworkTypes() {
    using engine::TypeRegistry;
    engine::RegisterDataAsset<QVConfig>();
    engine::FieldCodecs::Register<std::shared_ptr<QVConfig>>(&DecodeConfig);
    TypeRegistry::Register<QVManager>();
    TypeRegistry::Register<QVDataManager>();
    TypeRegistry::Register<ABTestingManager>();
    TypeRegistry::Register<MmpManager>();
    TypeRegistry::Register<MmpBaseManager>();
    QVManager::ExpectedManagers() = {&TypeRegistry::Of<QVDataManager>(), &TypeRegistry::Of<ABTestingManager>(),
                                     &TypeRegistry::Of<MmpManager>()};
}

}  // namespace nexari
