/*
 * Turns a DataValue into a set of frozen axes. DecodeValue handles lists and hands a lone value,
 * or each element of a list, to DecodeConstraintFlag, which accepts an integer or an exact,
 * case-sensitive name from kConstraintNames. List elements are joined with |, so neither their
 * order nor duplicates matter. On failure both functions return false with the reason in `error`.
 */
#include "engine/physics/RigidbodyConstraints.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/DataValue.h"

namespace engine {
namespace {

constexpr std::pair<const char*, RigidbodyConstraints> kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

// One flag name or a number (the bits) into `out`; other bits are refused.
bool DecodeConstraintFlag(const DataValue& value, RigidbodyConstraints& out, std::string& error) {
    constexpr auto kAll = static_cast<uint32_t>(RigidbodyConstraints::FreezeAll);
    if (value.IsInteger()) {
        // Masking out the bits of FreezeAll leaves those that name no constraint: 5 leaves nothing
        // and passes, while 64 leaves a bit standing and is refused.
        if (value.AsInt() < 0 || (static_cast<uint64_t>(value.AsInt()) & ~uint64_t{kAll}) != 0) {
            error = value.Dump() + " holds bits that are no constraint (0 to 63)";
            return false;
        }
        out = static_cast<RigidbodyConstraints>(value.AsInt());
        return true;
    }
    if (value.IsString()) {
        for (const auto& [name, flag] : kConstraintNames) {
            if (value.AsString() == name) {
                out = flag;
                return true;
            }
        }
        error = "'" + value.AsString() +
                "' is not a constraint (FreezePositionX ... FreezeRotationZ, FreezePosition, "
                "FreezeRotation, FreezeAll, None)";
        return false;
    }
    error = "expected a constraint name, a number or a list of names, got " + value.Dump();
    return false;
}

}  // namespace

bool DecodeValue(const DataValue& value, RigidbodyConstraints& out, std::string& error) {
    if (!value.IsArray()) return DecodeConstraintFlag(value, out, error);
    RigidbodyConstraints all = RigidbodyConstraints::None;
    for (size_t i = 0; i < value.Size(); ++i) {
        RigidbodyConstraints flag = RigidbodyConstraints::None;
        std::string flagError;
        // Elements go to the single-flag decoder, so a list nested in a list is refused. The index
        // in the message counts from 0.
        if (!DecodeConstraintFlag(value[i], flag, flagError)) {
            error = "element " + std::to_string(i) + ": " + flagError;
            return false;
        }
        all = all | flag;
    }
    // Written once the whole list has passed, so a bad element leaves the caller's value
    // untouched. An empty list yields None.
    out = all;
    return true;
}

}  // namespace engine
