// A settings-like screen of 300 widgets: 30 rows (horizontal groups) of a label, eight
// buttons and a toggle, stacked by a vertical group inside a scaled canvas. The growth
// benchmarks build 30, 120 and 480 rows and time them in turn.
#include <benchmark/benchmark.h>

#include "bench/common/Growth.h"
#include "engine/graphics/Screen.h"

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
    RectTransform* lastRow = nullptr;
    explicit Screen(int rows = kRows) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* column = GameObject::Create("Column", &canvas->transform());
        RectTransform& cr = EnsureRectTransform(*column);
        cr.SetAnchors({0, 0}, {1, 1});
        cr.SetSizeDelta({0, 0});
        auto* v = column->AddComponent<VerticalLayoutGroup>();
        v->childControlWidth = v->childControlHeight = true;
        for (int r = 0; r < rows; ++r) {
            GameObject* row = GameObject::Create("Row", &column->transform());
            lastRow = &EnsureRectTransform(*row);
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

// Layout passes at 30, 120 and 480 rows (target: growth@480 <= 1.25, linear). The last row
// must have been given its share of the column's height.
void BM_LayoutPassGrowth(benchmark::State& state) {
    constexpr int kPasses = 20;
    bench::MeasureGrowth(
        state, {30, 120, 480},
        [](int rows) {
            Screen screen(rows);
            UiSystem::Get().LayoutAll();
            const double start = bench::Now();
            for (int i = 0; i < kPasses; ++i) UiSystem::Get().LayoutAll();
            const double elapsed = bench::Now() - start;
            const bool laidOut = screen.lastRow->rect().height > 0;
            return std::pair{elapsed, laidOut ? rows * kPasses : 0};
        },
        [](int rows) { return rows * kPasses; });
    state.SetLabel("target: growth@480 <= 1.25");
}
BENCHMARK(BM_LayoutPassGrowth)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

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

// Hit tests over the whole height at 30, 120 and 480 rows (target: growth@480 <= 1.25 per
// row of screen). Each row holds ten widgets side by side, so a point on a row hits one.
void BM_HitTestGrowth(benchmark::State& state) {
    constexpr int kPoints = 400;
    bench::MeasureGrowth(
        state, {30, 120, 480},
        [](int rows) {
            Screen screen(rows);
            EventSystem& events = EventSystem::current();
            const float height = float(engine::Screen::height());
            int hits = 0;
            const double start = bench::Now();
            for (int i = 0; i < kPoints; ++i) {
                // the centre of row i % rows, top to bottom
                const float y = (float(i % rows) + 0.5f) * height / float(rows);
                if (events.Raycast({300, y})) ++hits;
            }
            const double elapsed = bench::Now() - start;
            return std::pair{elapsed, hits == kPoints ? rows * kPoints : hits};
        },
        [](int rows) { return rows * kPoints; });
    state.SetLabel("target: growth@480 <= 1.25");
}
BENCHMARK(BM_HitTestGrowth)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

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
