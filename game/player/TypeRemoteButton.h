#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The remote's buttons as bits of one integer, so that a set of buttons is one value.
// 1 and 512 are unused. Each name is also the avatar's animation trigger for that button.
enum class TypeRemoteButton : int {
    None = 0,
    Swap = 2,
    Power = 4,
    Plus = 8,
    Minus = 16,
    Sound = 32,
    One = 64,
    Two = 128,
    Three = 256,
    Four = 1024,
    Five = 2048,
    Six = 4096,
    Seven = 8192,
    Eight = 16384,
    Nine = 32768,
    Bonus = 65536,
};

constexpr TypeRemoteButton operator|(TypeRemoteButton a, TypeRemoteButton b) {
    return static_cast<TypeRemoteButton>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr TypeRemoteButton operator&(TypeRemoteButton a, TypeRemoteButton b) {
    return static_cast<TypeRemoteButton>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr TypeRemoteButton& operator|=(TypeRemoteButton& a, TypeRemoteButton b) {
    return a = a | b;
}

// Whether every bit of `button` is in `set` ((button AND set) == button; None is in every set).
constexpr bool ContainsButton(TypeRemoteButton set, TypeRemoteButton button) {
    return (button & set) == button;
}

// Every single button in value order (None excluded).
inline constexpr TypeRemoteButton kAllRemoteButtons[] = {
    TypeRemoteButton::Swap,  TypeRemoteButton::Power, TypeRemoteButton::Plus,  TypeRemoteButton::Minus,
    TypeRemoteButton::Sound, TypeRemoteButton::One,   TypeRemoteButton::Two,   TypeRemoteButton::Three,
    TypeRemoteButton::Four,  TypeRemoteButton::Five,  TypeRemoteButton::Six,   TypeRemoteButton::Seven,
    TypeRemoteButton::Eight, TypeRemoteButton::Nine,  TypeRemoteButton::Bonus,
};

// The enumeration name of a single value ("None", "Swap", ... "Bonus"); "" for a value that
// is no single button (a set of several, or an unused bit).
std::string_view TypeRemoteButtonName(TypeRemoteButton button);
// The value named `name` (exact, case-sensitive); empty for an unknown name.
std::optional<TypeRemoteButton> ParseTypeRemoteButton(std::string_view name);

// Registers the field decoder: a whole number, a name ("Swap") or an array of names and
// numbers OR-ed together (["Swap", "Power"]).
void RegisterTypeRemoteButtonCodec();

}  // namespace game
