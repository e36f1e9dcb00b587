/*
 * Pins down when and in what order the engine calls lifecycle hooks: on creation, activation,
 * enabling, frame steps, destruction, pause and shutdown. Recorder components write each hook to
 * the shared journal, and the tests compare the whole list, so an extra, missing or swapped call
 * fails. Many tests clear the journal after building their objects, because adding a component to
 * an active object already logs Awake and OnEnable. Destruction is checked both at once and
 * deferred to the end of the frame.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/core/Journal.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

class LifecycleTests : public EngineTestContext {
protected:
    // The journal is shared by the whole process, so entries from earlier tests are dropped before
    // each one.
    LifecycleTests() { Journal().clear(); }
    template <class T = Recorder>
    T* Add(GameObject* o, std::string label = {}) {
        T* r = o->AddComponent<T>();
        // The label is set after AddComponent returns, so on an active object Awake and OnEnable
        // are already logged under the object's name. Tests that need the label in those hooks set
        // it during a construction, where hooks wait.
        if (r) r->label = label;
        return r;
    }
};

TEST_F(LifecycleTests, WakeOrderOrdersCreationWithinOneInstantiation) {
    // Objects and labels made in this callback are complete before any hook runs. The components
    // then wake by order, -20, -15, -12, 0, whichever object they sit on, each getting OnEnable
    // right after its own Awake.
    Instantiate("root", [&](GameObject& root) {
        root.AddComponent<OrderedRecorder<0>>()->label = "zero";
        root.AddComponent<OrderedRecorder<-20>>()->label = "hub";
        GameObject* child = GameObject::Create("child", &root.transform());
        child->AddComponent<OrderedRecorder<-12>>()->label = "sound";
        child->AddComponent<OrderedRecorder<-15>>()->label = "data";
        EXPECT_TRUE(Journal().empty()) << "hooks must wait for the whole tree";
    });
    EXPECT_EQ(Journal(), (Strings{"hub.Awake", "hub.OnEnable", "data.Awake", "data.OnEnable", "sound.Awake",
                                  "sound.OnEnable", "zero.Awake", "zero.OnEnable"}));
}

TEST_F(LifecycleTests, RootsBuiltTogetherWakeInOneOrderedPass) {
    GameObject* first = world().BeginConstruction("first", nullptr);
    GameObject* second = world().BeginConstruction("second", nullptr);
    first->AddComponent<OrderedRecorder<0>>()->label = "late";
    second->AddComponent<OrderedRecorder<-20>>()->label = "early";
    // Both roots stay under construction until this call. Handing them over together sorts their
    // components as one set, so -20 on the second root wakes before 0 on the first.
    world().FinishConstruction({first, second});
    EXPECT_EQ(Journal(), (Strings{"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable"}));
}

TEST_F(LifecycleTests, FirstFrameAndPerFrameCallsFollowWakeOrderAcrossObjects) {
    GameObject* a = GameObject::Create("a");
    // The later one in wake order is created first, so creation order alone could not give the
    // expected list. In the first frame both Start calls come before any Update.
    a->AddComponent<OrderedRecorder<0>>()->label = "late";
    GameObject* b = GameObject::Create("b");
    b->AddComponent<OrderedRecorder<-10>>()->label = "early";
    Journal().clear();
    StepFrames(2);
    EXPECT_EQ(Journal(), (Strings{"early.Start", "late.Start", "early.Update", "late.Update", "early.Update",
                                  "late.Update"}));
}

TEST_F(LifecycleTests, InactiveObjectWakesAtFirstActivationOnly) {
    GameObject* o = GameObject::Create("o");
    o->SetActive(false);
    Add(o);
    StepFrames(1);
    EXPECT_TRUE(Journal().empty());
    o->SetActive(true);
    // Switching off and on again repeats OnEnable but not Awake. Start waits for the next frame,
    // so it runs once, after the last OnEnable.
    o->SetActive(false);
    o->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Journal(),
              (Strings{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable", "o.Start", "o.Update"}));
}

TEST_F(LifecycleTests, ChildOfInactiveParentWakesWhenParentActivates) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", &parent->transform());
    Add(child);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(Journal().empty());
    // The child wakes within this call; no frame step is needed.
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(Journal(), (Strings{"child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTests, SelfDestroyInCreationHookStopsRemainingHooksOfThatObject) {
    Instantiate("root", [&](GameObject& root) {
        GameObject* a = GameObject::Create("a", &root.transform());
        auto* first = a->AddComponent<OrderedRecorder<-5>>();
        first->label = "first";
        // Destroying object a from the first Awake leaves out three things: first gets no OnEnable
        // and so no OnDisable, second never wakes and so gets no OnDestroy, while b goes on as
        // usual.
        first->destroyObjectInAwake = true;
        a->AddComponent<OrderedRecorder<0>>()->label = "second";
        GameObject::Create("b", &root.transform())->AddComponent<OrderedRecorder<1>>()->label = "other";
    });
    EXPECT_EQ(Journal(), (Strings{"first.Awake", "first.OnDestroy", "other.Awake", "other.OnEnable"}));
}

TEST_F(LifecycleTests, DeferredDestroyKeepsObjectLiveUntilEndOfFrame) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        bool victimAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim.get());
            Destroy(victim.get());  // idempotent
            // Read after both Destroy calls in the same Update, when the object must still be
            // there. The reference empties only at the end of the frame.
            victimAliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    GameObject* victim = GameObject::Create("victim");
    Add(victim);
    Ref<GameObject> ref(victim);
    // A reference to a component must empty along with its object.
    Ref<Recorder> part(victim->GetComponent<Recorder>());
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = ref;
    StepFrames(1);
    EXPECT_TRUE(killer->victimAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(part);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "victim.OnDestroy"), 1);
}

TEST_F(LifecycleTests, DestroyTakesChildrenAndRunsDisableThenDestroy) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    Add(parent);
    Add(child);
    Ref<GameObject> childRef(child);
    Journal().clear();
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // The whole tree is disabled first, then destroyed, with the parent ahead of the child in both
    // passes.
    EXPECT_EQ(Journal(),
              (Strings{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(world().activeScene().rootCount(), 0);
}

// A destruction hook that destroys, at once, an object the engine is already tearing down
// (an ancestor, or the object of a component being removed) gets each hook called once.
class TakesAlong : public Recorder {
public:
    Ref<GameObject> also;
    void OnDestroy() override {
        // Logged before the nested destruction, so this entry precedes the hooks of the object
        // taken along.
        Recorder::OnDestroy();
        DestroyImmediate(also.get());
    }
};

TEST_F(LifecycleTests, DestructionHookThatDestroysAnAncestorRunsEachHookOnce) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    Add(parent);
    Add<TakesAlong>(child)->also = parent;
    Ref<GameObject> parentRef(parent), childRef(child);
    Journal().clear();
    // Destroying the child runs its OnDestroy, which destroys the parent while the child is still
    // being torn down. The inner pass must skip the child, so only the parent's two hooks follow.
    DestroyImmediate(child);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Journal(),
              (Strings{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
    EXPECT_EQ(world().activeScene().rootCount(), 0);
}

TEST_F(LifecycleTests, ComponentWhoseDestroyHookDestroysItsObjectRunsEachHookOnce) {
    GameObject* o = GameObject::Create("o");
    auto* part = Add<TakesAlong>(o, "part");
    part->also = o;
    Add(o, "other");
    Ref<GameObject> ref(o);
    Journal().clear();
    // Only the component is destroyed here, but its hook takes the object too. The inner pass
    // reaches the other component and must not call part again.
    DestroyImmediate(part);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Journal(), (Strings{"part.OnDisable", "part.OnDestroy", "other.OnDisable", "other.OnDestroy"}));
}

TEST_F(LifecycleTests, DisabledBehaviourGetsNoStartOrUpdateUntilEnabled) {
    GameObject* o = GameObject::Create("o");
    Recorder* r = Add(o);
    // Calls OnDisable at once. Awake and OnEnable ran when the component was added, but Start is
    // held back until it is enabled again.
    r->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(Journal(),
              (Strings{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable", "o.Start", "o.Update"}));
}

TEST_F(LifecycleTests, ComponentDestroyedDuringUpdateLoopIsNotCalledAgain) {
    struct Destroyer : Behaviour {
        Ref<Recorder> target;
        // From the second frame on the target is already gone, so this passes null.
        void Update() override { DestroyImmediate(target.get()); }
    };
    GameObject* o = GameObject::Create("o");
    // Added before the recorder, so its Update comes first. The count of 0 means that the recorder
    // is skipped even in the frame that destroys it.
    auto* d = o->AddComponent<Destroyer>();
    d->target = Add(o);
    StepFrames(3);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "o.Update"), 0);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTests, LookupsFollowDocumentedOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* a1 = GameObject::Create("a1", &a->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    Add(a1, "a1");
    Add(b, "b");
    b->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label, "a1");
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The upward search starts at the object itself, not at its parent.
    EXPECT_EQ(a1->GetComponentInParent<Transform>(), &a1->transform());
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    // Moving b to the front pushes a from index 0 to 1.
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    // The path is relative to root and leaves out root's own name.
    EXPECT_EQ(root->transform().Find("a/a1"), &a1->transform());
}

TEST_F(LifecycleTests, PauseIsBroadcastOnTransitionsOnlyAndQuitBeforeTeardown) {
    Add(GameObject::Create("o"));
    Journal().clear();
    engine().SetPaused(false);  // not a transition
    engine().SetPaused(true);
    engine().SetPaused(true);
    engine().SetPaused(false);
    // Quit reaches the object while it is still enabled; OnDisable and OnDestroy follow. Of the
    // four calls above only two change the state, giving one Pause and one Resume.
    engine().Shutdown();
    EXPECT_EQ(Journal(), (Strings{"o.Pause", "o.Resume", "o.Quit", "o.OnDisable", "o.OnDestroy"}));
}

TEST_F(LifecycleTests, ReparentingUnderInactiveParentDisables) {
    GameObject* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    GameObject* o = GameObject::Create("o");
    Add(o);
    Journal().clear();
    o->transform().SetParent(&inactive->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(Journal(), (Strings{"o.OnDisable"}));
    // At this point o already hangs below inactive, so the request is refused with an error and
    // inactive stays a root.
    inactive->transform().SetParent(&o->transform());  // would make a cycle
    log.ExpectError("child of itself");
    EXPECT_EQ(inactive->transform().parent(), nullptr);
}

}  // namespace
}  // namespace engine::testing
