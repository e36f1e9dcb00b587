#pragma once

#include <memory>

#include "engine/graphics/Screen.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/vendor/VendorClients.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {

// A 624 x 1344 screen drawn by a NullRenderer each frame, with one scaled canvas
// ("Canvas", reference 1248 x 2688: one canvas unit is half a pixel).
class RenderFixture : public EngineTestContext {
protected:
    RenderFixture() : renderer(std::make_shared<NullRenderer>()) {
        Screen::SetResolution(624, 1344);
        RenderService::Get().SetRenderer(renderer);
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
    }
    ~RenderFixture() override {
        VendorClients::Install({});
        Screen::ResetResolution();
    }

    // A widget centred at `centre` canvas units from the canvas's bottom-left.
    RectTransform& Widget(const char* name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent : &canvasObject->transform());
        RectTransform& rt = EnsureRectTransform(*o);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        return rt;
    }
    Image* Panel(const char* name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        return Widget(name, centre, size, parent).gameObject().AddComponent<Image>();
    }
    const FrameContents& Frame() { return renderer->lastFrame(); }
    const RenderStats& Stats() { return renderer->stats(); }

    std::shared_ptr<NullRenderer> renderer;
    GameObject* canvasObject = nullptr;
};

}  // namespace engine::testing
