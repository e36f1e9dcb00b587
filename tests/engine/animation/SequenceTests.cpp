/*
 * Checks sequences, which put tweens, pauses and callbacks on one timeline and play them as a
 * single tween. A tween handed to a sequence stops running by itself, and its start value is read
 * when the timeline reaches it. Looping, yoyo and killing act on the whole timeline. The tests
 * step frames of 1/60 s and compare positions, or a journal of callbacks stamped with their frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Tweens.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class SequenceTests : public EngineTestContext {
protected:
    Transform& t = GameObject::Create("target")->transform();
    std::vector<std::string> journal;
    // Makes a callback that writes name@frame, so that one comparison checks both order and
    // timing. The entry is captured by value because the callback runs long after this call has
    // returned.
    auto Note(std::string entry) {
        return [this, entry] { journal.push_back(entry + "@" + std::to_string(Time::frameCount())); };
    }
};

// Join starts the scale together with moveX, so it adds no length: 0.5 + 0.5 pause + 0.5 = 1.5 s,
// or 90 frames. The callback sits at 0.5 s and fires on frame 30, after moveX completes.
TEST_F(SequenceTests, PlaysAppendedTweensInOrderJoinedOnesTogetherAndCallbacksInPlace) {
    auto s = Tweens::Sequence();
    s->Append(Tweens::DOMoveX(t, 1.f, 0.5f)->SetEase(Ease::Linear)->OnComplete(Note("moveX")))
        ->Join(Tweens::DOScale(t, 2.f, 0.25f)->SetEase(Ease::Linear)->OnComplete(Note("scale")))
        ->AppendCallback(Note("callback"))
        ->AppendInterval(0.5f)
        ->Append(Tweens::DOMoveY(t, 1.f, 0.5f)->SetEase(Ease::Linear)->OnComplete(Note("moveY")))
        ->OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);  // the nested tweens no longer play on their own

    StepSeconds(0.25);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
    EXPECT_EQ(t.localScale().x, 2.f);
    StepSeconds(0.75);  // 1.0 s: the interval is over, moveY has not moved yet
    EXPECT_EQ(t.position().x, 1.f);
    EXPECT_NEAR(t.position().y, 0.f, 1e-5f);
    StepSeconds(0.25);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-4f);
    StepSeconds(0.25);
    EXPECT_EQ(t.position(), Vector3(1, 1, 0));
    const std::vector<std::string> expected{"scale@15", "moveX@30", "callback@30", "moveY@90", "sequence@90"};
    EXPECT_EQ(journal, expected);
}

// The relative move adds 1 to the 2 left by the first move. With a start read at creation it would
// end at 1.
TEST_F(SequenceTests, LaterTweensStartFromWhereEarlierOnesLeftOff) {
    auto s = Tweens::Sequence();
    s->Append(Tweens::DOMoveX(t, 2.f, 0.5f))->Append(Tweens::DOMoveX(t, 1.f, 0.5f)->SetRelative());
    StepSeconds(1);
    EXPECT_EQ(t.position().x, 3.f);
}

// One loop lasts 0.5 s and has its callback at the very start, so at 0.75 s the second loop is
// half done and two ticks have fired.
TEST_F(SequenceTests, RestartingLoopsReplayFromTheStartAndRefireCallbacks) {
    int ticks = 0;
    auto s = Tweens::Sequence();
    s->AppendCallback([&] { ++ticks; })->Append(Tweens::DOMoveX(t, 1.f, 0.5f)->SetEase(Ease::Linear));
    s->SetLoops(3);
    StepSeconds(0.75);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
    EXPECT_EQ(ticks, 2);
    StepSeconds(0.75);
    EXPECT_EQ(t.position().x, 1.f);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(s->IsActive());
}

// The way back undoes the moves in reverse order: y falls from 1.0 s to 1.5 s, and x follows until
// 2.0 s.
TEST_F(SequenceTests, YoyoPlaysTheTimelineBackwards) {
    auto s = Tweens::Sequence();
    s->Append(Tweens::DOMoveX(t, 1.f, 0.5f)->SetEase(Ease::Linear))
        ->Append(Tweens::DOMoveY(t, 1.f, 0.5f)->SetEase(Ease::Linear));
    s->SetLoops(2, LoopType::Yoyo);
    StepSeconds(1.25);  // back through the second half
    EXPECT_NEAR(t.position().x, 1.f, 1e-4f);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-4f);
    StepSeconds(0.5);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
    EXPECT_EQ(t.position().y, 0.f);
    StepSeconds(0.25);
    EXPECT_EQ(t.position(), Vector3(0, 0, 0));
}

TEST_F(SequenceTests, DiesSilentlyWhenATweenTargetIsDestroyedAndWithKill) {
    GameObject* robot = GameObject::Create("robot");
    bool completed = false;
    auto s = Tweens::Sequence();
    s->Append(Tweens::DOScale(robot->transform(), 0.f, 1.f))->OnComplete([&] { completed = true; });
    StepSeconds(0.5);
    Destroy(robot);
    StepSeconds(1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(s->IsActive());

    auto other = Tweens::Sequence();
    other->Append(Tweens::DOMoveZ(t, 3.f, 1.f))->OnComplete([&] { completed = true; });
    EXPECT_EQ(Tweens::Kill(t), 1);  // a target's kill reaches the sequence holding its tween
    StepSeconds(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(t.position().z, 0.f);
}

// Both refusals are logged as errors. The endless tween still adds one loop of 0.5 s, which makes
// the duration 1.
TEST_F(SequenceTests, RefusesEndlessAndAlreadyNestedTweens) {
    auto s = Tweens::Sequence();
    auto move = Tweens::DOMoveX(t, 1.f, 0.5f);
    s->Append(move);
    log.ExpectError("one sequence only");
    Tweens::Sequence()->Append(move);
    log.ExpectError("endless tween");
    s->Append(Tweens::DOScale(t, 2.f, 0.5f)->SetLoops(-1));
    EXPECT_FLOAT_EQ(s->Duration(), 1.f);
}

}  // namespace
}  // namespace engine::testing
