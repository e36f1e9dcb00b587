// A settings-like screen of 300 widgets: 30 rows (horizontal groups) of a label, eight
// buttons and a toggle, stacked by a vertical group inside a scaled canvas.
#include <benchmark/benchmark.h>

#include "engine/input/GestureRegistry.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

constexpr int kRows = 30;

struct Screen {
    Engine engine;
    int clicks = 0;
    Screen() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* column = GameObject::Create("Column", &canvas->transform());
        RectTransform& cr = EnsureRectTransform(*column);
        cr.SetAnchors({0, 0}, {1, 1});
        cr.SetSizeDelta({0, 0});
        auto* v = column->AddComponent<VerticalLayoutGroup>();
        v->childControlWidth = v->childControlHeight = true;
        for (int r = 0; r < kRows; ++r) {
            GameObject* row = GameObject::Create("Row", &column->transform());
            EnsureRectTransform(*row);
            auto* h = row->AddComponent<HorizontalLayoutGroup>();
            h->spacing = 4;
            h->childControlWidth = h->childControlHeight = true;
            GameObject* label = GameObject::Create("Label", &row->transform());
            label->AddComponent<Text>()->text = "Row label";
            for (int b = 0; b < 8; ++b) {
                GameObject* button = GameObject::Create("Button", &row->transform());
                button->AddComponent<Image>();
                button->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
            }
            GameObject* toggle = GameObject::Create("Toggle", &row->transform());
            toggle->AddComponent<Image>();
            toggle->AddComponent<Toggle>();
        }
        engine.Step(1.0 / 60);
    }
};

void BM_LayoutPass(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) UiSystem::Get().LayoutAll();
    state.SetLabel("300 widgets");
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Screen screen;
    EventSystem& events = EventSystem::current();
    float y = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.Raycast({300, y}));
        y = y > 1300 ? 10 : y + 37;
    }
    state.SetLabel("300 widgets");
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

// One whole frame with a tap on a button and a pan gesture listening.
void BM_FrameWithTap(benchmark::State& state) {
    Screen screen;
    auto pan = std::make_shared<PanGesture>();
    GestureRegistration reg = GestureRegistry::Instance().AddGesture(pan);
    float y = 20;
    for (auto _ : state) {
        Input::InjectPointerDown(0, {300, y});
        Input::InjectPointerUp(0, {300, y});
        screen.engine.Step(1.0 / 60);
        y = y > 1300 ? 20 : y + 44;
    }
    benchmark::DoNotOptimize(screen.clicks);
    state.SetLabel("300 widgets, layout + events");
}
BENCHMARK(BM_FrameWithTap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
