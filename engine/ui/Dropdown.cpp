/*
 * Keeps a selected index into a list of options, mirrors it on the caption, and builds the popup
 * list afresh each time it opens. A click toggles Show and Hide; Show creates the list under the
 * root canvas with a button per option, and an item's listener closes it and goes through SetValue
 * to refresh the caption and notify. _list refers to the open list and is the only record of the
 * expanded state.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/FieldDecoders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The "value" field is bound straight to _value, so data loaded this way passes through neither
// clamping nor notification; Start then brings the caption in line.
void Dropdown::Describe(TypeInfo<Dropdown>& type) {
    type.Name("Dropdown")
        .Base<Selectable>()
        .Field("captionText", &Dropdown::captionText)
        .Field("captionImage", &Dropdown::captionImage)
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::_value);
}

void Dropdown::Start() {
    RefreshShownValue();
}

// The list hangs under the root canvas, not under this object, so it would stay open if it were
// not closed here.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Set(int v, bool notify) {
    if (options.empty() || v == _value) return;
    _value = mathf::Clamp(v, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // _value can lie outside options, which are public and may be empty; the caption is then
    // blanked instead of indexing past the end.
    const OptionData* shown = _value >= 0 && _value < static_cast<int>(options.size())
                                  ? &options[static_cast<size_t>(_value)]
                                  : nullptr;
    if (Text* t = captionText.get()) t->text = shown ? shown->text : "";
    if (Image* i = captionImage.get()) {
        i->sprite = shown ? shown->image : SpriteHandle{};
        i->SetEnabled(static_cast<bool>(i->sprite));
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || options.empty()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    if (!canvas) return;
    RectTransform& canvasRect = EnsureRectTransform(canvas->gameObject());
    RectTransform& self = EnsureRectTransform(gameObject());
    // The dropdown's own rect in canvas space: items stack down from its lower edge.
    auto corners = self.GetWorldCorners();
    // Corners 0 and 2 are opposite, lower left and upper right, so their difference in canvas
    // units gives the size of each item.
    Vector3 lowerLeft = canvasRect.transform().InverseTransformPoint(corners[0]);
    Vector3 upperRight = canvasRect.transform().InverseTransformPoint(corners[2]);
    float itemWidth = upperRight.x - lowerLeft.x;
    float itemHeight = upperRight.y - lowerLeft.y;
    Ref<Dropdown> owner(this);

    GameObject* list = Instantiate(
        "Dropdown List",
        [&](GameObject& root) {
            RectTransform& rootRect = EnsureRectTransform(root);
            rootRect.SetAnchors({0, 0}, {1, 1});
            rootRect.SetSizeDelta({0, 0});
            auto* blocker = root.AddComponent<Image>();
            // The clear colour hides the blocker but does not stop hits, since the raycast looks
            // at raycastTarget and enabled, not at colour.
            blocker->color = Color::Clear();
            auto* close = root.AddComponent<Button>();
            close->transition = Selectable::Transition::None;
            close->onClick.AddListener([owner] {
                if (owner) owner->Hide();
            });
            Rect cr = canvasRect.rect();
            for (size_t i = 0; i < options.size(); ++i) {
                GameObject* item =
                    GameObject::Create(Str("Item ", i, ": ", options[i].text), &root.transform());
                RectTransform& ir = EnsureRectTransform(*item);
                ir.SetAnchors({0, 0}, {0, 0});
                ir.SetPivot({0, 1});
                ir.SetSizeDelta({itemWidth, itemHeight});
                // Anchored positions count from the canvas's lower left corner, hence the
                // subtraction of cr. With lowerLeft (-100, 50), cr at (-540, -960) and height 60,
                // item 0 has its top left at (440, 1010) and item 1 at (440, 950).
                ir.SetAnchoredPosition(
                    {lowerLeft.x - cr.x, lowerLeft.y - cr.y - itemHeight * static_cast<float>(i)});
                item->AddComponent<Image>();
                auto* button = item->AddComponent<Button>();
                int index = static_cast<int>(i);
                button->onClick.AddListener([owner, index] {
                    if (!owner) return;
                    // Closing first means that listeners of onValueChanged already see IsExpanded
                    // as false.
                    owner->Hide();
                    owner->SetValue(index);
                });
                GameObject* label = GameObject::Create("Item Label", &item->transform());
                RectTransform& lr = EnsureRectTransform(*label);
                lr.SetAnchors({0, 0}, {1, 1});
                lr.SetSizeDelta({0, 0});
                auto* text = label->AddComponent<Text>();
                text->text = options[i].text;
                text->raycastTarget = false;
                if (Text* caption = captionText.get()) {
                    text->fontSize = caption->fontSize;
                    text->alignment = caption->alignment;
                }
            }
        },
        &canvas->transform());
    _list = list;
}

void Dropdown::Hide() {
    if (GameObject* list = _list.get()) Destroy(list);
    // The reference is dropped at once, so IsExpanded turns false whenever the object itself goes.
    _list.reset();
}

bool DecodeValue(const DataValue& value, Dropdown::OptionData& out, std::string& error) {
    if (value.IsString()) {
        out = Dropdown::OptionData{value.AsString(), {}};
        return true;
    }
    if (!ObjectWithKeys(value, {"text", "image"}, error)) {
        error = "expected \"Text\" or {\"text\": ..., \"image\": ...}: " + error;
        return false;
    }
    // Filled separately so that a failed read leaves the caller's option unchanged.
    Dropdown::OptionData option;
    if (!ReadMember(value, "text", option.text, error) || !ReadMember(value, "image", option.image, error))
        return false;
    out = std::move(option);
    return true;
}

}  // namespace engine
