#pragma once

#include <gtest/gtest.h>

#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {

// A 624 x 1344 screen with one scaled canvas ("Canvas", reference 1248 x 2688, so one
// canvas unit is half a pixel) and helpers that place widgets by their centre in canvas
// units from the canvas's bottom-left.
class UiFixture : public EngineTestContext {
protected:
    UiFixture() {
        Screen::SetResolution(624, 1344);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
    }
    // The screen size is process-wide: the next test starts from the default again.
    ~UiFixture() override { Screen::ResetResolution(); }

    RectTransform* Rect(const char* name, Transform* parent, Vector2 centre, Vector2 size) {
        GameObject* o = GameObject::Create(name, parent ? parent : &canvasObject->transform());
        RectTransform& rt = EnsureRectTransform(*o);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        return &rt;
    }
    Image* Panel(const char* name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        return Rect(name, parent, centre, size)->gameObject().AddComponent<Image>();
    }
    Button* MakeButton(const char* name, Vector2 centre, Vector2 size, int* clicks,
                       Transform* parent = nullptr) {
        GameObject& o = Panel(name, centre, size, parent)->gameObject();
        auto* b = o.AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Canvas units (from the bottom-left) to screen pixels.
    static Vector2 Px(Vector2 canvasUnits) { return canvasUnits * 0.5f; }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

}  // namespace engine::testing
