#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class Boss;
class Step;

// The root component of a level's template: its stations in play order. Playing activates
// the first station; each ended station raises actualStep at once and activates the next
// one a second later; past the last station the level is won. A boss map's stations never
// end by themselves: the boss's death wins.
class Map : public QVBehaviour {
public:
    // Power charges the player gets for this level.
    int powerLimit = 0;
    // The object under which the stations lie.
    engine::Ref<engine::GameObject> stepsParent;
    // The active stations under stepsParent, in play order (filled at creation).
    std::vector<engine::Ref<Step>> steps;
    // The boss of a boss map; empty on a normal map.
    engine::Ref<Boss> boss;
    // The map gives the player the Sound button.
    bool addSono = false;

    static void Describe(engine::TypeInfo<Map>& type);

    // Index of the current station: -1 before play, steps.size() once the last has ended.
    int actualStep() const { return _actualStep; }
    void SetActualStep(int value) { _actualStep = value; }
    // The station at actualStep, or null when there is none.
    Step* currentStep() const;
    // The template carried a boss (it stays a boss map after the boss dies).
    bool isBossMap() const { return _isBossMap; }

    // Activates the current station (a voice line from the second one on), or wins past
    // the last; clears the player's target. A station already activated is not re-activated.
    // Callable by name ("NextStep").
    void NextStep();

    // The drum loop for the current station: plays while a hostile drum carrier stands
    // there, paused otherwise. The playing source is kept so a running loop is not restarted.
    void UpdateDrums(bool play);

    void Awake() override;
    void Start() override;

protected:
    void OnDestroyNotQuitting() override;

private:
    int _actualStep = -1;
    bool _isBossMap = false;
    int _lastActivated = -1;
    engine::Ref<engine::AudioSource> _drums;
};

}  // namespace game
