/*
 * Lays tweens and callbacks out as entries on a timeline, then plays them from a single position.
 * The building methods work until the sequence starts; they add entries and keep the Tween
 * duration in step with the end of the timeline. During play, the Tween base calls Evaluate with a
 * progress and a loop index, and Evaluate moves each child with GoTo or fires callbacks that were
 * passed.
 */
#include "engine/animation/Sequence.h"

#include <algorithm>

#include "engine/animation/TweenRunner.h"
#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence(float durationSeconds) : Tween(durationSeconds) {
    SetDefaultEase(Ease::Linear);
}

// With no runner the sequence is still returned, so chained calls keep working.
SequencePtr Sequence::Create() {
    auto sequence = std::make_shared<Sequence>();
    if (auto* runner = TweenRunner::Current())
        runner->Add(sequence);
    else
        Log::Error("Sequence created with no engine world; it will not play", "animation");
    return sequence;
}

// Needs the sequence to be owned by a shared_ptr already, or shared_from_this throws.
SequencePtr Sequence::Self() {
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

// Null and the sequence itself are refused silently, other refusals are logged. An endless tween
// is accepted after being cut to one loop, since its infinite length would leave the timeline
// without an end.
bool Sequence::Accept(const TweenPtr& tween) {
    if (!tween || tween.get() == this) return false;
    if (started()) {
        Log::Error("A sequence cannot take new tweens once it has started", "animation");
        return false;
    }
    if (tween->nested() || tween->started() || !tween->IsActive()) {
        Log::Error("A tween can join one sequence only, before it starts", "animation");
        return false;
    }
    if (tween->_loops < 0) {
        Log::Error("An endless tween cannot be nested in a sequence; it plays once", "animation");
        tween->_loops = 1;
    }
    return true;
}

// The tween's delay and loops are measured here, once, so they must be set before it is added. An
// entry that ends early leaves the end alone: a 1 s tween placed at 0.5 on a 2 s timeline keeps it
// at 2 s.
void Sequence::Place(double startSeconds, const TweenPtr& tween) {
    tween->MarkNested();
    _entries.push_back({startSeconds, tween, nullptr});
    _endSeconds = std::max(_endSeconds, startSeconds + tween->FullDuration());
    SetDuration(static_cast<float>(_endSeconds));
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    if (Accept(tween)) {
        // Must be saved before Place moves the end. After appending 1 s and 2 s tweens, a joined 3
        // s tween starts at 1 and the timeline ends at 4.
        _lastAppendStart = _endSeconds;
        Place(_endSeconds, tween);
    }
    return Self();
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    if (Accept(tween)) Place(_lastAppendStart, tween);
    return Self();
}

SequencePtr Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    if (Accept(tween)) Place(std::max(0.f, atSeconds), tween);
    return Self();
}

// Leaves _lastAppendStart alone, so a Join after an interval still lines up with the last appended
// tween.
SequencePtr Sequence::AppendInterval(float seconds) {
    if (!started()) {
        _endSeconds += std::max(0.f, seconds);
        SetDuration(static_cast<float>(_endSeconds));
    }
    return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(static_cast<float>(_endSeconds), std::move(callback));
}

// An empty callback, or a call after the start, is ignored without a log. A callback does not
// lengthen the timeline.
SequencePtr Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (!started() && callback)
        _entries.push_back({std::max(0.0, static_cast<double>(atSeconds)), nullptr, std::move(callback)});
    return Self();
}

// Nested sequences answer for their own children through the virtual call.
bool Sequence::Targets(const Object& object) const {
    if (Tween::Targets(object)) return true;
    for (const auto& e : _entries)
        if (e.tween && e.tween->Targets(object)) return true;
    return false;
}

bool Sequence::TargetsAlive() const {
    if (!Tween::TargetsAlive()) return false;
    for (const auto& e : _entries)
        if (e.tween && !e.tween->TargetsAlive()) return false;
    return true;
}

void Sequence::Evaluate(float t, int loopIndex) {
    const double now = static_cast<double>(EvaluateEase(ease(), t)) * _endSeconds;
    if (loopIndex != _lastLoopIndex) {
        _lastLoopIndex = loopIndex;
        if (loopType() != LoopType::Yoyo) {
            // a restarting loop puts every tween back to its start, latest first
            for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
                if (it->tween) it->tween->Rewind();
            // Below every start time, so a callback at 0 counts as passed again in the new loop.
            _lastTime = -1;
        }
    }
    const bool forwards = now >= _lastTime;
    const double previous = _lastTime;
    _lastTime = now;
    auto play = [&](Entry& e) {
        if (e.callback) {
            // The window leaves out the previous position and includes the current one, so a
            // callback exactly on a frame's time does not fire again on the next frame.
            if (forwards && previous < e.startSeconds && e.startSeconds <= now) e.callback();
            return;
        }
        double local = now - e.startSeconds;
        // Starting a tween reads its start value, so it must wait for its turn; otherwise it would
        // miss what earlier tweens do to the same property.
        if (local < 0 && !e.tween->started()) return;
        // Clamping gives a finished or waiting tween the same time each frame, which GoTo ignores,
        // so it does not overwrite a tween that is now playing.
        e.tween->GoTo(std::clamp(local, 0.0, e.tween->FullDuration()));
    };
    // callbacks may kill the sequence or destroy a target: stop writing at once if so
    auto alive = [this] { return !_killed && TargetsAlive(); };
    if (forwards) {
        for (size_t i = 0; i < _entries.size() && alive(); ++i) play(_entries[i]);
    } else {
        // Going back, later entries are undone first, so the earliest entry has the last word on a
        // shared property.
        for (size_t i = _entries.size(); i-- > 0 && alive();) play(_entries[i]);
    }
}

}  // namespace engine
