/*
 * Moves a lever knob between gear buttons and reports the chosen gear. Awake looks up the children
 * the other methods work on; a reference that stayed empty is skipped. Button clicks and
 * SetLeverPosition both end in OnClick, which replaces the sequence held in _move and raises
 * onChange at once, without waiting for the knob to arrive.
 */
#include "game/widgets/UiGear.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/animation/Sequence.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/utils/QvGameObjectExtensions.h"

namespace game {
namespace {

// The gear a button stands for; nothing for a name that is not a whole number.
std::optional<int> GearOf(const engine::GameObject& button) {
    const std::string& name = button.name;
    int gear = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), gear);
    // The end check rejects "3a", where parsing stops early; a number too large for int fails
    // through the error code.
    if (error != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
    return gear;
}

}  // namespace

void UiGear::Awake() {
    QVBehaviour::Awake();
    using X = QvGameObjectExtensions;
    engine::GameObject& self = gameObject();
    if (engine::GameObject* positions = X::GetChildGameObjectByName(self, "GPositions", true))
        _gPositions = &positions->transform();
    if (engine::GameObject* knob = X::GetChildGameObjectByName(self, "ILever", true))
        _iLever = knob->GetComponent<engine::Image>();
    if (engine::GameObject* panel = X::GetChildGameObjectByName(self, "IKmh", true)) {
        _iKms = panel->GetComponent<engine::Image>();
        panel->SetActive(false);
        if (engine::GameObject* text = X::GetChildGameObjectByName(*panel, "TKmh", true))
            _tKms = text->GetComponent<engine::Text>();
    }
    // The search covers the whole widget depth first, so the first object named "0" is taken as
    // neutral.
    if (engine::GameObject* neutral = X::GetChildGameObjectByNameRec(self, "0", true))
        _b0 = neutral->GetComponent<engine::Button>();
    // Only buttons active at this moment get a listener; the speed panel is already hidden, so a
    // button inside it gets none.
    for (engine::Button* button : GetComponentsInChildren<engine::Button>(false)) {
        engine::Ref<engine::Button> target(button);
        button->onClick.AddListener(
            [this, target] {
                if (engine::Button* b = target.get()) OnClick(*b);
            },
            this);
    }
}

void UiGear::SetLeverPosition(int i) {
    if (i < 1 || i > 6 || !_gPositions) return;
    const auto buttons = _gPositions->gameObject().GetComponentsInChildren<engine::Button>(false);
    // `i` counts buttons in query order, whatever their names, while the event carries the number
    // in the name. Entry 0 cannot be chosen here.
    if (static_cast<size_t>(i) >= buttons.size()) return;
    OnClick(*buttons[static_cast<size_t>(i)]);
}

void UiGear::Reset() {
    // The move is stopped first, or it would pull the knob away from neutral again.
    if (_move) _move->Kill();
    _move = nullptr;
    engine::Image* knob = _iLever.get();
    engine::Button* neutral = _b0.get();
    if (knob && neutral) knob->transform().SetPosition(neutral->transform().position());
}

void UiGear::SetKmh(int kmh) {
    if (engine::Image* panel = _iKms.get()) panel->gameObject().SetActive(true);
    if (engine::Text* text = _tKms.get()) text->text = std::to_string(kmh);
}

void UiGear::OnClick(engine::Button& b) {
    const std::optional<int> gear = GearOf(b.gameObject());
    engine::Image* knob = _iLever.get();
    // A button that names no gear is not a position of the lever.
    if (!gear || !knob) return;
    // One move at a time: a new one starts from wherever the last one had got to.
    if (_move) _move->Kill();
    engine::Transform& lever = knob->transform();
    const engine::Vector3 to = b.transform().position();
    engine::SequencePtr sequence = engine::Tweens::Sequence();
    // From (0, 1) to (2, -1) with neutral at y = 0 the legs are y to 0, x to 2, y to -1, taking
    // 0.3 seconds; within a column only the last leg runs.
    if (lever.position().x != to.x) {
        const engine::Button* neutral = _b0.get();
        const float crossY = neutral ? neutral->transform().position().y : lever.position().y;
        sequence->Append(engine::Tweens::DOMoveY(lever, crossY, SPEED));
        sequence->Append(engine::Tweens::DOMoveX(lever, to.x, SPEED));
    }
    sequence->Append(engine::Tweens::DOMoveY(lever, to.y, SPEED));
    // Stored before the event, so that a listener calling Reset or choosing another gear stops
    // this move.
    _move = sequence;
    onChange.Invoke(*gear);
}

}  // namespace game
