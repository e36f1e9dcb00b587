#include "nexari/Utils/QVInvertedToggle.h"

namespace nexari {

void QVInvertedToggle::Awake() {
    engine::Toggle::Awake();
    onValueChanged.AddListener([this](bool value) { InvertGraphic(value); }, this);
}

void QVInvertedToggle::Start() {
    engine::Toggle::Start();
    InvertGraphic(isOn());
}

void QVInvertedToggle::LateUpdate() {
    InvertGraphic(isOn());
}

void QVInvertedToggle::InvertGraphic(bool value) {
    if (engine::Graphic* check = graphic.get()) check->SetRendererAlpha(value ? 0.f : 1.f);
}

}  // namespace nexari
