#pragma once

#include "engine/ui/Toggle.h"

namespace nexari {

// A toggle whose check graphic is visible while the toggle is off.
class QVInvertedToggle : public engine::Toggle {
public:
    static void Describe(engine::TypeInfo<QVInvertedToggle>& type) {
        type.Name("QVInvertedToggle").Base<engine::Toggle>();
    }
    void Awake() override;
    void Start() override;
    // States set without notification skip the change event; the graphic is put right
    // again before the frame is drawn.
    void LateUpdate() override;

private:
    void InvertGraphic(bool value);
};

}  // namespace nexari
