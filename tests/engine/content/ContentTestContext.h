#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/content/ContentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/GraphicsRegistration.h"
#include "engine/navigation/NavigationRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/resources/EngineRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiRegistration.h"
#include "engine/vendor/VendorClients.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {

// Every engine module's types, registered in the order the app registers them.
inline void RegisterEveryEngineModule() {
    RegisterEngineTypes();
    RegisterAudioTypes();
    RegisterGraphicsTypes();
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterAnimationTypes();
    RegisterUiTypes();
    VendorClients::RegisterTypes();
    RegisterContentTypes();
}

// Receives the door controller's clip event (fixtures/good/Animation.json).
class DoorSounds : public Behaviour {
public:
    std::vector<int> slams;  // the event's int argument, per call
    void Slam() {
        if (const AnimationEvent* e = Animator::currentEvent()) slams.push_back(e->intParameter);
    }
    static void Describe(TypeInfo<DoorSounds>& type) {
        type.Name("DoorSounds").Callable("Slam", &DoorSounds::Slam);
    }
};

// The test-only components the fixtures use.
inline void RegisterFixtureTypes() {
    TypeRegistry::Register<DoorSounds>();
}

inline std::string ContentFixtures(const std::string& folder) {
    return std::string(TVR_CONTENT_FIXTURES) + "/" + folder;
}

// A fresh engine with every module registered, loading from fixtures/good.
class ContentTestContext : public EngineTestContext {
protected:
    ContentTestContext() {
        RegisterEveryEngineModule();
        RegisterFixtureTypes();
        Resources::SetRoot(ContentFixtures("good"));
    }
    ~ContentTestContext() override { Resources::SetRoot(_previousRoot); }

private:
    std::string _previousRoot = Resources::root();
};

}  // namespace engine::testing
