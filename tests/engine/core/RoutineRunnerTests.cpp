/*
 * Checks coroutines run by a behaviour: when each kind of wait resumes, how nesting works, and
 * what stops a routine. RoutineProbe's routines append a line at each stage, often with the frame
 * number, and the tests step frames and read those lines. A routine runs at once up to its first
 * wait; after that it goes on only while frames are stepped. Where routines must end, the world's
 * pending count has to return to 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

struct RoutineProbe : Behaviour {
    std::vector<std::string> steps;
    Routine Waits(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds(seconds);
        steps.push_back(Str("after@", Time::frameCount()));
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            steps.push_back(Str("frame@", Time::frameCount()));
        }
    }
    Routine Inner() {
        steps.push_back("inner");
        co_await NextFrame();
        steps.push_back("inner-done");
    }
    Routine Outer() {
        // The inner routine starts within this await, and once it ends this one goes on in the
        // same frame.
        co_await Inner();
        steps.push_back("outer-done");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        steps.push_back(Str("eof@", Time::frameCount()));
    }
    // Holds only a pointer, so the flag must outlive the wait; the tests keep it as a local that
    // lasts through all their steps.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        steps.push_back("until");
    }
    // Owning captures (a Ref) in awaited routines and predicates, bound to locals first.
    Routine WaitFor(std::function<bool()> done) {
        while (!done()) co_await NextFrame();
    }
    Routine OwningWaits(const bool* flag) {
        Ref<RoutineProbe> self(this);
        Routine first = WaitFor([self, flag] { return self && *flag; });
        co_await first;
        // Becomes true when the list holds exactly one line, which the test brings about by adding
        // its own.
        auto second = WaitUntil([self] { return self && self->steps.size() == 1; });
        co_await second;
        steps.push_back(Str("owning@", Time::frameCount()));
    }
};

class RoutineTests : public EngineTestContext {
protected:
    // Base classes are built before members, so the engine fixture is ready when this object is
    // created.
    RoutineProbe* probe = GameObject::Create("probe")->AddComponent<RoutineProbe>();
};

TEST_F(RoutineTests, SecondsWaitResumesOnFrameOfItsDeadline) {
    probe->StartCoroutine(probe->Waits(0.5f));
    EXPECT_EQ(probe->steps, (std::vector<std::string>{"begin"}));
    // Half a second is 30 frames of 1/60 s, so after 29 the routine must still be waiting.
    StepFrames(29);
    EXPECT_EQ(probe->steps.size(), 1u);
    StepFrames(1);
    EXPECT_EQ(probe->steps.back(), "after@30");
}

TEST_F(RoutineTests, ZeroSecondWaitResumesNextFrameEvenAtScaleZero) {
    SetTimeScale(0);
    probe->StartCoroutine(probe->Waits(0));
    probe->StartCoroutine(probe->Waits(0.1f));
    StepFrames(1);
    // Both routines log their start at once, but only the zero wait resumes, as it needs a frame
    // and no game time.
    EXPECT_EQ(probe->steps, (std::vector<std::string>{"begin", "begin", "after@1"}));
    StepFrames(100);
    EXPECT_EQ(probe->steps.size(), 3u) << "a positive wait stands still at scale 0";
}

TEST_F(RoutineTests, DeactivationStopsRoutinesButDisablingDoesNot) {
    probe->StartCoroutine(probe->Frames(10));
    StepFrames(1);
    probe->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(probe->steps.size(), 2u);
    // Stops the routine for good: activating the object again does not resume it, so the count
    // stays at the two lines logged before.
    probe->gameObject().SetActive(false);
    probe->gameObject().SetActive(true);
    StepFrames(3);
    EXPECT_EQ(probe->steps.size(), 2u);
    EXPECT_EQ(world().pendingRoutineCount(), 0u);
}

TEST_F(RoutineTests, StartOnInactiveObjectIsRefused) {
    probe->gameObject().SetActive(false);
    log.ExpectError("Coroutine couldn't be started");
    EXPECT_FALSE(probe->StartCoroutine(probe->Frames(1)));
    EXPECT_TRUE(probe->steps.empty());
}

TEST_F(RoutineTests, StopCoroutineAndDestroyEndRoutines) {
    Coroutine c = probe->StartCoroutine(probe->Frames(5));
    StepFrames(1);
    probe->StopCoroutine(c);
    StepFrames(2);
    EXPECT_EQ(probe->steps.size(), 1u);
    probe->StartCoroutine(probe->Frames(5));
    Destroy(&probe->gameObject());
    // The probe is destroyed during these frames, so only the world is asked afterwards.
    StepFrames(3);
    EXPECT_EQ(world().pendingRoutineCount(), 0u);
}

TEST_F(RoutineTests, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    probe->StartCoroutine(probe->Outer());
    EXPECT_EQ(probe->steps, (std::vector<std::string>{"inner"}));
    StepFrames(1);
    EXPECT_EQ(probe->steps, (std::vector<std::string>{"inner", "inner-done", "outer-done"}));
}

TEST_F(RoutineTests, EndOfFrameAndPredicateWaits) {
    bool flag = false;
    probe->StartCoroutine(probe->EndOfFrame());
    probe->StartCoroutine(probe->Until(&flag));
    // The end-of-frame wait resumes within this first frame, while the predicate is still false.
    StepFrames(1);
    EXPECT_EQ(probe->steps, (std::vector<std::string>{"eof@1"}));
    StepFrames(2);
    flag = true;
    StepFrames(1);
    EXPECT_EQ(probe->steps.back(), "until");
}

TEST_F(RoutineTests, OwningCapturesBoundToLocalsSurviveTheWait) {
    bool flag = false;
    probe->StartCoroutine(probe->OwningWaits(&flag));
    StepFrames(2);
    flag = true;
    probe->steps.push_back("flag");
    // Leaves room for both waits to finish. The exact frame is left open, so only the start of the
    // last line is compared.
    StepFrames(3);
    ASSERT_EQ(probe->steps.size(), 2u);
    EXPECT_EQ(probe->steps.back().rfind("owning@", 0), 0u);
    EXPECT_EQ(world().pendingRoutineCount(), 0u);
}

TEST_F(RoutineTests, RoutineThatDestroysItsOwnObjectEndsCleanly) {
    struct SelfDestroyer : Behaviour {
        Routine Run() {
            co_await NextFrame();
            // Removes the routine's owner while the routine itself is running, so nothing after
            // this may touch the component.
            DestroyImmediate(&gameObject());
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfDestroyer>();
    s->StartCoroutine(s->Run());
    StepFrames(2);
    EXPECT_EQ(world().pendingRoutineCount(), 0u);
}

TEST_F(RoutineTests, WorkerContinuationRunsOnMainThreadDuringDelayedStep) {
    int ran = 0;
    auto queue = world().mainThread();
    std::thread worker([queue, &ran] { queue->Post([&ran] { ++ran; }); });
    // Joining first makes sure that the callback has been posted, so the 0 below shows that Post
    // does not run it on the worker.
    worker.join();
    EXPECT_EQ(ran, 0);
    StepFrames(1);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace engine::testing
