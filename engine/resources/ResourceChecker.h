#pragma once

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
};

}  // namespace engine
