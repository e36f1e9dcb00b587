// Windowed frames of a busy screen: 200 robots built from primitives (six parts each) turning
// in front of the camera, under a full UI screen of 30 widgets. Reports frames per second
// (the target is 60 at 624 x 1344 on Mesa's software rasteriser). Skips without a display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/PlatformInput.h"
#include "engine/render/RenderService.h"
#include "engine/render_gl/GlRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace engine;

// Turns its object about Y every frame.
class Spin final : public Behaviour {
public:
    // Update divides this by a fixed 60 and never reads the clock, so it holds only while the
    // scene is stepped by 1/60 s, as BM_WindowedFrame does. The default 45 gives 0.75 degrees a
    // frame.
    float degreesPerSecond = 45;
    void Update() override { transform().Rotate({0, degreesPerSecond / 60.f, 0}); }
};

// Position and scale are local to the parent, so a part turns with the robot whose Spin rotates
// the parent transform. The material is set as a shared one: parts given the same pointer use one
// Material object.
void Part(Transform& parent, PrimitiveType shape, Vector3 position, Vector3 scale,
          const std::shared_ptr<Material>& m) {
    GameObject* o = GameObject::Create("Part", &parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>()->SetPrimitive(shape);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
}

void Robots(int count) {
    // Two materials serve the whole crowd. With 200 robots of six parts, that is 1,200 mesh
    // renderers drawing from these two.
    auto body = std::make_shared<Material>("Body");
    body->color = {0.7f, 0.72f, 0.78f, 1};
    auto trim = std::make_shared<Material>("Trim");
    trim->color = {0.9f, 0.45f, 0.1f, 1};
    trim->emissionColor = {0.1f, 0.05f, 0, 1};
    for (int i = 0; i < count; ++i) {
        GameObject* robot = GameObject::Create("Robot");
        // Fills a block ten wide and four high, then starts a new layer 3 units deeper every 40
        // robots. Robot 57 is column 7, row 5 % 4 = 1, layer 1, which puts it at (4.0, -0.8, 9).
        // 200 robots make five layers, from z = 6 to z = 18.
        robot->transform().SetPosition({static_cast<float>(i % 10) * 1.6f - 7.2f,
                                        static_cast<float>(i / 10 % 4) * 2.2f - 3.f,
                                        static_cast<float>(i / 40) * 3.f + 6.f});
        // Speeds run from 20 to 80 degrees per second in seven steps. As 7 does not divide 10, a
        // robot and the one above it in the same layer turn at different speeds.
        robot->AddComponent<Spin>()->degreesPerSecond = 20.f + static_cast<float>(i % 7) * 10.f;
        Transform& t = robot->transform();
        Part(t, PrimitiveType::Cube, {0, 0.5f, 0}, {0.6f, 0.7f, 0.4f}, body);
        Part(t, PrimitiveType::Sphere, {0, 1.1f, 0}, {0.4f, 0.4f, 0.4f}, trim);
        Part(t, PrimitiveType::Cylinder, {-0.18f, -0.2f, 0}, {0.15f, 0.35f, 0.15f}, body);
        Part(t, PrimitiveType::Cylinder, {0.18f, -0.2f, 0}, {0.15f, 0.35f, 0.15f}, body);
        Part(t, PrimitiveType::Cube, {-0.42f, 0.55f, 0}, {0.15f, 0.55f, 0.15f}, trim);
        Part(t, PrimitiveType::Cube, {0.42f, 0.55f, 0}, {0.15f, 0.55f, 0.15f}, trim);
    }
}

// Both anchors sit on one point, so the widget does not stretch with its parent and the size delta
// is its whole size. The result is returned so that callers can add a graphic to it or parent
// further widgets under it.
RectTransform& Widget(Transform& parent, Vector2 anchor, Vector2 size) {
    GameObject* o = GameObject::Create("Widget", &parent);
    RectTransform& rt = EnsureRectTransform(*o);
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    return rt;
}

// 30 widgets: a header with a title and two icons, a column of eight buttons with labels,
// three toggles with check marks, a slider (background, fill, handle) and a footer.
void UiScreen() {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    Transform& root = canvasObject->transform();
    auto image = [](RectTransform& rt, Color c) { rt.gameObject().AddComponent<Image>()->color = c; };
    auto text = [](RectTransform& rt, const char* s, int size) {
        auto* t = rt.gameObject().AddComponent<Text>();
        t->text = s;
        t->fontSize = size;
        t->alignment = TextAnchor::MiddleCenter;
    };
    image(Widget(root, {0.5f, 0.95f}, {1248, 260}), {0.1f, 0.1f, 0.15f, 0.9f});
    text(Widget(root, {0.5f, 0.95f}, {800, 120}), "Level 12", 72);
    image(Widget(root, {0.1f, 0.95f}, {120, 120}), {1, 0.8f, 0.2f, 1});
    image(Widget(root, {0.9f, 0.95f}, {120, 120}), {0.3f, 0.8f, 1, 1});
    for (int i = 0; i < 8; ++i) {
        // Button centres step down from 0.8 to 0.38 of the canvas height, which keeps the column
        // above the toggles at 0.25.
        RectTransform& button = Widget(root, {0.5f, 0.8f - 0.06f * static_cast<float>(i)}, {700, 130});
        image(button, {0.15f, 0.35f, 0.9f, 0.85f});
        text(Widget(button.transform(), {0.5f, 0.5f}, {600, 100}), "Upgrade power", 48);
    }
    for (int i = 0; i < 3; ++i) {
        RectTransform& box = Widget(root, {0.25f + 0.25f * static_cast<float>(i), 0.25f}, {100, 100});
        image(box, Color::White());
        auto* toggle = box.gameObject().AddComponent<Toggle>();
        RectTransform& check = Widget(box.transform(), {0.5f, 0.5f}, {70, 70});
        image(check, {0.1f, 0.7f, 0.2f, 1});
        // The check mark's Image has to exist before it can be linked here, hence the order: box,
        // toggle, check, link. The state is then set without raising a change notification.
        toggle->graphic = Ref<Graphic>(check.gameObject().GetComponent<Image>());
        toggle->SetIsOnWithoutNotify(true);
    }
    RectTransform& slider = Widget(root, {0.5f, 0.15f}, {900, 60});
    image(slider, {0.2f, 0.2f, 0.2f, 1});
    // The fill is centred at 0.3 x 900 = 270 and is 540 wide, so it covers the track from 0 to
    // 540. The handle's anchor at 0.6 x 900 = 540 puts it on the fill's right end; change these
    // numbers together.
    RectTransform& fill = Widget(slider.transform(), {0.3f, 0.5f}, {540, 60});
    image(fill, {1, 0.6f, 0.1f, 1});
    image(Widget(slider.transform(), {0.6f, 0.5f}, {80, 80}), Color::White());
    slider.gameObject().AddComponent<Slider>();
    image(Widget(root, {0.5f, 0.04f}, {1248, 200}), {0.1f, 0.1f, 0.15f, 0.9f});
}

void BM_WindowedFrame(benchmark::State& state) {
    // Without a display the window system would fall back to an offscreen driver and time
    // frames that show nothing; say so and leave the figure out.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("skipped: no display (set DISPLAY, e.g. under xvfb-run)");
        return;
    }
    Engine engine;
    GlWindowOptions options;
    options.vsync = false;  // measure the renderer, not the display's refresh
    std::string error;
    std::shared_ptr<GlRenderer> renderer = GlRenderer::Create(options, error);
    if (!renderer) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    // Uses the size the renderer reports, not one assumed here, and comes before any scene object
    // is created.
    PlatformInput::SetScreenSize(renderer->width(), renderer->height());
    RenderService::Get().SetRenderer(renderer);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // The camera is left unrotated at z = -8, so the robot layers lie 14 to 26 units in front of
    // it along z.
    cameraObject->transform().SetPosition({0, 1, -8});
    cameraObject->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    Robots(static_cast<int>(state.range(0)));
    UiScreen();
    for (int i = 0; i < 5; ++i) {  // first frames upload meshes and compile shaders
        engine.Step(1.0 / 60);
        renderer->window().SwapBuffers();
    }

    for (auto _ : state) {
        // Drains the window's event queue each frame and discards the events; the cast only
        // silences the unused-variable warning. This runs inside the timed loop, so its cost is
        // part of the frame, as is the buffer swap.
        for (const WindowEvent& e : renderer->window().PollEvents()) (void)e;
        engine.Step(1.0 / 60);
        renderer->window().SwapBuffers();
    }
    // A rate counter is divided by the elapsed time: 180 iterations in 3 s report 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // These are plain values read once after the loop, neither summed over the frames nor divided
    // by the iterations.
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["ui"] = renderer->stats().uiImages + renderer->stats().uiTexts;
    // The service is reached through a global accessor and outlasts this function, so the renderer
    // is detached before the local pointer and the engine are destroyed.
    RenderService::Get().SetRenderer(nullptr);
}
// The argument is the robot count. Wall-clock time is used because CPU time of the main thread
// would leave out waits in the swap and work done on other threads.
BENCHMARK(BM_WindowedFrame)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
