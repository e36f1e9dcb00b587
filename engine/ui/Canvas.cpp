/*
 * Finds the root of nested canvases, derives scale and sorting order from it, and fits a root
 * screen canvas to the screen. Enabling and disabling register and unregister the canvas with
 * UiSystem, whose pass calls UpdateScreenPlacement; that method takes its factor from scaleFactor,
 * so rect and transform agree on the pixel size.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Describe(TypeInfo<Canvas>& type) {
    type.Name("Canvas")
        .Field("renderMode", &Canvas::renderMode, {{"enum", "int"}})
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("pixelPerfect", &Canvas::pixelPerfect);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

// Keeps climbing past the first canvas found, so the topmost one wins; a canvas without canvas
// ancestors returns itself, never null.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    // A nested canvas ignores its own mode and scaler: both are read from the root.
    if (root->renderMode == RenderMode::WorldSpace) return 1.f;
    auto* scaler = root->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->CurrentScaleFactor() : 1.f;
}

int Canvas::EffectiveSortingOrder() {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return rootCanvas()->sortingOrder;
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::Get().LayoutAll();
}

void Canvas::Awake() {
    EnsureRectTransform(gameObject());
}

void Canvas::OnEnable() {
    UiSystem::Get().Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->Unregister(*this);
}

void Canvas::UpdateScreenPlacement() {
    RectTransform& rt = EnsureRectTransform(gameObject());
    bool screen = renderMode != RenderMode::WorldSpace && isRootCanvas();
    rt.SetDrivenByCanvas(screen);
    if (!screen) return;
    float scale = scaleFactor();
    if (!(scale > 0)) scale = 1;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The driven flag is lifted while the canvas writes its own rect, then set again below. A 624
    // x 1344 screen with factor 0.5 gives a rect of 1248 x 2688 units, centred at pixel (312,
    // 672).
    rt.SetDrivenByCanvas(false);
    if (rt.anchorMin() != Vector2(0, 0) || rt.anchorMax() != Vector2(0, 0)) rt.SetAnchors({0, 0}, {0, 0});
    if (rt.pivot() != Vector2(0.5f, 0.5f)) rt.SetPivot({0.5f, 0.5f});
    if (rt.sizeDelta() != Vector2(w / scale, h / scale)) rt.SetSizeDelta({w / scale, h / scale});
    rt.SetDrivenByCanvas(true);
    Transform& t = transform();
    Vector3 centre{w * 0.5f, h * 0.5f, 0};
    if (t.position() != centre) t.SetPosition(centre);
    if (t.rotation() != Quaternion(1, 0, 0, 0)) t.SetRotation(Quaternion(1, 0, 0, 0));
    // Local scale cancels the ancestors' scale: under a parent scaled by 2, factor 0.5 becomes
    // 0.25 locally. A zero parent scale counts as 1 to avoid dividing by zero.
    Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3(1, 1, 1);
    auto safe = [](float p) { return p == 0 ? 1.f : p; };
    Vector3 local{scale / safe(parentScale.x), scale / safe(parentScale.y), scale / safe(parentScale.z)};
    if (t.localScale() != local) t.SetLocalScale(local);
}

}  // namespace engine
