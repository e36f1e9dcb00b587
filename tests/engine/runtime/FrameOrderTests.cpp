/*
 * Pins down the order in which one engine step runs input, physics, behaviour hooks, coroutines,
 * tweens, animation, rendering and destruction. Small components and callbacks call the free
 * function Note, which reaches the fixture's journal through gJournal and is ignored while the
 * journal is closed. Each test steps some frames to get past start-up, queues work for the systems
 * it covers, opens the journal, steps once and compares the names. Work queued before the warm-up
 * would run there and be missing from the journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderService.h"
#include "engine/render/SceneRenderer.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// What happened during the journaled frame, in order, each with where the walking
// agent stood at that moment (so that the crowd's own step shows as a move).
struct Entry {
    std::string what;
    Vector3 agentAt;
};
struct FrameJournal {
    // Closed during set-up and warm-up, so the hooks that run in those frames leave no entries.
    bool open = false;
    std::vector<Entry> entries;
    // May stay empty, as in the part hook test; entries then carry a zero position.
    Ref<NavMeshAgent> agent;
    void Note(std::string what) {
        if (open) entries.push_back({std::move(what), agent ? agent->transform().position() : Vector3{}});
    }
};
// Lets components and capture-free lambdas reach the journal of the running test. It is null when
// no fixture exists, and Note then does nothing.
FrameJournal* gJournal = nullptr;
void Note(std::string what) {
    if (gJournal) gJournal->Note(std::move(what));
}

// Started frames before the journaled one: its per-frame hooks run in that frame.
class Ticking : public Behaviour {
public:
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void Mark() { Note("delayed call"); }
    void ClipEvent() { Note("animation event"); }
    // The note comes after the co_await, so it marks where in the frame the routine is resumed and
    // not where it was started.
    Routine NextFrameRoutine() {
        co_await NextFrame();
        Note("routine");
    }
    Routine EndOfFrameRoutine() {
        co_await WaitForEndOfFrame();
        Note("end-of-frame routine");
    }
    // Makes the two methods callable by name: Invoke asks for "Mark", and the clip's JSON names
    // "ClipEvent".
    static void Describe(TypeInfo<Ticking>& type) {
        type.Name("FrameOrderTicking")
            .Callable("Mark", &Ticking::Mark)
            .Callable("ClipEvent", &Ticking::ClipEvent);
    }
};

// Made just before the journaled frame: its Start runs there.
class Starting : public Behaviour {
public:
    void Start() override { Note("Start"); }
    static void Describe(TypeInfo<Starting>& type) { type.Name("FrameOrderStarting"); }
};

class TriggerProbe : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { Note("trigger (physics)"); }
    static void Describe(TypeInfo<TriggerProbe>& type) { type.Name("FrameOrderTriggerProbe"); }
};

class Doomed : public Behaviour {
public:
    void OnDestroy() override { Note("deferred destruction"); }
    static void Describe(TypeInfo<Doomed>& type) { type.Name("FrameOrderDoomed"); }
};

// Takes the renderer's place so that the render step leaves an entry without drawing; the 64 by 64
// size is just a fixed answer.
class JournalRenderer final : public SceneRenderer {
public:
    void RenderFrame() override { Note("render"); }
    void RequestScreenshot(std::string) override {}
    int width() const override { return 64; }
    int height() const override { return 64; }
};

// The event sits at 0.001 s, inside the first 0.025 s step, so it fires in the journaled frame.
// With a length of 1 s the loop cannot come round and fire it twice.
constexpr const char* kClipWithEventAtStart = R"({
  "defaultState": "Idle",
  "states": [{"name": "Idle", "length": 1.0, "loop": true, "events": [{"time": 0.001, "function": "ClipEvent"}]}]
})";

class FrameOrderTests : public EngineTestContext {
protected:
    FrameOrderTests() { gJournal = &journal; }
    // Runs before the journal member and the base class are destroyed, so anything noted during
    // the rest of the teardown is dropped instead of reaching a dead journal.
    ~FrameOrderTests() override { gJournal = nullptr; }
    FrameJournal journal;
};

TEST_F(FrameOrderTests, OneFrameRunsEverySystemAndHookInItsDeclaredPlace) {
    RenderService::Get().SetRenderer(std::make_shared<JournalRenderer>());
    world().Instantiate("Floor", nullptr, [](GameObject& root) {
        root.AddComponent<NavMeshSurface>();
        NavMeshSource* floor = root.AddComponent<NavMeshSource>();
        // The quad is 40 by 40, large enough to hold the walk to x = 15.
        floor->shape = NavMeshSourceShape::Quad;
        floor->size = {40, 0, 40};
    });
    GameObject* walker = GameObject::Create("walker");
    NavMeshAgent* agent = walker->AddComponent<NavMeshAgent>();
    journal.agent = Ref<NavMeshAgent>(agent);
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    Ticking* ticking = GameObject::Create("ticking")->AddComponent<Ticking>();
    StepFrames(30);  // the agent is under way, the ticking component started
    // The agent must already be moving, otherwise the position check at the end would have no move
    // to find.
    ASSERT_GT(agent->velocity().x, 0.1f);

    // Work for the next frame, set up between frames as a platform and game would.
    Input::AddPointerListener(Input::kUiPriority, [](const PointerEvent&) { Note("input event"); });
    Input::InjectPointerDown(0, {10, 10});
    // The trigger box and the body are both left where Create puts them, so they overlap and the
    // next fixed step reports the enter. The kinematic body keeps gravity from moving it.
    GameObject* trigger = GameObject::Create("trigger");
    trigger->AddComponent<BoxCollider>()->isTrigger = true;
    trigger->AddComponent<TriggerProbe>();
    GameObject* body = GameObject::Create("body");
    body->AddComponent<Rigidbody>()->isKinematic = true;
    body->AddComponent<SphereCollider>();
    GameObject::Create("starting")->AddComponent<Starting>();
    // A delay of 0 still waits for the delayed work of the next frame. If it ran at once, the
    // closed journal would lose it.
    ticking->Invoke("Mark", 0);
    ticking->StartCoroutine(ticking->NextFrameRoutine());
    ticking->StartCoroutine(ticking->EndOfFrameRoutine());
    world().mainThread()->Post([] { Note("main-thread continuation"); });
    GameObject* tweened = GameObject::Create("tweened");
    // The tween lasts 1 s, so it is still running when the 0.025 s step updates it.
    Tweens::DOMoveX(tweened->transform(), 5, 1)->OnUpdate([] { Note("tween"); });
    Animator* animator = ticking->gameObject().AddComponent<Animator>();
    animator->SetController(AnimatorController::FromJson(kClipWithEventAtStart, "Journal"));
    // Destroy only queues the component, so OnDestroy runs at the end of the journaled step.
    // DestroyImmediate would run it here, while the journal is closed.
    Destroy(GameObject::Create("doomed")->AddComponent<Doomed>());

    journal.open = true;
    engine().Step(0.025);  // long enough for exactly one fixed step
    journal.open = false;

    std::vector<std::string> order;
    for (const Entry& e : journal.entries) order.push_back(e.what);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "input event", "FixedUpdate", "trigger (physics)", "Start", "Update", "delayed call",
                         "routine", "main-thread continuation", "tween", "animation event", "LateUpdate",
                         "render", "end-of-frame routine", "deferred destruction"}));
    // The crowd moves the agent after the tweens and before the animators.
    ASSERT_EQ(journal.entries.size(), order.size());
    // Finds the first entry whose agent position differs from the one before. The move falls
    // between "tween" at index 8 and "animation event" at index 9, so 9 is expected. If the agent
    // never moved, the index stays 0, which is "input event", and the check fails.
    size_t movedAt = 0;
    for (size_t i = 1; i < journal.entries.size(); ++i)
        if (journal.entries[i].agentAt != journal.entries[i - 1].agentAt) {
            movedAt = i;
            break;
        }
    EXPECT_EQ(order[movedAt], "animation event");
}

// Profilers time a frame's split through the part hook: it runs once after each part, in
// frame order, each call after that part's work and before the next part's; without a hook
// the frame runs the same.
TEST_F(FrameOrderTests, ThePartHookFollowsEachPartOfTheFrameInOrder) {
    RenderService::Get().SetRenderer(std::make_shared<JournalRenderer>());
    Ticking* ticking = GameObject::Create("ticking")->AddComponent<Ticking>();
    // Gets the ticking component started beforehand, so that "Start" in the journal comes from the
    // Starting component alone.
    StepFrames(2);
    Input::AddPointerListener(Input::kUiPriority, [](const PointerEvent&) { Note("input event"); });
    Input::InjectPointerDown(0, {10, 10});
    GameObject::Create("starting")->AddComponent<Starting>();
    ticking->Invoke("Mark", 0);
    ticking->StartCoroutine(ticking->EndOfFrameRoutine());
    Tweens::DOMoveX(GameObject::Create("tweened")->transform(), 5, 1)->OnUpdate([] { Note("tween"); });
    Animator* animator = ticking->gameObject().AddComponent<Animator>();
    animator->SetController(AnimatorController::FromJson(kClipWithEventAtStart, "Journal"));
    Destroy(GameObject::Create("doomed")->AddComponent<Doomed>());
    // The "| " prefix tells the hook's entries from those of the work itself.
    engine().SetFramePartHook([](FramePart part) { Note(std::string("| ") + FramePartName(part)); });

    journal.open = true;
    engine().Step(0.025);  // one fixed step
    std::vector<std::string> order;
    for (const Entry& e : journal.entries) order.push_back(e.what);
    // One piece of work is queued for each of the 11 parts, so work and marker alternate. A hook
    // called too early, too late or twice would break the pattern.
    EXPECT_EQ(order, (std::vector<std::string>{"input event",
                                               "| Input",
                                               "FixedUpdate",
                                               "| FixedStep",
                                               "Start",
                                               "| Starts",
                                               "Update",
                                               "| Update",
                                               "delayed call",
                                               "| DelayedWork",
                                               "tween",
                                               "| Tweens",
                                               "animation event",
                                               "| Animation",
                                               "LateUpdate",
                                               "| LateUpdate",
                                               "render",
                                               "| Render",
                                               "end-of-frame routine",
                                               "| EndOfFrame",
                                               "deferred destruction",
                                               "| Destruction"}));

    // Drops the first frame's entries, whose markers would fail the check below.
    journal.entries.clear();
    // An empty function removes the hook.
    engine().SetFramePartHook({});
    engine().Step(0.025);
    // Without this the loop below would pass on an empty journal. Ticking's per-frame hooks still
    // supply entries here.
    ASSERT_FALSE(journal.entries.empty());
    // Searching backwards from position 0 can only match at the very start, so 0 means the entry
    // has the marker prefix.
    for (const Entry& e : journal.entries) EXPECT_NE(e.what.rfind("| ", 0), 0u) << e.what;
    journal.open = false;
}

}  // namespace
}  // namespace engine::testing
