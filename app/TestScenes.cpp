#include "app/TestScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

engine::RectTransform& Widget(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                              engine::Vector2 size) {
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    engine::RectTransform& rt = engine::EnsureRectTransform(*o);
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

engine::Text* Label(const char* name, engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 size,
                    const char* text, int fontSize) {
    auto* label = Widget(name, parent, anchor, size).gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

void RenderFixture() {
    using namespace engine;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({0, 0, -5});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};

    GameObject* lightObject = GameObject::Create("Light");
    lightObject->transform().SetEulerAngles({50, -30, 0});
    lightObject->AddComponent<Light>();

    GameObject* cube = GameObject::Create("Cube");
    cube->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    cube->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
    auto red = std::make_shared<Material>("Red");
    red->color = Color::Red();
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(red);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();  // reference 1248 x 2688: half a pixel per unit at 624 wide
    Transform& root = canvasObject->transform();

    RectTransform& buttonRect = Widget("bBlue", root, {0.5f, 0.15f}, {400, 160});
    auto* image = buttonRect.gameObject().AddComponent<Image>();
    image->color = {0.1f, 0.3f, 0.95f, 1};
    auto* button = buttonRect.gameObject().AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    button->onClick.AddListener([] { Log::Info("render-fixture: button clicked", "app"); });
    Label("Label", buttonRect.transform(), {0.5f, 0.5f}, {120, 80}, "Play", 40);

    Label("Title", root, {0.5f, 0.9f}, {1000, 120}, "Render fixture", 64);
}

}  // namespace

bool BuildTestScene(std::string_view name) {
    if (name == "render-fixture") {
        RenderFixture();
        return true;
    }
    return false;
}

}  // namespace app
