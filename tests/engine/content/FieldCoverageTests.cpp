// Every serialised field of every engine component must be settable from a template, so
// that a field added later without a decoder fails here rather than in someone's data.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/resources/FieldCodecs.h"
#include "tests/engine/content/ContentTestContext.h"

namespace engine::testing {
namespace {

// Keys a template uses for a component itself, so no field can be reached under them.
const std::set<std::string> kReservedKeys = {"type", "enabled"};

bool HasAliasFor(const TypeDesc& type, const std::string& fieldName) {
    for (const FieldDesc* f : type.AllFields()) {
        auto alias = f->meta.find("aliasOf");
        if (alias != f->meta.end() && alias->second == fieldName) return true;
    }
    return false;
}

// "Type.field: why" for each field of each registered class that `gap` reports.
template <class Gap>
std::vector<std::string> ListFields(Gap gap) {
    RegisterEveryEngineModule();
    std::vector<std::string> found;
    for (const TypeDesc* type : TypeRegistry::All()) {
        for (const FieldDesc* field : type->AllFields()) {
            if (const char* why = gap(*type, *field))
                found.push_back(type->name + "." + field->name + ": " + why);
        }
    }
    return found;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "\n  " + line;
    return out;
}

TEST(FieldCoverageTests, EveryDescribedFieldCanBeSetFromATemplate) {
    const auto gaps = ListFields([](const TypeDesc& type, const FieldDesc& field) -> const char* {
        if (kReservedKeys.count(field.name) && !HasAliasFor(type, field.name))
            return "its key names the component itself; add a field under another key (meta aliasOf)";
        if (field.assignRef || field.assignInteger || FieldCodecs::Has(field.type)) return nullptr;
        return "no decoder for its C++ type (FieldCodecs::Register in engine/content)";
    });
    EXPECT_TRUE(gaps.empty()) << "fields templates cannot set:" << Join(gaps);
}

TEST(FieldCoverageTests, EveryEnumFieldTakesItsNames) {
    const auto gaps = ListFields([](const TypeDesc&, const FieldDesc& field) -> const char* {
        return field.assignInteger && !FieldCodecs::Has(field.type)
                   ? "enum read only as a number (RegisterEnum)"
                   : nullptr;
    });
    EXPECT_TRUE(gaps.empty()) << "enum fields without names:" << Join(gaps);
}

TEST(FieldCoverageTests, EveryModuleRegistersItsComponents) {
    RegisterEveryEngineModule();
    // the coverage tests above would pass vacuously for a module that registered nothing
    for (const char* name : {"AudioSource", "MeshRenderer", "Rigidbody", "NavMeshAgent", "Animator", "Image",
                             "InGameAdSurface"}) {
        EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace engine::testing
