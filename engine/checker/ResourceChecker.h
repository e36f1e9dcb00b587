#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ResourceCheckReport {
    // One line per problem: the file, the object path and the field where known.
    std::vector<std::string> problems;
    int filesChecked = 0;
    int templatesInstantiated = 0;
    int scenesBuilt = 0;
};

// Loads every resource file below a root (templates, scenes, data assets, text, PNG, WAV),
// instantiates every template and builds every scene headless, each in a fresh engine, and
// reports every error line logged meanwhile. Component and data types must be registered
// first. The resources root is restored afterwards.
class ResourceChecker {
public:
    static ResourceCheckReport Run(const std::string& root);

    // Teaches the checker a JSON asset kind that other modules load: a file whose top-level
    // object has "kind": `kind` is handed to `load` by resource path (failures go to the log).
    // Call at start-up, next to the kind's Resources::RegisterKind.
    static void AddJsonKind(std::string kind, std::function<void(const std::string& path)> load);
    // Tells the checker that the game itself loads the file at `path` (no extension) as a
    // template and instantiates it: the file is checked as one whatever its content looks
    // like, so that what the game would refuse (an array, a data asset) is a problem here too.
    static void ExpectTemplate(std::string path);
};

}  // namespace engine
