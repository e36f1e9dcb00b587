/*
 * Runs a level from its first station to the win. Awake collects the stations, places the avatar
 * on the first one and listens for the Game's Playing state, which raises _actualStep from -1 to 0
 * and calls NextStep. From then on an ending Step raises the index through SetActualStep and has
 * NextStep called a second later. NextStep therefore only reads the index: inside the list it
 * activates that station, past the end it sets Win.
 */
#include "game/map/Map.h"

#include <string>

#include "engine/animation/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/Game.h"
#include "game/map/Step.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/player/TypeRemoteButton.h"
#include "game/robots/Boss.h"
#include "nexari/QVManager.h"
#include "nexari/Sound/SoundManager.h"

namespace game {

void Map::Describe(engine::TypeInfo<Map>& type) {
    type.Name("Map")
        .Base<QVBehaviour>()
        .Field("powerLimit", &Map::powerLimit)
        .Field("stepsParent", &Map::stepsParent)
        .Field("boss", &Map::boss)
        .Field("addSono", &Map::addSono)
        .Callable("NextStep", &Map::NextStep);
}

void Map::Awake() {
    QVBehaviour::Awake();
    // Noted once, because the boss reference can be empty after the boss is gone, while
    // Step::CheckEndStep must still hold the stations open.
    _isBossMap = boss.get() != nullptr;
    steps.clear();
    if (engine::GameObject* parent = stepsParent.get())
        for (Step* step : parent->GetComponentsInChildren<Step>(false)) steps.emplace_back(step);

    if (Game* scene = game()) {
        scene->onStateChange().AddListener(
            [this](Game::States state) {
                Game* current = game();
                // Both the announced and the present state must be Playing, as the Game may have
                // moved on by the time this listener runs.
                if (!current || current->state() != Game::States::Playing || state != Game::States::Playing)
                    return;
                // A replaced map waits for its deferred destruction; only the Game's map plays.
                if (current->map() && current->map() != this) return;
                _actualStep += 1;
                NextStep();
            },
            this);
    }

    Player* owner = player();
    Character* avatar = owner ? owner->character.get() : nullptr;
    if (avatar && !steps.empty() && steps.front()) {
        // A jump left over from the previous map must not carry the avatar away.
        engine::Tweens::Kill(avatar->gameObject());
        engine::Transform& first = steps.front()->transform();
        avatar->transform().SetPositionAndRotation(first.position(), first.rotation());
    }
    if (owner) owner->ChangePowerLimit(true, powerLimit);
}

void Map::Start() {
    if (addSono) {
        if (Player* owner = player()) owner->AddButton(TypeRemoteButton::Sound);
    }
}

Step* Map::currentStep() const {
    if (_actualStep < 0 || _actualStep >= static_cast<int>(steps.size())) return nullptr;
    return steps[static_cast<size_t>(_actualStep)].get();
}

void Map::NextStep() {
    if (_actualStep >= 0 && _actualStep < static_cast<int>(steps.size())) {
        // Two stations ending within one second queue two calls. If the index goes from 0 to 2
        // before the first call arrives, that call activates station 2 and the second one stops
        // here.
        if (_lastActivated == _actualStep) return;
        _lastActivated = _actualStep;
        if (Step* step = currentStep()) step->Activation();
        if (_actualStep > 0) {
            nexari::QVManager* hub = qvManager();
            if (nexari::SoundManager* sound = hub ? hub->soundManager() : nullptr)
                sound->PlayEffect("AttackMan" + std::to_string(engine::Random::Range(1, 6)), 1.f,
                                  engine::Random::Range(0.8f, 1.2f), std::string(),
                                  nexari::SoundManager::kDefaultDelta);
        }
    } else {
        Game* scene = game();
        // This call can come a second after the last station ended, so a game that has left
        // Playing meanwhile must not be turned into a win.
        if (scene && scene->state() == Game::States::Playing) scene->SetState(Game::States::Win);
    }
    if (Player* owner = player()) owner->LoseTarget();
}

void Map::UpdateDrums(bool play) {
    nexari::QVManager* hub = qvManager();
    nexari::SoundManager* sound = hub ? hub->soundManager() : nullptr;
    if (!sound) return;
    if (!play) {
        sound->PauseEffect("RythmDrums");
        return;
    }
    // Each end test and landing comes through here, so a source that still plays is left alone; a
    // missing or silent one falls through to a new PlayEffect.
    if (engine::AudioSource* running = _drums.get(); running && running->isPlaying()) return;
    _drums = engine::Ref<engine::AudioSource>(
        sound->PlayEffect("RythmDrums", 0.5f, engine::Random::Range(0.8f, 1.2f), true, std::string(),
                          nexari::SoundManager::kDefaultDelta));
}

// The drums play through the sound manager, not on this map, so a loop still running is paused by
// name here.
void Map::OnDestroyNotQuitting() {
    nexari::QVManager* hub = qvManager();
    if (nexari::SoundManager* sound = hub ? hub->soundManager() : nullptr) sound->PauseEffect("RythmDrums");
}

}  // namespace game
