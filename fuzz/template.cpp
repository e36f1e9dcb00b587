// A template file: compiled, then instantiated in a fresh engine.
#include "engine/resources/TemplateData.h"
#include "engine/runtime/Engine.h"
#include "fuzz/FuzzSupport.h"

// Wraps the input in a resource file made in memory, whose publish callback does nothing. Only a
// template that compiles is instantiated, while an engine made for this one input is alive.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    engine::ResourceFile file;
    file.path = "Fuzz/Input";
    file.fileName = "Fuzz/Input.json";
    file.stem = "Input";
    file.bytes = fuzz::Text(data, size);
    file.publish = [](std::shared_ptr<const void>) {};
    std::string error;
    if (auto prefab = engine::detail::CompilePrefab(file, error)) {
        engine::Engine engine;
        engine::Instantiate(*prefab);
    }
    return 0;
}
