/*
 * Checks what Instantiate makes from template files: field values, nested instances with
 * overrides, references, hook order and poses, and which errors faulty files give. A typical test
 * loads a template, clones it and walks the copy with Child, comparing it with numbers that live
 * in the fixture files, so both must change together. Sound files sit under the "good" root and
 * broken ones under "faults", and a test switches roots before it loads. The list behind
 * Recorder::Calls outlives a test, so SetUp empties it.
 */
#include "engine/resources/Prefab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/TestTypes.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class TemplateTests : public EngineTestContext {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Resources::SetRoot(FixtureRoot("good"));
        Recorder::Calls().clear();
    }
    void TearDown() override { Resources::ClearCache(); }

    // A failed load is reported with its path and the null is still returned, so the test goes on
    // to its own assertions.
    std::shared_ptr<const Prefab> LoadTemplate(const std::string& path) {
        auto prefab = Resources::Load<Prefab>(path);
        EXPECT_TRUE(prefab) << path;
        return prefab;
    }
    // Finds a descendant by a slash-separated path relative to root, such as "Arm/Gun". The path
    // must exist, since the result is handed back as a reference.
    static GameObject& Child(GameObject& root, std::string_view path) {
        Transform* t = root.transform().Find(path);
        EXPECT_TRUE(t) << path;
        return t->gameObject();
    }
};

// Compares each axis within 1e-4, because poses that pass through rotations and parent transforms
// pick up float rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TemplateTests, CloneCarriesTheTemplateStateAndIsNamedClone) {
    auto robot = LoadTemplate("Robots/Robot");
    GameObject* clone = Instantiate(robot);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->name, "Robot(Clone)");
    EXPECT_EQ(clone->tag, "Enemy");
    EXPECT_EQ(clone->layer, 3);
    ExpectNear(clone->transform().localPosition(), {1, 2, 3});
    ExpectNear(clone->transform().localEulerAngles(), {0, 90, 0});
    ExpectNear(clone->transform().localScale(), {2, 2, 2});
    auto* enemy = clone->GetComponent<Enemy>();
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->hp, 5);
    EXPECT_FLOAT_EQ(enemy->speed, 1.5f);
    EXPECT_EQ(enemy->team, Team::Blue);
    EXPECT_EQ(enemy->tint, Color(1, 0, 0, 128 / 255.f));
    // only the root is renamed; the children keep the names of the file
    EXPECT_EQ(Child(*clone, "Arm/Gun").name, "Gun");
    GameObject& shield = Child(*clone, "Shield");
    EXPECT_FALSE(shield.activeSelf());
    EXPECT_EQ(shield.GetComponent<Gun>()->damage, 9);
    // Children do not count as roots, and loading the template adds none of its own, so one clone
    // means exactly one root.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
}

TEST_F(TemplateTests, TemplateWhoseRootInstancesAnotherIsAVariant) {
    GameObject* clone = Instantiate(LoadTemplate("Robots/BigRobot"));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->name, "BigRobot(Clone)");
    EXPECT_EQ(clone->GetComponent<Enemy>()->hp, 50);
    // The reference must land in this copy's own gun, not in an object belonging to the base
    // template.
    EXPECT_EQ(clone->GetComponent<Enemy>()->target.get(), &Child(*clone, "Arm/Gun"));
    // The variant changes the scale from Robot's 2 to 4, while the position it leaves alone is
    // still Robot's {1, 2, 3}.
    ExpectNear(clone->transform().localScale(), {4, 4, 4});
    ExpectNear(clone->transform().localPosition(), {1, 2, 3});
    // the base template is untouched
    EXPECT_EQ(Instantiate(LoadTemplate("Robots/Robot"))->GetComponent<Enemy>()->hp, 5);
}

TEST_F(TemplateTests, EnumFieldWithoutNamedDecoderTakesItsNumber) {
    auto prefab = LoadTemplate("Weapons/Burst");
    ASSERT_TRUE(prefab);
    // Passes the Prefab by reference, the overload that the other tests, which pass a shared_ptr,
    // do not reach.
    GameObject* clone = Instantiate(*prefab);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetComponent<Gun>()->mode, FireMode::Burst);
}

