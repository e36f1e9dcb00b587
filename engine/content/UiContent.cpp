// UI: sprites for images, selectable colour tints, layout padding, dropdown options and
// every UI enum by name.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentRegistrations.h"
#include "engine/content/UndescribedFields.h"
#include "engine/core/FieldDecoders.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteHandle.h"
#include "engine/ui/TextAnchor.h"

namespace engine::content {
namespace {

// {"asset": "Sprites/X"}: the handle is named by the resource path (what the renderer loads
// the picture by) and carries the loaded sprite and its pixel size.
bool DecodeSpriteHandle(const DataValue& value, SpriteHandle& out, std::string& error) {
    if (value.IsNull()) {
        out = SpriteHandle();
        return true;
    }
    DataValue path = value.Find("asset");
    if (!path.IsString() || value.Size() != 1) {
        error = "expected {\"asset\": \"Sprites/Name\"} or null, got " + value.Dump();
        return false;
    }
    std::string loadError;
    std::shared_ptr<const Sprite> sprite = Resources::TryLoad<Sprite>(path.AsString(), loadError);
    if (!sprite) {
        error = FieldCodecs::DescribeMissingAsset(path.AsString(), loadError);
        return false;
    }
    out = SpriteHandle(path.AsString(), sprite->width(), sprite->height(), sprite);
    out.pixelsPerUnit = sprite->pixelsPerUnit();
    return true;
}

bool DecodeColorBlock(const DataValue& value, ColorBlock& out, std::string& error) {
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
    if (value.Has("colorMultiplier") &&
        !NumberIn(value.Find("colorMultiplier"), 1, 5, "colorMultiplier", block.colorMultiplier, error))
        return false;
    if (value.Has("fadeDuration") &&
        !NumberIn(value.Find("fadeDuration"), 0, 3600, "fadeDuration", block.fadeDuration, error))
        return false;
    out = block;
    return true;
}

// {"left", "right", "top", "bottom"} (absent: 0) or [left, right, top, bottom].
bool DecodeRectOffset(const DataValue& value, RectOffset& out, std::string& error) {
    RectOffset offset;
    if (value.IsArray()) {
        if (value.Size() != 4) {
            error = "expected [left, right, top, bottom], got " + value.Dump();
            return false;
        }
        int* sides[] = {&offset.left, &offset.right, &offset.top, &offset.bottom};
        for (size_t i = 0; i < 4; ++i) {
            if (!DecodeAs(value[i], *sides[i], error)) {
                error = Str("element ", i, ": ", error);
                return false;
            }
        }
    } else {
        if (!ObjectWithKeys(value, {"left", "right", "top", "bottom"}, error)) return false;
        if (!ReadMember(value, "left", offset.left, error) ||
            !ReadMember(value, "right", offset.right, error) ||
            !ReadMember(value, "top", offset.top, error) ||
            !ReadMember(value, "bottom", offset.bottom, error))
            return false;
    }
    out = offset;
    return true;
}

bool DecodeOption(const DataValue& value, Dropdown::OptionData& out, std::string& error) {
    if (value.IsString()) {
        out = Dropdown::OptionData{value.AsString(), {}};
        return true;
    }
    if (!ObjectWithKeys(value, {"text", "image"}, error)) {
        error = "expected \"Text\" or {\"text\": ..., \"image\": ...}: " + error;
        return false;
    }
    Dropdown::OptionData option;
    if (!ReadMember(value, "text", option.text, error) || !ReadMember(value, "image", option.image, error))
        return false;
    out = std::move(option);
    return true;
}

void RegisterUiEnums() {
    FieldCodecs::RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                           {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                           {"WorldSpace", RenderMode::WorldSpace}});
    using Scaler = CanvasScaler;
    FieldCodecs::RegisterEnum<Scaler::ScaleMode>(
        {{"ConstantPixelSize", Scaler::ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", Scaler::ScaleMode::ScaleWithScreenSize},
         {"ConstantPhysicalSize", Scaler::ScaleMode::ConstantPhysicalSize}});
    FieldCodecs::RegisterEnum<Scaler::ScreenMatchMode>(
        {{"MatchWidthOrHeight", Scaler::ScreenMatchMode::MatchWidthOrHeight},
         {"Expand", Scaler::ScreenMatchMode::Expand},
         {"Shrink", Scaler::ScreenMatchMode::Shrink}});
    FieldCodecs::RegisterEnum<Image::Type>({{"Simple", Image::Type::Simple},
                                            {"Sliced", Image::Type::Sliced},
                                            {"Tiled", Image::Type::Tiled},
                                            {"Filled", Image::Type::Filled}});
    FieldCodecs::RegisterEnum<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                                  {"Vertical", Image::FillMethod::Vertical},
                                                  {"Radial90", Image::FillMethod::Radial90},
                                                  {"Radial180", Image::FillMethod::Radial180},
                                                  {"Radial360", Image::FillMethod::Radial360}});
    FieldCodecs::RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                           {"UpperCenter", TextAnchor::UpperCenter},
                                           {"UpperRight", TextAnchor::UpperRight},
                                           {"MiddleLeft", TextAnchor::MiddleLeft},
                                           {"MiddleCenter", TextAnchor::MiddleCenter},
                                           {"MiddleRight", TextAnchor::MiddleRight},
                                           {"LowerLeft", TextAnchor::LowerLeft},
                                           {"LowerCenter", TextAnchor::LowerCenter},
                                           {"LowerRight", TextAnchor::LowerRight}});
    FieldCodecs::RegisterEnum<Selectable::Transition>({{"None", Selectable::Transition::None},
                                                       {"ColorTint", Selectable::Transition::ColorTint},
                                                       {"SpriteSwap", Selectable::Transition::SpriteSwap},
                                                       {"Animation", Selectable::Transition::Animation}});
    FieldCodecs::RegisterEnum<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                                  {"RightToLeft", Slider::Direction::RightToLeft},
                                                  {"BottomToTop", Slider::Direction::BottomToTop},
                                                  {"TopToBottom", Slider::Direction::TopToBottom}});
    FieldCodecs::RegisterEnum<ScrollRect::MovementType>(
        {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
         {"Elastic", ScrollRect::MovementType::Elastic},
         {"Clamped", ScrollRect::MovementType::Clamped}});
    FieldCodecs::RegisterEnum<ContentSizeFitter::FitMode>(
        {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
         {"MinSize", ContentSizeFitter::FitMode::MinSize},
         {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
    using Grid = GridLayoutGroup;
    FieldCodecs::RegisterEnum<Grid::Corner>({{"UpperLeft", Grid::Corner::UpperLeft},
                                             {"UpperRight", Grid::Corner::UpperRight},
                                             {"LowerLeft", Grid::Corner::LowerLeft},
                                             {"LowerRight", Grid::Corner::LowerRight}});
    FieldCodecs::RegisterEnum<Grid::Axis>(
        {{"Horizontal", Grid::Axis::Horizontal}, {"Vertical", Grid::Axis::Vertical}});
    FieldCodecs::RegisterEnum<Grid::Constraint>({{"Flexible", Grid::Constraint::Flexible},
                                                 {"FixedColumnCount", Grid::Constraint::FixedColumnCount},
                                                 {"FixedRowCount", Grid::Constraint::FixedRowCount}});
    using Field = InputField;
    FieldCodecs::RegisterEnum<Field::ContentType>({{"Standard", Field::ContentType::Standard},
                                                   {"Autocorrected", Field::ContentType::Autocorrected},
                                                   {"IntegerNumber", Field::ContentType::IntegerNumber},
                                                   {"DecimalNumber", Field::ContentType::DecimalNumber},
                                                   {"Alphanumeric", Field::ContentType::Alphanumeric},
                                                   {"Name", Field::ContentType::Name},
                                                   {"EmailAddress", Field::ContentType::EmailAddress},
                                                   {"Password", Field::ContentType::Password},
                                                   {"Pin", Field::ContentType::Pin},
                                                   {"Custom", Field::ContentType::Custom}});
    FieldCodecs::RegisterEnum<Field::LineType>({{"SingleLine", Field::LineType::SingleLine},
                                                {"MultiLineSubmit", Field::LineType::MultiLineSubmit},
                                                {"MultiLineNewline", Field::LineType::MultiLineNewline}});
    using Keyboard = TouchScreenKeyboardType;
    FieldCodecs::RegisterEnum<Keyboard>({{"Default", Keyboard::Default},
                                         {"ASCIICapable", Keyboard::ASCIICapable},
                                         {"NumbersAndPunctuation", Keyboard::NumbersAndPunctuation},
                                         {"URL", Keyboard::URL},
                                         {"NumberPad", Keyboard::NumberPad},
                                         {"PhonePad", Keyboard::PhonePad},
                                         {"NamePhonePad", Keyboard::NamePhonePad},
                                         {"EmailAddress", Keyboard::EmailAddress},
                                         {"Social", Keyboard::Social},
                                         {"Search", Keyboard::Search},
                                         {"DecimalPad", Keyboard::DecimalPad}});
}

}  // namespace

void RegisterUiContent() {
    FieldCodecs::Register<SpriteHandle>(DecodeSpriteHandle);
    FieldCodecs::Register<ColorBlock>(DecodeColorBlock);
    FieldCodecs::Register<RectOffset>(DecodeRectOffset);
    FieldCodecs::Register<Dropdown::OptionData>(DecodeOption);
    RegisterUiEnums();
    // Image describes its "type", but that key names the component in a template
    AddUndescribedField("imageType", &Image::type, {{kAliasOf, "type"}});
}

}  // namespace engine::content
