#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// Tweens and callbacks laid out on one timeline and played as one tween. A tween put
// into a sequence stops being played on its own (its delay still counts, inside the
// sequence); endless tweens cannot be nested. The sequence's easing (Linear unless
// set) shapes the whole timeline. If the target of any of its tweens is destroyed,
// the whole sequence dies silently.
class Sequence final : public Tween {
public:
    // An empty sequence, played by the current world's runner (Tweens::Sequence()).
    static SequencePtr Create();

    // After everything already on the timeline.
    SequencePtr Append(const TweenPtr& tween);
    // At the same time as the last tween appended or joined.
    SequencePtr Join(const TweenPtr& tween);
    // At `atSeconds` from the sequence's start, leaving the end of the timeline alone
    // unless the tween runs past it.
    SequencePtr Insert(float atSeconds, const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    // Runs when the timeline passes this point (forwards only).
    SequencePtr AppendCallback(std::function<void()> callback);
    SequencePtr InsertCallback(float atSeconds, std::function<void()> callback);

    bool Targets(const Object& object) const override;

    explicit Sequence(float durationSeconds = 0);

protected:
    void Evaluate(float t, int loopIndex) override;
    bool TargetsAlive() const override;

private:
    struct Entry {
        double startSeconds = 0;
        TweenPtr tween;                  // or
        std::function<void()> callback;  // at startSeconds
    };
    bool Accept(const TweenPtr& tween);
    void Place(double startSeconds, const TweenPtr& tween);
    SequencePtr Self();

    std::vector<Entry> _entries;
    double _endSeconds = 0;
    double _lastAppendStart = 0;
    double _lastTime = -1;  // timeline position of the last write; -1 before the first
    int _lastLoopIndex = 0;
};

}  // namespace engine
