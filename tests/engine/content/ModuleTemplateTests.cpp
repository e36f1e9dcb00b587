// One template per engine module under fixtures/good sets every field kind engine/content
// adds; each is instantiated and read back through the components.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SharedMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/content/ContentTestContext.h"

namespace engine::testing {
namespace {

// The tolerance is finer than one 8-bit colour step of about 0.0039. It still tells 128/255, about
// 0.502, from a plain 0.5. The label says which colour failed, since the reported lines are the
// same for every caller.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-3f) << what;
}

class ModuleTemplateTests : public ContentTestContext {
protected:
    // Instantiates the fixture template `path`; fails the test when it does not load.
    GameObject& Make(const std::string& path) {
        auto prefab = Resources::Load<Prefab>(path);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the method goes on.
        EXPECT_NE(prefab, nullptr) << path;
        // The caller needs a reference, so a failed load yields an empty placeholder object. The
        // first component lookup on it then throws and ends the test.
        GameObject* root = prefab ? Instantiate(prefab) : GameObject::Create("missing " + path);
        return *root;
    }
    // Finds a component on the root, or on the child at the given path. A missing child and a
    // missing component both end in the same exception, so tests can use the returned reference
    // without a null check.
    template <class T>
    T& Part(GameObject& root, const std::string& childPath = "") {
        Transform* t = childPath.empty() ? &root.transform() : root.transform().Find(childPath);
        T* found = t ? t->gameObject().GetComponent<T>() : nullptr;
        // the test framework reports the exception as this test's failure
        if (!found) throw std::runtime_error(Str("no ", typeid(T).name(), " at '", childPath, "'"));
        return *found;
    }
};

// Walks one template from its root to its children. The fatal size and null checks come before the
// indexing and dereferencing that depend on them.
TEST_F(ModuleTemplateTests, GraphicsTemplateSetsMaterialsMeshesGradientsBurstsAndLightType) {
    GameObject& lamp = Make("Graphics");
    EXPECT_NE(Part<MeshFilter>(lamp).mesh(), nullptr);

    const auto& slots = Part<MeshRenderer>(lamp).sharedMaterials;
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_NE(slots[0], nullptr);
    EXPECT_EQ(slots[0]->name, "Red");
    ExpectColor(slots[0]->color, {1, 0, 0, 1}, "Red colour");
    ASSERT_NE(slots[1], nullptr);
    const Material& wood = *slots[1];
    ExpectColor(wood.color, {0.5f, 0.3f, 0.1f, 1}, "Wood colour");
    ExpectColor(wood.emissionColor, {0.1f, 0.1f, 0.1f, 1}, "Wood emission");
    EXPECT_EQ(wood.mainTexture, "Textures/Wood");
    EXPECT_EQ(wood.shaderName, "Unlit");
    // Custom properties are read back by name. The alpha of 128/255 is what an 8-bit hex value of
    // 80 gives, so it is not exactly one half.
    ExpectColor(wood.GetColor("_RimColor"), {0, 1, 0, 128.f / 255.f}, "Wood rim");
    EXPECT_FLOAT_EQ(wood.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(wood.GetTexture("_DetailTex"), "Textures/Wood");
    // An empty slot must stay in the list as null; dropping it would shift the materials that
    // follow to the wrong index.
    EXPECT_EQ(slots[2], nullptr);

    Light& light = Part<Light>(lamp);
    EXPECT_EQ(light.type, LightType::Spot);
    EXPECT_FLOAT_EQ(light.spotAngle, 45);

    LineRenderer& beam = Part<LineRenderer>(lamp, "Beam");
    EXPECT_EQ(beam.positionCount(), 3);
    EXPECT_EQ(beam.sharedMaterials.at(0), slots[0]) << "renderers of one world share the material";
    ExpectColor(beam.ColorAt(0), {1, 0, 0, 1}, "beam start");
    // Halfway from opaque red to transparent blue, each channel is the mean of its ends: red 0.5,
    // blue 0.5 and alpha 0.5.
    ExpectColor(beam.ColorAt(0.5f), {0.5f, 0, 0.5f, 0.5f}, "beam middle");
    ExpectColor(beam.ColorAt(1), {0, 0, 1, 0}, "beam end");

    // the short form spaces its colours evenly and takes alpha from them
    LineRenderer& glow = Part<LineRenderer>(lamp, "Glow");
    // Pure green at the midpoint shows that a colour key sits there; a blend of the two ends alone
    // could not give full green.
    ExpectColor(glow.ColorAt(0.5f), {0, 1, 0, 1}, "glow middle");
    ExpectColor(glow.ColorAt(1), {0, 0, 1, 128.f / 255.f}, "glow end");

    const auto& bursts = Part<ParticleSystem>(lamp, "Sparks").bursts;
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_FLOAT_EQ(bursts[0].timeSeconds, 0.5f);
    EXPECT_EQ(bursts[0].count, 20);
    EXPECT_FLOAT_EQ(bursts[1].timeSeconds, 1);
    EXPECT_EQ(bursts[1].count, ParticleBurst{}.count) << "a burst without count keeps the default";
}

// Follows one material through three levels: the loaded asset, the copy shared by a world, and the
// instance owned by one renderer. Changes may flow from the shared copy to a new instance, but
// never back to the asset.
TEST_F(ModuleTemplateTests, SharedMaterialsAreOneCopyPerWorldAndLeaveTheAssetAsAuthored) {
    GameObject& first = Make("Graphics");
    GameObject& second = Make("Graphics");
    // Held by shared pointer so that the old material outlives the restart below. Its address then
    // cannot be reused, which keeps the later inequality check meaningful.
    std::shared_ptr<Material> shared = Part<MeshRenderer>(first).sharedMaterials.at(0);
    EXPECT_EQ(Part<MeshRenderer>(second).sharedMaterials.at(0), shared);
    EXPECT_EQ(SharedMaterials::Get("Materials/Red"), shared);

    shared->color = Color::Black();  // shows on every renderer of this world
    // Asking for the renderer's own material makes the instance at this point, so the colour must
    // be changed first for the copy to pick it up.
    std::shared_ptr<Material> own = Part<MeshRenderer>(first).material();
    EXPECT_EQ(own->name, "Red (Instance)");
    ExpectColor(own->color, Color::Black(), "instance copies the changed shared material");
    ExpectColor(Resources::Load<Material>("Materials/Red")->color, {1, 0, 0, 1}, "the loaded asset");

    // Starts a new world. The objects made above belong to the old one, so the template is
    // instantiated again and only the shared pointer is used from before.
    RestartEngine();
    GameObject& later = Make("Graphics");
    std::shared_ptr<Material> fresh = Part<MeshRenderer>(later).sharedMaterials.at(0);
    EXPECT_NE(fresh, shared);
    ExpectColor(fresh->color, {1, 0, 0, 1}, "the next world starts from the asset");
}

// Drives the door through Closed, Opening and Ajar, checking that the controller works when it is
// reached only through the template's asset path.
TEST_F(ModuleTemplateTests, AnimatorControllerLoadedByPathDrivesTheTemplatesAnimator) {
    GameObject& door = Make("Animation");
    Animator& animator = Part<Animator>(door);
    // Compares pointers: the template and a direct load must yield the same controller object. A
    // null or wrong controller stops the test before any frame is stepped.
    ASSERT_EQ(animator.controller, Resources::Load<AnimatorController>("Animators/Door"));
    EXPECT_FLOAT_EQ(animator.speed, 2);
    // The start state is read after one frame has run, not straight after instantiation.
    StepFrames(1);
    EXPECT_EQ(animator.currentStateName(), "Closed");

    // The trigger is only a request; the state changes when the next frame is stepped.
    animator.SetTrigger("Open");
    StepFrames(1);
    EXPECT_EQ(animator.currentStateName(), "Opening");
    // the 0.5 s clip at speed 2 ends into Ajar a quarter second in, its event half way there
    EXPECT_TRUE(StepUntil(60, [&] { return animator.currentStateName() == "Ajar"; }));
    // Comparing the whole list checks the event's argument and its call count together: one call,
    // carrying 3.
    EXPECT_EQ(Part<DoorSounds>(door).slams, std::vector<int>{3});
    // A further second leaves time for a repeated event or a stray transition to show up.
    StepSeconds(1);
    EXPECT_EQ(animator.currentStateName(), "Ajar");
    EXPECT_EQ(Part<DoorSounds>(door).slams.size(), 1u);
}

// Checks the mode and the curve together. The middle key, volume 0.25 at distance 0.5, lies off a
// straight line from full volume to silence, so a curve replaced by a linear one would be noticed.
TEST_F(ModuleTemplateTests, AudioTemplateSetsRolloffModeAndCurve) {
    AudioSource& radio = Part<AudioSource>(Make("Audio"));
    EXPECT_EQ(radio.rolloffMode, RolloffMode::Custom);
    ASSERT_EQ(radio.customRolloffCurve.size(), 3u);
    EXPECT_FLOAT_EQ(radio.customRolloffCurve[1].distance01, 0.5f);
    EXPECT_FLOAT_EQ(radio.customRolloffCurve[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(radio.customRolloffCurve[2].distance01, 1);
    EXPECT_FLOAT_EQ(radio.customRolloffCurve[2].volume, 0);
}

TEST_F(ModuleTemplateTests, PhysicsTemplateSetsConstraintFlagsAndMeshLists) {
    GameObject& crate = Make("Physics");
    // Three flags given as names must be joined into one mask. The exact comparison also fails on
    // a flag that was not asked for.
    EXPECT_EQ(Part<Rigidbody>(crate).constraints, RigidbodyConstraints::FreezeRotationX |
                                                      RigidbodyConstraints::FreezeRotationZ |
                                                      RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(Part<Rigidbody>(crate, "Statue").constraints, RigidbodyConstraints::FreezeAll);
    MeshCollider& floor = Part<MeshCollider>(crate, "Floor");
    EXPECT_EQ(floor.vertices.size(), 4u);
    // Two triangles sharing the edge between vertices 0 and 2 cover the four-cornered floor. The
    // order matters, since it sets each triangle's winding.
    EXPECT_EQ(floor.triangles, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    StepFrames(2);  // the bodies build at the fixed step without complaint
}

TEST_F(ModuleTemplateTests, NavigationTemplateSetsShapesAndAvoidanceByName) {
    GameObject& level = Make("Navigation");
    EXPECT_EQ(Part<NavMeshSource>(level, "Ground").shape, NavMeshSourceShape::Quad);
    NavMeshSource& ramp = Part<NavMeshSource>(level, "Ramp");
    EXPECT_EQ(ramp.shape, NavMeshSourceShape::Mesh);
    // The same six indices as the floor collider's, but held as int and not uint32_t, so this list
    // goes through a decoder for a different element type.
    EXPECT_EQ(ramp.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(Part<NavMeshAgent>(level, "Walker").obstacleAvoidanceType, NavAvoidance::High);
}

// Reads back values from many widgets of one canvas. The enum checks are exact so that a name
// mapped to the wrong value shows up.
TEST_F(ModuleTemplateTests, UiTemplateSetsSpritesTintsPaddingOptionsAndEnumsByName) {
    GameObject& canvas = Make("Ui");
    EXPECT_EQ(Part<Canvas>(canvas).renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(Part<CanvasScaler>(canvas).screenMatchMode, CanvasScaler::ScreenMatchMode::Expand);

    Image& icon = Part<Image>(canvas, "Icon");
    EXPECT_EQ(icon.sprite.name, "Sprites/Button") << "the renderer loads the picture by this path";
    EXPECT_EQ(icon.sprite.asset, Resources::Load<Sprite>("Sprites/Button"));
    EXPECT_FLOAT_EQ(icon.sprite.width, 8);
    EXPECT_FLOAT_EQ(icon.sprite.height, 4);
    EXPECT_EQ(icon.type, Image::Type::Filled);
    EXPECT_EQ(icon.fillMethod, Image::FillMethod::Horizontal);
    // Native size comes from the sprite's 8 by 4, so this fails if the handle kept the path but
    // not the dimensions.
    icon.SetNativeSize();
    EXPECT_EQ(icon.nativeSize(), Vector2(8, 4));

    Button& play = Part<Button>(canvas, "Play");
    EXPECT_EQ(play.transition, Selectable::Transition::ColorTint);
    // Starts from a default block and changes only what the template sets, so the comparison
    // covers the untouched colours as well.
    ColorBlock expected;
    expected.normalColor = {1, 0, 0, 1};
    expected.pressedColor = {0, 1, 0, 1};
    expected.fadeDuration = 0.25f;
    EXPECT_EQ(play.colors, expected) << "colours not given keep their defaults";

    auto& row = Part<HorizontalLayoutGroup>(canvas, "Row");
    EXPECT_EQ(row.padding, (RectOffset{4, 0, 2, 0}));
    EXPECT_EQ(row.childAlignment, TextAnchor::MiddleCenter);
    auto& grid = Part<GridLayoutGroup>(canvas, "Grid");
    // Four different numbers, so that any two swapped sides would show.
    EXPECT_EQ(grid.padding, (RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(grid.startCorner, GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid.startAxis, GridLayoutGroup::Axis::Vertical);
    EXPECT_EQ(grid.constraint, GridLayoutGroup::Constraint::FixedColumnCount);

    const auto& options = Part<Dropdown>(canvas, "Choice").options;
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].text, "Easy");
    // An option without a picture must have an empty handle, not one that names a missing sprite.
    EXPECT_FALSE(options[0].image);
    EXPECT_EQ(options[1].text, "Hard");
    EXPECT_EQ(options[1].image.name, "Sprites/Button");

    InputField& name = Part<InputField>(canvas, "Name");
    EXPECT_EQ(name.contentType, InputField::ContentType::Name);
    EXPECT_EQ(name.lineType, InputField::LineType::MultiLineNewline);
    EXPECT_EQ(name.keyboardType, TouchScreenKeyboardType::EmailAddress);
    EXPECT_EQ(Part<Slider>(canvas, "Volume").direction, Slider::Direction::BottomToTop);
    EXPECT_EQ(Part<ScrollRect>(canvas, "List").movementType, ScrollRect::MovementType::Clamped);
    EXPECT_EQ(Part<ContentSizeFitter>(canvas, "List").verticalFit, ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_EQ(Part<Text>(canvas, "Caption").alignment, TextAnchor::LowerRight);
    // Steps one frame so the components also run with the values they were given.
    StepFrames(1);
}

}  // namespace
}  // namespace engine::testing
