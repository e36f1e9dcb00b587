/*
 * Converts remote buttons between bit values, names and template data. One table serves both
 * lookup directions, and the registered decoder builds on the name lookup, so a new button needs a
 * row there to be readable by name.
 */
#include "game/player/TypeRemoteButton.h"

#include <string>

#include "engine/resources/FieldCodecs.h"

namespace game {

namespace {

struct NamedButton {
    std::string_view name;
    TypeRemoteButton value;
};

// Each row holds None or a single bit, so a combined value such as Swap | Power = 6 matches no row
// and has no name.
constexpr NamedButton kNames[] = {
    {"None", TypeRemoteButton::None},   {"Swap", TypeRemoteButton::Swap},
    {"Power", TypeRemoteButton::Power}, {"Plus", TypeRemoteButton::Plus},
    {"Minus", TypeRemoteButton::Minus}, {"Sound", TypeRemoteButton::Sound},
    {"One", TypeRemoteButton::One},     {"Two", TypeRemoteButton::Two},
    {"Three", TypeRemoteButton::Three}, {"Four", TypeRemoteButton::Four},
    {"Five", TypeRemoteButton::Five},   {"Six", TypeRemoteButton::Six},
    {"Seven", TypeRemoteButton::Seven}, {"Eight", TypeRemoteButton::Eight},
    {"Nine", TypeRemoteButton::Nine},   {"Bonus", TypeRemoteButton::Bonus},
};

// Numbers are taken as they are, without a look at the table, so 6 yields Swap and Power together;
// names must match a row. On failure out is left untouched and error is filled in.
bool DecodeOne(const engine::JsonValue& value, TypeRemoteButton& out, std::string& error) {
    if (value.IsInteger()) {
        out = static_cast<TypeRemoteButton>(static_cast<int32_t>(value.AsInt()));
        return true;
    }
    if (value.IsString()) {
        if (auto parsed = ParseTypeRemoteButton(value.AsString())) {
            out = *parsed;
            return true;
        }
        error = "'" + value.AsString() + "' is not a remote button";
        return false;
    }
    error = "expected a remote button name or number, got " + value.KindName();
    return false;
}

}  // namespace

std::string_view TypeRemoteButtonName(TypeRemoteButton button) {
    for (const auto& n : kNames)
        if (n.value == button) return n.name;
    return {};
}

std::optional<TypeRemoteButton> ParseTypeRemoteButton(std::string_view name) {
    for (const auto& n : kNames)
        if (n.name == name) return n.value;
    return std::nullopt;
}

void RegisterTypeRemoteButtonCodec() {
    engine::FieldCodecs::Register<TypeRemoteButton>(
        [](const engine::JsonValue& value, TypeRemoteButton& out, std::string& error) {
            if (!value.IsArray()) return DecodeOne(value, out, error);
            // Collected in a local and assigned only after the last element, so a bad element
            // leaves out unchanged. ["Swap", 8] gives 2 | 8 = 10, and an empty array gives None.
            TypeRemoteButton set = TypeRemoteButton::None;
            for (size_t i = 0; i < value.Size(); ++i) {
                TypeRemoteButton one = TypeRemoteButton::None;
                if (!DecodeOne(value[i], one, error)) {
                    // The index counts from 0: ["Swap", "swap"] fails with "element 1: 'swap' is
                    // not a remote button".
                    error = "element " + std::to_string(i) + ": " + error;
                    return false;
                }
                set |= one;
            }
            out = set;
            return true;
        });
}

}  // namespace game
