#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A choice among options. A tap opens a list ("Dropdown List", the last child of the
// root canvas, with one button "Item <i>: <text>" per option over a full-screen blocker);
// tapping an item selects it, tapping the blocker closes the list. onValueChanged fires
// only when the value really changes.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpriteHandle image;
        friend bool operator==(const OptionData&, const OptionData&) = default;
    };
    static void Describe(TypeInfo<Dropdown>& type);

    Ref<Text> captionText;
    Ref<Image> captionImage;
    std::vector<OptionData> options;
    Event<int> onValueChanged;

    int value() const { return _value; }
    // Clamped to the options; nothing when there are no options.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    // Removes every option; the value becomes 0 (without notification).
    void ClearOptions();
    // Shows the selected option on the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }

    void OnPointerClick(PointerEventData& eventData) override;
    void Start() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);

    int _value = 0;
    Ref<GameObject> _list;
};

// "Text" or {"text": "Text", "image": {"asset": "Sprites/X"}}.
bool DecodeValue(const DataValue& value, Dropdown::OptionData& out, std::string& error);

}  // namespace engine
