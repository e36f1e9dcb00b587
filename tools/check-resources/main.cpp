// check-resources: loads every resource below a folder, instantiates every template and
// builds every scene headless, and exits 1 with one line per problem (unknown type or
// field, bad value or reference, missing asset, malformed or refused file).
#include <cstdio>
#include <cstring>
#include <string>

#include "app/TypeRegistrations.h"
#include "engine/checker/ResourceChecker.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Resources.h"

namespace {

const char kUsage[] =
    "usage: check-resources [--root DIR] [--describe TYPE]\n"
    "  Checks every resource below DIR (default: the resources root). Exit 0: clean;\n"
    "  1: problems found (one line each); 2: bad arguments.\n"
    "  --describe TYPE: prints TYPE's serialised fields with their editor metadata\n"
    "  (showIf, readOnly, header, ...) instead of checking; exit 1 for an unknown type.\n";

// One line per field, bases first: "field NAME [key=value ...]".
int Describe(const std::string& typeName) {
    const engine::TypeDesc* type = engine::TypeRegistry::Find(typeName);
    if (!type) {
        std::fprintf(stderr, "check-resources: no type named '%s'\n", typeName.c_str());
        return 1;
    }
    std::printf("type %s (wake order %d)\n", type->name.c_str(), type->wakeOrder);
    for (const engine::FieldDesc* field : type->AllFields()) {
        std::printf("field %s", field->name.c_str());
        for (const auto& [key, value] : field->meta) std::printf(" %s=%s", key.c_str(), value.c_str());
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = engine::Resources::root();
    std::string describe;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            root = argv[++i];
        } else if (std::strcmp(argv[i], "--describe") == 0 && i + 1 < argc) {
            describe = argv[++i];
        } else {
            std::fprintf(stderr, "check-resources: unexpected argument '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    // only problems matter here; the modules' info and warning lines would bury them
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
    if (!describe.empty()) return Describe(describe);

    // every error line of the check becomes a problem line below, so the log's own copy on
    // stderr would print each problem twice
    engine::Log::SetStderrEnabled(false);
    engine::ResourceCheckReport report = engine::ResourceChecker::Run(root);
    engine::Log::SetStderrEnabled(true);
    for (const std::string& problem : report.problems)
        std::printf("check-resources: problem: %s\n", problem.c_str());
    std::printf("check-resources: %s: %d files, %d templates instantiated, %d scenes built, %zu problem%s\n",
                root.c_str(), report.filesChecked, report.templatesInstantiated, report.scenesBuilt,
                report.problems.size(), report.problems.size() == 1 ? "" : "s");
    return report.problems.empty() ? 0 : 1;
}
