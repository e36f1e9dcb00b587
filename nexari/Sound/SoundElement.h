#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace nexari {

// One pooled effect source of the sound manager (the root component of its template).
class SoundElement : public engine::Behaviour {
public:
    // The source the effects play on (template data: the audio source beside this component).
    engine::Ref<engine::AudioSource> audioSource;
    // Game time from which this element's table key may sound again.
    float time = 0.f;
    // Raised once when the element is destroyed (with its object or on its own).
    engine::Event<> onDestroyAction;

    static void Describe(engine::TypeInfo<SoundElement>& type) {
        type.Name("SoundElement")
            .Field("audioSource", &SoundElement::audioSource)
            .Field("time", &SoundElement::time);
    }

    void OnDestroy() override { onDestroyAction.Invoke(); }
};

}  // namespace nexari
