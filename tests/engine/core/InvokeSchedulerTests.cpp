/*
 * Checks calls scheduled by name on a behaviour: when they fire, how they repeat and what cancels
 * them. Ticker counts its calls, and the tests step the fixture's clock by frames of 1/60 s, then
 * compare the count with the game time passed. Nothing fires while the clock stands still, so each
 * expectation follows a step.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class Ticker : public Behaviour {
public:
    int ticks = 0;
    int64_t lastFrame = -1;
    void Tick() {
        ++ticks;
        lastFrame = Time::frameCount();
    }
    // Schedules itself anew from inside its own call, which would never finish if zero-delay calls
    // ran in the same frame.
    void Again() {
        ++ticks;
        Invoke("Again", 0);
    }
    // Invoke takes a string, so a method can be scheduled only under a name listed here.
    static void Describe(TypeInfo<Ticker>& type) {
        type.Name("Ticker").Callable("Tick", &Ticker::Tick).Callable("Again", &Ticker::Again);
    }
};

class SchedulerTests : public EngineTestContext {
protected:
    Ticker* NewTicker(const char* name = "ticker") {
        return GameObject::Create(name)->AddComponent<Ticker>();
    }
};

TEST_F(SchedulerTests, DelayedCallFiresOnFirstFrameAtOrPastItsTime) {
    Ticker* t = NewTicker();
    t->Invoke("Tick", 1.0f);  // frame 60 of 1/60 s reaches exactly 1 s
    StepFrames(59);
    EXPECT_EQ(t->ticks, 0);
    EXPECT_TRUE(t->IsInvoking("Tick"));
    StepFrames(1);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_EQ(t->lastFrame, 60);
    EXPECT_FALSE(t->IsInvoking("Tick"));
}

TEST_F(SchedulerTests, DelayedCallNeverFiresAtTimeScaleZero) {
    Ticker* t = NewTicker();
    t->Invoke("Tick", 0.5f);
    SetTimeScale(0);
    // Five seconds of stepping add no game time at scale 0. At scale 2 the later 0.25 s count as
    // 0.5 s, exactly the delay asked for.
    StepSeconds(5);
    EXPECT_EQ(t->ticks, 0);
    SetTimeScale(2);
    StepSeconds(0.25);
    EXPECT_EQ(t->ticks, 1);
}

TEST_F(SchedulerTests, DelayedCallsSurviveDisableAndDeactivationButDieWithComponent) {
    Ticker* t = NewTicker();
    t->Invoke("Tick", 0.1f);
    t->SetEnabled(false);
    t->gameObject().SetActive(false);
    StepSeconds(0.2);
    EXPECT_EQ(t->ticks, 1);

    Ticker* doomed = NewTicker("doomed");
    doomed->InvokeRepeating("Tick", 0.1f, 0.1f);
    Ref<Ticker> ref(doomed);
    // Destroy is deferred, so the reference empties during the following step, and the repeating
    // call must leave the queue with its component.
    Destroy(doomed);
    StepSeconds(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world().pendingInvokeCount(), 0u);
}

TEST_F(SchedulerTests, RepeatingCallsAndCancellation) {
    Ticker* t = NewTicker();
    t->InvokeRepeating("Tick", 0.5f, 0.25f);
    StepSeconds(1.0);  // 0.5, 0.75, 1.0
    EXPECT_EQ(t->ticks, 3);
    t->CancelInvoke("Tick");
    StepSeconds(1.0);
    EXPECT_EQ(t->ticks, 3);
    // Two calls of the same name can wait side by side; cancelling without a name drops both.
    t->Invoke("Tick", 0.1f);
    t->Invoke("Tick", 0.2f);
    t->CancelInvoke();
    EXPECT_FALSE(t->IsInvoking());
}

TEST_F(SchedulerTests, ScheduleOnAnotherComponentAndUnknownName) {
    Ticker* other = NewTicker("other");
    Ticker* self = NewTicker();
    other->Invoke("Tick", 0.1f);
    self->Invoke("Missing", 0.1f);
    log.ExpectError("Trying to Invoke method: Ticker.Missing couldn't be called.");
    StepSeconds(0.2);
    EXPECT_EQ(other->ticks, 1);
    EXPECT_EQ(self->ticks, 0);
}

TEST_F(SchedulerTests, ZeroDelayCallScheduledFromACallWaitsForNextFrame) {
    Ticker* t = NewTicker();
    t->Invoke("Again", 0);
    // One call per frame: three frames give exactly three ticks.
    StepFrames(3);
    EXPECT_EQ(t->ticks, 3);
}

TEST_F(SchedulerTests, CancelReachesARepeatingCallAlreadyDueAgainInTheSameFrame) {
    struct Canceller : Behaviour {
        Ref<Ticker> target;
        bool sawPending = false;
        void Stop() {
            sawPending = target->IsInvoking("Tick");
            target->CancelInvoke();
        }
        static void Describe(TypeInfo<Canceller>& type) { type.Callable("Stop", &Canceller::Stop); }
    };
    Ticker* t = NewTicker();
    auto* canceller = GameObject::Create("canceller")->AddComponent<Canceller>();
    canceller->target = t;
    t->InvokeRepeating("Tick", 0, 0.005f);  // faster than a frame: its next call is already due...
    canceller->Invoke("Stop", 0.01f);       // ...when this runs, later in the same frame
    // The first frame ends near 0.0167 s, so the second Tick, due at 0.005 s, and Stop, due at
    // 0.01 s, both fall within it. Stop must still see the repeat as pending and be able to cancel
    // it, leaving one tick.
    StepFrames(3);
    EXPECT_TRUE(canceller->sawPending);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_FALSE(t->IsInvoking());
}

}  // namespace
}  // namespace engine::testing
