/*
 * Lets field values of type PowerUnlock be read from a JSON object, with each member decoded by
 * the codec of its own type.
 */
#include "game/progression/PowerUnlock.h"

#include <string>

#include "engine/resources/FieldCodecs.h"
#include "engine/resources/Json.h"

namespace game {

namespace {

template <class T>
bool DecodeMember(const engine::JsonValue& object, const char* key, T& out, std::string& error) {
    engine::JsonValue value = object.Find(key);
    // An absent key is no error: the member keeps the value it had.
    if (value.IsMissing()) return true;
    std::string why;
    engine::FieldSetter set = engine::FieldCodecs::Decode(typeid(T), value, why);
    if (!set) {
        error = std::string("'") + key + "': " + why;
        return false;
    }
    set(&out);
    return true;
}

}  // namespace

void RegisterPowerUnlockCodec() {
    engine::FieldCodecs::Register<PowerUnlock>([](const engine::JsonValue& value, PowerUnlock& out,
                                                  std::string& error) {
        if (!value.IsObject()) {
            error =
                "expected an object {\"unlockButton\", \"sprite\", \"spriteAb\"}, got " + value.KindName();
            return false;
        }
        bool ok = true;
        value.ForEachMember([&](const std::string& key, engine::JsonValue) {
            // Testing ok first keeps the error of the first unknown key. A misspelt key such as
            // "Sprite" is refused here, where DecodeMember alone would treat "sprite" as absent
            // and accept the entry.
            if (ok && key != "unlockButton" && key != "sprite" && key != "spriteAb") {
                error = "unknown key '" + key + "'";
                ok = false;
            }
        });
        // Decoding stops at the first failure, so error keeps that member's message; members
        // decoded before it stay written in out.
        return ok && DecodeMember(value, "unlockButton", out.unlockButton, error) &&
               DecodeMember(value, "sprite", out.sprite, error) &&
               DecodeMember(value, "spriteAb", out.spriteAb, error);
    });
}

}  // namespace game
