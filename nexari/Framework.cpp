/*
 * Fills the engine's type, codec and asset registries with what the framework's templates need,
 * then gives the hub its list of expected managers. RegisterFrameworkTypes goes from the engine's
 * components to the settings asset and its codecs, then to the framework's own components, and
 * sets the list last. DecodeConfig is not called here; it is registered as the codec for shared
 * QVConfig pointers and runs when such a field is decoded. It reports failure through its return
 * value and the error text.
 */
#include "nexari/Framework.h"

#include "engine/audio/AudioRegistration.h"
#include "engine/checker/ResourceChecker.h"
#include "engine/content/ContentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/ui/UiRegistration.h"
#include "nexari/ABTestingManager.h"
#include "nexari/AdsManager.h"
#include "nexari/AnalyticsManager.h"
#include "nexari/FBManager.h"
#include "nexari/FirebaseManager.h"
#include "nexari/I18n/I18nElement.h"
#include "nexari/I18n/I18nManager.h"
#include "nexari/I18n/I18nResourcesManager.h"
#include "nexari/I18n/LangSelector.h"
#include "nexari/Mmp/TenjinManager.h"
#include "nexari/MmpManager.h"
#include "nexari/PushNotificationManager.h"
#include "nexari/QVBootstrapper.h"
#include "nexari/QVConfig.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"
#include "nexari/RatePopup/QVRatePopup.h"
#include "nexari/RequestManager.h"
#include "nexari/Settings/SettingManager.h"
#include "nexari/Settings/SettingsDebugWindow.h"
#include "nexari/Settings/SettingsWindow.h"
#include "nexari/Sound/SoundElement.h"
#include "nexari/Sound/SoundManager.h"
#include "nexari/Sound/SoundResourcesManager.h"
#include "nexari/Utils/QVInvertedToggle.h"
#include "nexari/Utils/QVManagerEditor.h"
#include "nexari/Utils/SpriteFields.h"
#include "nexari/VibrationManager.h"

namespace nexari {

namespace {
// The hub holds its settings asset writable: it lowers the log switches outside test
// builds, and command-line overrides apply to the copy this run loads.
bool DecodeConfig(const engine::JsonValue& value, std::shared_ptr<QVConfig>& out, std::string& error) {
    // Null is accepted, not an error: the field is left without settings, a state FBManager::Awake
    // tests for before it reads FbAppId.
    if (value.IsNull()) {
        out = nullptr;
        return true;
    }
    engine::JsonValue path = value.Find("asset");
    // An input like {"asset": 5} stops here with its own text in the message, and out keeps what
    // it held before.
    if (!path.IsString()) {
        error = "expected {\"asset\": \"Path\"}, got " + value.Dump();
        return false;
    }
    // Assigned straight to out, so a failed load leaves out null, unlike the wrong-shape exit
    // above.
    out = engine::Resources::LoadMutable<QVConfig>(path.AsString());
    if (!out) {
        error = "missing settings asset '" + path.AsString() + "'";
        return false;
    }
    // Comes after the null check because it is called through out. It runs on each successful
    // decode of a path and acts on the loaded object itself.
    out->ApplyOverrides();
    return true;
}
}  // namespace

void RegisterFrameworkTypes() {
    using engine::TypeRegistry;
    // The framework's templates name audio sources with their roll-off, UI widgets with
    // their sprites and colours: the engine's components and the data forms of their fields.
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
    engine::RegisterContentTypes();
    // Codecs are registered per C++ type: this one covers notification entries, while DecodeConfig
    // below covers fields that hold a shared QVConfig pointer.
    engine::FieldCodecs::Register<QVConfig::Notification>(&QVConfig::DecodeNotification);
    engine::RegisterDataAsset<QVConfig>();
    engine::FieldCodecs::Register<std::shared_ptr<QVConfig>>(&DecodeConfig);
    engine::ResourceChecker::ExpectTemplate(QVBootstrapper::kHubTemplate);
    // Being creatable by name and being expected by the hub are separate: QVManager itself,
    // MmpBaseManager, SoundElement and SettingsWindow, for example, are registered here but are
    // not in the list at the end.
    TypeRegistry::Register<QVManager>();
    TypeRegistry::Register<QVDataManager>();
    TypeRegistry::Register<ABTestingManager>();
    TypeRegistry::Register<MmpManager>();
    TypeRegistry::Register<MmpBaseManager>();
    TypeRegistry::Register<VibrationManager>();
    TypeRegistry::Register<FBManager>();
    TypeRegistry::Register<FirebaseManager>();
    TypeRegistry::Register<PushNotificationManager>();
    TypeRegistry::Register<SoundManager>();
    TypeRegistry::Register<SoundElement>();
    TypeRegistry::Register<SoundResourcesManager>();
    TypeRegistry::Register<AnalyticsManager>();
    TypeRegistry::Register<RequestManager>();
    TypeRegistry::Register<TenjinManager>();
    TypeRegistry::Register<AdsManager>();
    TypeRegistry::Register<I18nResourcesManager>();
    TypeRegistry::Register<I18nManager>();
    TypeRegistry::Register<I18nElement>();
    TypeRegistry::Register<LangSelector>();
    TypeRegistry::Register<SettingManager>();
    TypeRegistry::Register<SettingsWindow>();
    TypeRegistry::Register<SettingsDebugWindow>();
    TypeRegistry::Register<QVInvertedToggle>();
    TypeRegistry::Register<QVRatePopup>();
    // A new manager takes two entries, a Register line here and its type in the list below. That
    // list is assigned whole, not appended to, so it has to name all the expected managers at
    // once.
    TypeRegistry::Register<QVManagerEditor>();
    // Every manager of this build, which the hub's template must carry.
    QVManager::ExpectedManagers() = {&TypeRegistry::Of<QVDataManager>(),
                                     &TypeRegistry::Of<ABTestingManager>(),
                                     &TypeRegistry::Of<MmpManager>(),
                                     &TypeRegistry::Of<VibrationManager>(),
                                     &TypeRegistry::Of<FBManager>(),
                                     &TypeRegistry::Of<FirebaseManager>(),
                                     &TypeRegistry::Of<PushNotificationManager>(),
                                     &TypeRegistry::Of<SoundManager>(),
                                     &TypeRegistry::Of<AnalyticsManager>(),
                                     &TypeRegistry::Of<RequestManager>(),
                                     &TypeRegistry::Of<TenjinManager>(),
                                     &TypeRegistry::Of<AdsManager>(),
                                     &TypeRegistry::Of<I18nResourcesManager>(),
                                     &TypeRegistry::Of<I18nManager>(),
                                     &TypeRegistry::Of<SettingManager>()};
}

}  // namespace nexari