TEST_F(TemplateTests, NestedInstancesTakeTheirOverrides) {
    GameObject* arena = Instantiate(LoadTemplate("Maps/Arena"));
    ASSERT_TRUE(arena);
    EXPECT_EQ(arena->layer, LayerMask::NameToLayer("Water"));
    GameObject& boss = Child(*arena, "Boss");
    GameObject& grunt = Child(*arena, "Grunt");
    // the instance's pose replaces the instanced root's position only
    ExpectNear(boss.transform().localPosition(), {10, 0, 0});
    ExpectNear(boss.transform().localScale(), {2, 2, 2});
    ExpectNear(grunt.transform().localPosition(), {1, 2, 3});

    // Boss has an override and Grunt keeps Robot's hp of 5, so a value leaking from one instance
    // to its sibling would be caught.
    EXPECT_EQ(boss.GetComponent<Enemy>()->hp, 2);
    EXPECT_EQ(grunt.GetComponent<Enemy>()->hp, 5);
    auto* bossGun = Child(boss, "Arm/Gun").GetComponent<Gun>();
    EXPECT_EQ(bossGun->damage, 7);
    EXPECT_FALSE(bossGun->enabled());
    auto* gruntGun = Child(grunt, "Arm/Gun").GetComponent<Gun>();
    EXPECT_EQ(gruntGun->damage, 1);
    EXPECT_TRUE(gruntGun->enabled());

    // an override's reference is read from the file that wrote it, the instanced
    // template's own reference from that template's root
    EXPECT_EQ(boss.GetComponent<Enemy>()->target.get(), &grunt);
    EXPECT_EQ(grunt.GetComponent<Enemy>()->target.get(), &Child(grunt, "Arm/Gun"));
}

TEST_F(TemplateTests, ReferencesResolveIntoEachClone) {
    auto arena = LoadTemplate("Maps/Arena");
    GameObject* a = Instantiate(arena);
    GameObject* b = Instantiate(arena);
    ASSERT_TRUE(a && b);
    for (GameObject* clone : {a, b}) {
        auto* linker = clone->GetComponent<Linker>();
        GameObject& boss = Child(*clone, "Boss");
        EXPECT_EQ(linker->object.get(), &boss);
        EXPECT_EQ(linker->transform.get(), &Child(*clone, "Boss/Arm").transform());
        EXPECT_EQ(linker->enemy.get(), boss.GetComponent<Enemy>());
        // Must be an ASSERT, because the lines below index the list.
        ASSERT_EQ(linker->guns.size(), 2u);
        EXPECT_EQ(linker->guns[0].get(), Child(*clone, "Boss/Arm/Gun").GetComponent<Gun>());
        EXPECT_EQ(linker->guns[1].get(), Child(*clone, "Grunt/Arm/Gun").GetComponent<Gun>());
        // a Ref<Behaviour> with a named component type takes that component
        EXPECT_EQ(linker->picked.get(), Child(*clone, "Grunt/Arm/Gun").GetComponent<Gun>());
        // Compares pointers: the cache returns the same Prefab for the same path, so the field is
        // a handle to the template and not a clone of it.
        EXPECT_EQ(linker->spawn, LoadTemplate("Robots/Robot"));
    }
    EXPECT_NE(a->GetComponent<Linker>()->object.get(), b->GetComponent<Linker>()->object.get());
    // destroying clone A leaves B's references intact and A's empty
    Ref<Linker> linkerA = a->GetComponent<Linker>();
    auto* linkerB = b->GetComponent<Linker>();
    DestroyImmediate(a);
    EXPECT_FALSE(linkerA);
    EXPECT_TRUE(linkerB->object);
}

TEST_F(TemplateTests, OverriddenReferenceListReplacesTheInstancedOne) {
    GameObject* outer = Instantiate(LoadTemplate("Maps/Outer"));
    ASSERT_TRUE(outer);
    auto* tuned = Child(*outer, "Squad").GetComponent<Linker>();
    // The override lists one gun. Merging by index into the instanced two would leave 2 entries
    // and appending would leave 3, so a size of 1 proves replacement.
    ASSERT_EQ(tuned->guns.size(), 1u);
    EXPECT_EQ(tuned->guns[0].get(), Child(*outer, "Squad/B").GetComponent<Gun>());
    // This field is not part of the list override and still resolves to the instance's own root,
    // as it does for "Second" below.
    EXPECT_EQ(tuned->object.get(), &Child(*outer, "Squad"));
    auto* plain = Child(*outer, "Second").GetComponent<Linker>();
    ASSERT_EQ(plain->guns.size(), 2u);
    EXPECT_EQ(plain->guns[0].get(), Child(*outer, "Second/A").GetComponent<Gun>());
    EXPECT_EQ(plain->object.get(), &Child(*outer, "Second"));
}

