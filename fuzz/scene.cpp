// A data scene file: compiled, then built in a fresh engine.
#include "engine/resources/TemplateData.h"
#include "engine/runtime/Engine.h"
#include "fuzz/FuzzSupport.h"

// Wraps the input in a resource file made in memory, whose publish callback does nothing. Only a
// scene that compiles is built, and its engine lives for this one input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    engine::ResourceFile file;
    file.path = "Scenes/Input";
    file.fileName = "Scenes/Input.json";
    file.stem = "Input";
    file.bytes = fuzz::Text(data, size);
    file.publish = [](std::shared_ptr<const void>) {};
    std::string error;
    if (auto scene = engine::detail::CompileScene(file, error)) {
        engine::Engine engine;
        scene->Build();
    }
    return 0;
}
