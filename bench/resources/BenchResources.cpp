// Instantiating a loaded 200-object template (target: at most 2 ms per copy).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/common/Growth.h"
#include "engine/core/World.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"

namespace {

// Carries a number, a float, a colour and an object reference, so each copied object has several
// kinds of field to fill in.
class Part : public engine::Behaviour {
public:
    int hp = 0;
    float speed = 0;
    engine::Color tint;
    engine::Ref<engine::GameObject> root;
    // The names given here are the keys that TemplateText writes into its JSON, so a rename has to
    // be made in both places.
    static void Describe(engine::TypeInfo<Part>& type) {
        type.Name("BenchPart")
            .Field("hp", &Part::hp)
            .Field("speed", &Part::speed)
            .Field("tint", &Part::tint)
            .Field("root", &Part::root);
    }
};

// A root with `groups` groups of 9 children each (20 groups: 201 objects), every one with a
// Part whose reference names the copy's root.
std::string TemplateText(int groups = 20) {
    // Builds the JSON by hand: one root, then `groups` groups, each with nine leaves, which makes
    // 1 + 10 * groups objects. Two groups would give 21.
    std::ostringstream out;
    auto part = [](int i) {
        return engine::Str(R"({"type": "BenchPart", "hp": )", i,
                           R"(, "speed": 1.5, "tint": [1, 0, 0, 1], "root": {"ref": "."}})");
    };
    out << R"({"name": "Big", "components": [)" << part(0) << R"(], "children": [)";
    for (int g = 0; g < groups; ++g) {
        // The separator goes before every element but the first, because JSON allows no trailing
        // comma.
        out << (g ? "," : "") << R"({"name": "Group)" << g << R"(", "transform": {"position": [)" << g
            << R"(, 0, 0]}, "components": [)" << part(g) << R"(], "children": [)";
        for (int c = 0; c < 9; ++c)
            out << (c ? "," : "") << R"({"name": "Leaf)" << c << R"(", "transform": {"rotation": [0, )"
                << c * 10 << R"(, 0]}, "components": [)" << part(c) << "]}";
        out << "]}";
    }
    out << "]}";
    return out.str();
}

void BM_InstantiateTemplate200(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The template names its component "BenchPart", so the type is registered before that template
    // is loaded.
    engine::TypeRegistry::Register<Part>();
    // The process id in the folder name keeps two runs on one machine from overwriting or deleting
    // each other's files.
    fs::path root = fs::temp_directory_path() / ("tvr-bench-resources-" + std::to_string(::getpid()));
    fs::create_directories(root);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(root / "Big.json") << TemplateText();
    engine::Resources::SetRoot(root.string());
    auto prefab = engine::Resources::Load<engine::Prefab>("Big");
    engine::Engine engine;
    for (auto _ : state) {
        engine::GameObject* clone = engine::Instantiate(*prefab);
        benchmark::DoNotOptimize(clone);
        // Destruction stays out of the measured time, yet has to happen in each iteration or the
        // copies would pile up in the world.
        state.PauseTiming();
        engine::DestroyImmediate(clone);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 200);
    engine::Resources::ClearCache();
    fs::remove_all(root);
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

// Counts the object itself plus all its descendants, so a complete copy made from 20 groups gives
// 201.
int CountObjects(engine::Transform& t) {
    int count = 1;
    for (int i = 0; i < t.childCount(); ++i) count += CountObjects(*t.GetChild(i));
    return count;
}

// Copies of 201, 801 and 3,201 objects, timed in turn (target: growth@320 <= 1.25, linear).
// Every object must be made and every Part's reference must reach the copy's root.
void BM_InstantiateTemplateGrowth(benchmark::State& state) {
    namespace fs = std::filesystem;
    engine::TypeRegistry::Register<Part>();
    fs::path root = fs::temp_directory_path() / ("tvr-bench-resources-growth-" + std::to_string(::getpid()));
    fs::create_directories(root);
    for (int groups : {20, 80, 320})
        std::ofstream(root / ("Big" + std::to_string(groups) + ".json")) << TemplateText(groups);
    engine::Resources::SetRoot(root.string());
    engine::Engine engine;
    constexpr int kCopies = 4;
    bench::MeasureGrowth(
        state, {20, 80, 320},
        [&](int groups) {
            // Loading happens before the clock is read, so parsing the file is not part of the
            // elapsed time.
            auto prefab = engine::Resources::Load<engine::Prefab>("Big" + std::to_string(groups));
            double elapsed = 0;
            int made = 0;
            for (int i = 0; i < kCopies; ++i) {
                const double start = bench::Now();
                engine::GameObject* clone = engine::Instantiate(*prefab);
                elapsed += bench::Now() - start;
                // A failed copy adds nothing to `made`, which then falls short of the expected
                // total.
                if (!clone) continue;
                // One reference that misses the copy's root drops the whole copy from the count,
                // not just that Part.
                bool wired = true;
                for (Part* part : clone->GetComponentsInChildren<Part>())
                    wired = wired && part->root.get() == clone;
                if (wired) made += CountObjects(clone->transform());
                engine::DestroyImmediate(clone);
            }
            return std::pair{elapsed, made};
        },
        [](int groups) { return (1 + groups * 10) * kCopies; });
    state.SetLabel("target: growth@320 <= 1.25");
    engine::Resources::ClearCache();
    fs::remove_all(root);
}
BENCHMARK(BM_InstantiateTemplateGrowth)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