TEST_F(TemplateTests, HooksRunInWakeOrderAcrossTheTreeInsideInstantiate) {
    auto tree = LoadTemplate("Wake/Tree");
    // No frame is stepped afterwards, so whatever the list holds was recorded before Instantiate
    // returned.
    GameObject* clone = Instantiate(tree);
    ASSERT_TRUE(clone);
    // wake order first, tree order among equals; the disabled one wakes without enabling,
    // the inactive object not at all
    EXPECT_THAT(Recorder::Calls(),
                ElementsAre("Awake child-early", "OnEnable child-early", "Awake grandchild-early",
                            "OnEnable grandchild-early", "Awake root", "OnEnable root",
                            "Awake grandchild-off", "Awake root-late", "OnEnable root-late",
                            "Awake grandchild-late", "OnEnable grandchild-late"));
    // Emptied so that the next check sees just the hooks caused by SetActive.
    Recorder::Calls().clear();
    Child(*clone, "Asleep").SetActive(true);
    EXPECT_THAT(Recorder::Calls(), ElementsAre("Awake asleep", "OnEnable asleep"));
}

TEST_F(TemplateTests, WorldPoseInstantiatePlacesTheRootInWorldSpace) {
    // The parent is both moved and turned, so local and world poses differ; with an identity
    // parent, mixing them up would go unnoticed.
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetRotation(Euler(0, 45, 0));
    auto robot = LoadTemplate("Robots/Robot");

    // With a parent and no pose, the template's own position is kept as the local one.
    GameObject* kept = Instantiate(robot, &parent->transform());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->transform().parent(), &parent->transform());
    ExpectNear(kept->transform().localPosition(), {1, 2, 3});

    const Quaternion rotation = Euler(10, 20, 30);
    // With a pose, the values are in world space even though a parent is given, so the local pose
    // has to be worked out from the parent's.
    GameObject* placed = Instantiate(robot, Vector3(-1, 4, 2), rotation, &parent->transform());
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->transform().parent(), &parent->transform());
    ExpectNear(placed->transform().position(), {-1, 4, 2});
    // Compared by angle and not by component, since a quaternion and its negation describe the
    // same rotation.
    EXPECT_LT(Angle(placed->transform().rotation(), rotation), 0.01f);
    // children follow their root: the arm keeps its local offset
    ExpectNear(Child(*placed, "Arm").transform().localPosition(), {0, 1, 0});
}

TEST_F(TemplateTests, TemplateMayHoldAHandleToItself) {
    auto spawner = LoadTemplate("Spawner");
    GameObject* first = Instantiate(spawner);
    ASSERT_TRUE(first);
    // The handle read from the clone must be the very Prefab that was loaded, and it must be
    // usable for another Instantiate.
    auto held = first->GetComponent<Linker>()->spawn;
    EXPECT_EQ(held, spawner);
    GameObject* second = Instantiate(held);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name, "Spawner(Clone)");
}

TEST_F(TemplateTests, NullTemplateIsAnError) {
    log.ExpectError("template to instantiate is null");
    EXPECT_EQ(Instantiate(std::shared_ptr<const Prefab>()), nullptr);
}

// Each faulty file gives one clear error naming the file, the object and the field, and
// the copy is still made with the values that were sound (a Gun with damage 3).
struct FaultCase {
    const char* path;
    // Needs at least one entry, because the first is also the text the log is told to expect.
    std::vector<std::string> expected;  // substrings of the error line
    // Path of the child carrying the Gun. When Find gives nothing for it, the test takes the Gun
    // on the root.
    const char* gunObject;
};

class TemplateFaultTests : public TemplateTests, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override {
        // The base SetUp selects the "good" root, so it has to run before the switch to "faults".
        TemplateTests::SetUp();
        Resources::SetRoot(FixtureRoot("faults"));
    }
};

