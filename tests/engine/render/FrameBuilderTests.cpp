/*
 * Sets up small scenes and canvases, runs a frame and checks the draw lists built from them.
 * Frame() gives the single draws in order and Stats() gives the counts, both for the last frame
 * run, so a test that changes something steps again before looking. Canvas units are half a pixel
 * here, which is why expected pixel values are half the sizes passed to Panel and Widget.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class FrameBuilderTests : public RenderFixture {
protected:
    MeshRenderer* Cube(const char* name, Color color = Color::Red()) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
        auto* r = o->AddComponent<MeshRenderer>();
        // Every cube gets a material object of its own despite the common name, so colouring one
        // cube's shared material does not touch another's.
        auto m = std::make_shared<Material>("Shared");
        m->color = color;
        r->SetSharedMaterial(m);
        return r;
    }
};

TEST_F(FrameBuilderTests, SceneListsOnlyWhatIsVisible) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Cube("shown");
    // An inactive object and a disabled component are separate ways to hide a mesh, so each has
    // its own cube.
    Cube("inactive")->gameObject().SetActive(false);
    Cube("disabled")->SetEnabled(false);
    // A renderer without a mesh filter has no mesh to draw.
    GameObject::Create("no filter")->AddComponent<MeshRenderer>();
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // One point makes no segment, so this line is left out.
    GameObject::Create("one point")->AddComponent<LineRenderer>()->SetPositions({{0, 0, 0}});
    auto* sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    sparks->Emit(7);
    // Switched off before the first frame, so the system stays without particles and is not
    // listed.
    GameObject::Create("idle")->AddComponent<ParticleSystem>()->playOnAwake = false;
    StepFrames(1);

    EXPECT_EQ(Stats().meshes, 1);
    EXPECT_EQ(Stats().lines, 1);
    EXPECT_EQ(Frame().lines[0].points.size(), 3u);
    EXPECT_EQ(Stats().particleSystems, 1);
    // Compared with the system's live count, not with 7, because the system also runs for a frame
    // after the emit.
    EXPECT_EQ(Stats().particles, sparks->particleCount());
    EXPECT_EQ(Frame().cameras.size(), 1u);
    // One call per item: 1 + 1 + 1 = 3.
    EXPECT_EQ(Stats().drawCalls, Stats().meshes + Stats().lines + Stats().particleSystems);
}

TEST_F(FrameBuilderTests, MeshDrawsItsOwnMaterialCopyOnceItHasOne) {
    MeshRenderer* a = Cube("a", Color::Red());
    MeshRenderer* b = Cube("b", Color::Red());
    b->transform().SetPosition({2, 0, 0});
    // Asking for material() gives this renderer its own copy, and that copy is what gets drawn
    // from then on.
    b->material()->color = Color::Green();
    StepFrames(1);

    ASSERT_EQ(Frame().meshes.size(), 2u);
    EXPECT_EQ(Frame().meshes[0].color, Color::Red());
    EXPECT_EQ(Frame().meshes[1].color, Color::Green());
    EXPECT_EQ(a->sharedMaterial()->color, Color::Red());
    // The matrix is stored by columns, so model[3] is the translation and its first element is x.
    EXPECT_FLOAT_EQ(Frame().meshes[1].model[3][0], 2.f);  // placed by its transform
}

TEST_F(FrameBuilderTests, ImageCornersAreScreenPixelsFromTheBottomLeft) {
    Panel("panel", {400, 600}, {200, 100});
    StepFrames(1);

    ASSERT_EQ(Stats().uiImages, 1);
    const UiDraw& d = Frame().ui[0];
    EXPECT_EQ(d.corners[0], Vector2(150, 275));  // bottom-left: (400 - 100, 600 - 50) units / 2
    // (400 + 100, 600 + 50) units / 2.
    EXPECT_EQ(d.corners[2], Vector2(250, 325));  // top-right
}

TEST_F(FrameBuilderTests, HiddenGraphicsAreNotDrawn) {
    Panel("shown", {100, 100}, {50, 50});
    Panel("disabled", {100, 100}, {50, 50})->SetEnabled(false);
    Panel("clear", {100, 100}, {50, 50})->color = Color::Clear();
    RectTransform& faded = Widget("faded group", {500, 500}, {300, 300});
    // The group has no graphic of its own, so its alpha can only show through the child: 0 removes
    // the child's draw, and the 0.5 below halves its alpha.
    faded.gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    Panel("under faded", {0, 0}, {50, 50}, &faded.transform());
    RectTransform& half = Widget("half group", {500, 500}, {300, 300});
    half.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Panel("under half", {0, 0}, {50, 50}, &half.transform());
    Image* empty = Panel("fill 0", {100, 100}, {50, 50});
    // The amount counts only for the Filled type; at 0 no part of the image is left to draw.
    empty->type = Image::Type::Filled;
    empty->fillAmount = 0;
    StepFrames(1);

    // What remains is the plain panel and the child of the half-transparent group.
    ASSERT_EQ(Stats().uiImages, 2);
    EXPECT_FLOAT_EQ(Frame().ui[0].color.a, 1.f);
    EXPECT_FLOAT_EQ(Frame().ui[1].color.a, 0.5f);
}

TEST_F(FrameBuilderTests, MaskClipsItsChildrenAndMayHideItsOwnGraphic) {
    RectTransform& view = Widget("view", {400, 400}, {200, 200});
    view.gameObject().AddComponent<Image>();
    auto* mask = view.gameObject().AddComponent<Mask>();
    // Far larger than the mask, so the clip rectangle below can only have come from the mask.
    Panel("inside", {0, 0}, {1000, 1000}, &view.transform());
    Panel("outside", {900, 900}, {10, 10});
    StepFrames(1);

    ASSERT_EQ(Frame().ui.size(), 3u);
    EXPECT_FALSE(Frame().ui[0].clipped);  // the mask's own graphic
    ASSERT_TRUE(Frame().ui[1].clipped);
    const ScreenRect clip = Frame().ui[1].clip;
    // The mask spans 300 to 500 units, which is 150 to 250 pixels: origin 150, width 100.
    EXPECT_FLOAT_EQ(clip.x, 150);
    EXPECT_FLOAT_EQ(clip.y, 150);
    EXPECT_FLOAT_EQ(clip.width, 100);
    EXPECT_FALSE(Frame().ui[2].clipped);

    // Only the mask's own image goes; the child and the unrelated panel are still drawn.
    mask->showMaskGraphic = false;
    StepFrames(1);
    EXPECT_EQ(Stats().uiImages, 2);
}

TEST_F(FrameBuilderTests, ControlsDrawTheirStateThroughTheirGraphics) {
    Image* background = Panel("button", {300, 300}, {200, 100});
    auto* button = background->gameObject().AddComponent<Button>();
    // The button's state colour is applied to this graphic, so the draw of the panel shows it.
    button->targetGraphic = Ref<Graphic>(background);
    button->SetInteractable(false);
    Image* box = Panel("toggle", {600, 300}, {50, 50});
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    Image* check = Panel("check", {0, 0}, {40, 40}, &box->transform());
    toggle->graphic = Ref<Graphic>(check);
    toggle->SetIsOnWithoutNotify(false);
    StepFrames(1);

    ASSERT_EQ(Stats().uiImages, 2);  // the check mark is hidden while off
    // The disabled colour is there in full after one frame, with no fade still under way.
    EXPECT_EQ(Frame().ui[0].color, button->colors.disabledColor);

    toggle->SetIsOnWithoutNotify(true);
    StepFrames(1);
    EXPECT_EQ(Stats().uiImages, 3);
}

TEST_F(FrameBuilderTests, TextDropsRichTextTagsAndScalesToPixels) {
    auto* text = Widget("label", {300, 300}, {400, 100}).gameObject().AddComponent<Text>();
    // The last < opens no tag and has to survive the stripping.
    text->text = "<b>Bold</b> and <color=#ff0000>red</color> < 3";
    text->fontSize = 40;
    auto* plain = Widget("plain", {300, 500}, {400, 100}).gameObject().AddComponent<Text>();
    plain->text = "<b>kept</b>";
    // With rich text off, the tags are ordinary characters and are kept.
    plain->supportRichText = false;
    Widget("empty", {300, 700}, {400, 100}).gameObject().AddComponent<Text>();
    StepFrames(1);

    // The label without any text adds no draw.
    ASSERT_EQ(Stats().uiTexts, 2);
    EXPECT_EQ(Frame().ui[0].text, "Bold and red < 3");
    EXPECT_FLOAT_EQ(Frame().ui[0].fontPixels, 20.f);  // 40 units at half a pixel per unit
    EXPECT_EQ(Frame().ui[1].text, "<b>kept</b>");
}

TEST_F(FrameBuilderTests, CanvasesDrawBottomFirst) {
    GameObject* top = GameObject::Create("Top");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* onTop = GameObject::Create("over", &top->transform());
    EnsureRectTransform(*onTop);
    onTop->AddComponent<Image>()->color = Color::Blue();
    Panel("under", {100, 100}, {50, 50})->color = Color::Green();
    StepFrames(1);

    // The green panel was made last but is drawn first: the canvas sorting order decides, not the
    // order of creation. Later entries cover earlier ones.
    ASSERT_EQ(Frame().ui.size(), 2u);
    EXPECT_EQ(Frame().ui[0].color, Color::Green());
    EXPECT_EQ(Frame().ui[1].color, Color::Blue());
}

}  // namespace
}  // namespace engine::testing
