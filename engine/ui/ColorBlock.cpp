/*
 * Decodes a data object into a ColorBlock, first checking it against the list of keys, then
 * reading the colours and the two bounded numbers. Everything goes into a local block that is
 * copied to the result only at the end, so a failure leaves the caller's value untouched.
 */
#include "engine/ui/ColorBlock.h"

#include "engine/core/FieldDecoders.h"

namespace engine {

bool DecodeValue(const DataValue& value, ColorBlock& out, std::string& error) {
    if (!ObjectWithKeys(value,
                        {"normalColor", "highlightedColor", "pressedColor", "selectedColor", "disabledColor",
                         "colorMultiplier", "fadeDuration"},
                        error))
        return false;
    ColorBlock block;  // members not given keep the defaults
    if (!ReadMember(value, "normalColor", block.normalColor, error) ||
        !ReadMember(value, "highlightedColor", block.highlightedColor, error) ||
        !ReadMember(value, "pressedColor", block.pressedColor, error) ||
        !ReadMember(value, "selectedColor", block.selectedColor, error) ||
        !ReadMember(value, "disabledColor", block.disabledColor, error))
        return false;
    // Has guards the bounded read, so an absent key skips the range check and keeps the default
    // multiplier of 1.
    if (value.Has("colorMultiplier") &&
        !NumberIn(value.Find("colorMultiplier"), 1, 5, "colorMultiplier", block.colorMultiplier, error))
        return false;
    if (value.Has("fadeDuration") &&
        !NumberIn(value.Find("fadeDuration"), 0, 3600, "fadeDuration", block.fadeDuration, error))
        return false;
    out = block;
    return true;
}

}  // namespace engine