TEST_P(TemplateFaultTests, ReportsTheFaultAndBuildsTheRest) {
    const FaultCase& c = GetParam();
    // Announced before the load, so it covers an error raised by the load as well as one raised by
    // Instantiate.
    log.ExpectError(c.expected.front());
    auto prefab = Resources::Load<Prefab>(c.path);
    ASSERT_TRUE(prefab);
    GameObject* clone = Instantiate(prefab);
    ASSERT_TRUE(clone);
    std::vector<LogRecord> errors;
    for (const auto& r : log.sink().Records())
        if (r.level == LogLevel::Error) errors.push_back(r);
    // Exactly one error is allowed, so a fault that sets off follow-up errors fails too. The
    // message guards back(), which must not be called on an empty vector.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back().message);
    for (const auto& needle : c.expected) EXPECT_THAT(errors[0].message, ::testing::HasSubstr(needle));
    auto* gun = clone->transform().Find(c.gunObject)
                    ? clone->transform().Find(c.gunObject)->gameObject().GetComponent<Gun>()
                    : clone->GetComponent<Gun>();
    ASSERT_TRUE(gun);
    // Shows that the sound part of the file was still applied: 3 comes from the file, while an
    // unread Gun would have 0.
    EXPECT_EQ(gun->damage, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TemplateFaultTests,
    ::testing::Values(
        FaultCase{"Faults/MissingAsset",
                  {"Faults/MissingAsset.json", "object 'MissingAsset'", "field 'spawn'",
                   "missing asset 'Nowhere/Thing'"},
                  ""},
        FaultCase{"Faults/UnknownField",
                  {"Faults/UnknownField.json", "component 'Gun'", "field 'dammage'", "unknown field"},
                  ""},
        FaultCase{"Faults/UnknownType",
                  {"Faults/UnknownType.json", "component 'NoSuchComponent'", "unknown component type"},
                  ""},
        FaultCase{"Faults/BadValue",
                  {"Faults/BadValue.json", "object 'BadValue/Body'", "field 'hp'", "expected a whole number"},
                  "Body"},
        FaultCase{
            "Faults/BadRef", {"Faults/BadRef.json", "field 'object'", "bad reference", "Nope/Missing"}, ""},
        FaultCase{"Faults/MissingTemplate",
                  {"Faults/MissingTemplate.json", "object 'MissingTemplate/Ghost'",
                   "missing template 'Robots/Gone'"},
                  ""},
        FaultCase{"Faults/UnknownKey", {"Faults/UnknownKey.json", "unknown key 'postion'"}, ""}),
    [](const ::testing::TestParamInfo<FaultCase>& param) {
        // GoogleTest does not accept a slash in a parameter name, so "Faults/BadRef" becomes
        // "BadRef". Without a slash, find gives npos, npos + 1 wraps to 0 and the whole path is
        // kept.
        std::string name = param.param.path;
        return name.substr(name.find('/') + 1);
    });

TEST_F(TemplateTests, BadValueLeavesTheFieldAtItsDefaultAndKeepsTheOthers) {
    Resources::SetRoot(FixtureRoot("faults"));
    log.ExpectError("field 'hp'");
    GameObject* clone = Instantiate(Resources::Load<Prefab>("Faults/BadValue"));
    ASSERT_TRUE(clone);
    auto* enemy = Child(*clone, "Body").GetComponent<Enemy>();
    // 0 is Enemy's own default for hp. The speed of 2 differs from its default of 0, so it must
    // have been read from the file.
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_FLOAT_EQ(enemy->speed, 2.f);
}

TEST_F(TemplateTests, MalformedTemplateLoadsAsNullWithThePosition) {
    Resources::SetRoot(FixtureRoot("faults"));
    log.ExpectError("Faults/Malformed.json: malformed JSON");
    // Unlike a single bad field, text that cannot be parsed leaves nothing to build from, so the
    // load itself gives null.
    EXPECT_EQ(Resources::Load<Prefab>("Faults/Malformed"), nullptr);
    EXPECT_THAT(log.sink().Records().back().message, ::testing::HasSubstr("line 2"));
}

TEST_F(TemplateTests, NumberBeyondDoubleRangeIsMalformedNotACrash) {
    Resources::SetRoot(FixtureRoot("faults"));
    log.ExpectError("Faults/Overflow.json: malformed JSON");
    EXPECT_EQ(Resources::Load<Prefab>("Faults/Overflow"), nullptr);
    // The largest double is about 1.8e308, so 1e400 does not fit. The message must quote the
    // number so that its place in the file can be found.
    EXPECT_THAT(log.sink().Records().back().message, ::testing::HasSubstr("1e400"));
}

}  // namespace
}  // namespace engine::testing
