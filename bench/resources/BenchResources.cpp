// Instantiating a loaded 200-object template (target: at most 2 ms per copy).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"

namespace {

class Part : public engine::Behaviour {
public:
    int hp = 0;
    float speed = 0;
    engine::Color tint;
    engine::Ref<engine::GameObject> root;
    static void Describe(engine::TypeInfo<Part>& type) {
        type.Name("BenchPart")
            .Field("hp", &Part::hp)
            .Field("speed", &Part::speed)
            .Field("tint", &Part::tint)
            .Field("root", &Part::root);
    }
};

// A root with 20 groups of 9 children each (200 objects), every one with a Part.
std::string TemplateText() {
    std::ostringstream out;
    auto part = [](int i) {
        return engine::Str(R"({"type": "BenchPart", "hp": )", i,
                           R"(, "speed": 1.5, "tint": [1, 0, 0, 1], "root": {"ref": "."}})");
    };
    out << R"({"name": "Big", "components": [)" << part(0) << R"(], "children": [)";
    for (int g = 0; g < 20; ++g) {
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
    engine::TypeRegistry::Register<Part>();
    fs::path root = fs::temp_directory_path() / ("tvr-bench-resources-" + std::to_string(::getpid()));
    fs::create_directories(root);
    std::ofstream(root / "Big.json") << TemplateText();
    engine::Resources::SetRoot(root.string());
    auto prefab = engine::Resources::Load<engine::Prefab>("Big");
    engine::Engine engine;
    for (auto _ : state) {
        engine::GameObject* clone = engine::Instantiate(*prefab);
        benchmark::DoNotOptimize(clone);
        state.PauseTiming();
        engine::DestroyImmediate(clone);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 200);
    engine::Resources::ClearCache();
    fs::remove_all(root);
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
