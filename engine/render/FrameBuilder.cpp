/*
 * Turns the live scene into flat draw lists in three stages: one walk sorts the active objects'
 * components by kind, a second step converts cameras, light, meshes, lines and particles, and a
 * third walks the UI canvases recursively. Build resets the output and then runs them in that
 * order, since both later stages read the pointers the first one gathered. The UI walk hands the
 * clip rectangle and opacity down by value, so siblings do not affect each other. The ad panel and
 * banner come last and are flagged and laid out here, not added to the UI list.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/render/AdOverlay.h"
#include "engine/render/ImageFill.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

CameraView ViewOf(const Camera& camera) {
    const Transform& t = camera.transform();
    CameraView v;
    v.position = t.position();
    const Quaternion rotation = t.rotation();
    v.right = rotation * vec3::right;
    v.up = rotation * vec3::up;
    // The inverse of the camera's placement: move the world by minus the position, then undo the
    // rotation. For a unit quaternion the conjugate is the inverse.
    v.view = glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(Matrix4(1.f), -v.position);
    const float aspect = camera.aspect();
    // Both projections divide by far minus near, and the perspective one needs a near plane above
    // zero, so near is at least 1e-4 and far stays at least 1e-3 beyond it.
    const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane + 1e-3f);
    if (camera.orthographic) {
        // The orthographic size is half the view's height: size 5 at aspect 2 shows 20 x 10 world
        // units.
        const float hh = camera.orthographicSize, hw = hh * aspect;
        v.projection = glm::orthoLH_NO(-hw, hw, -hh, hh, nearPlane, farPlane);
    } else {
        v.projection = glm::perspectiveLH_NO(camera.fieldOfView * kDeg2Rad, aspect, nearPlane, farPlane);
    }
    v.background = camera.backgroundColor;
    return v;
}

// What one walk over the scene finds, in scene order (pre-order over active objects, as
// FindObjectsOfType lists them). The frame's kinds of component are final classes, so an
// exact type check sorts each component without a cast per kind, and one walk replaces one
// per kind.
struct SceneParts {
    std::vector<Camera*> cameras;  // enabled ones
    std::vector<Light*> lights;
    std::vector<std::pair<MeshRenderer*, MeshFilter*>> meshes;  // with their object's first filter
    std::vector<LineRenderer*> lines;
    std::vector<ParticleSystem*> particleSystems;

    void Clear() {
        cameras.clear();
        lights.clear();
        meshes.clear();
        lines.clear();
        particleSystems.clear();
    }

    void Collect() {
        Clear();
        World::Get().ForEachObject(false, [this](GameObject& object) {
            MeshFilter* filter = nullptr;
            // Remembers where this object's renderers begin in the shared list. A filter may come
            // after its renderer among the components, so the pairs are completed once the whole
            // object has been read.
            const size_t firstMesh = meshes.size();
            for (const auto& component : object.components()) {
                Component* c = component.get();
                const std::type_info& type = typeid(*c);
                if (type == typeid(MeshRenderer)) {
                    meshes.emplace_back(static_cast<MeshRenderer*>(c), nullptr);
                } else if (type == typeid(MeshFilter)) {
                    // The first filter wins; later ones on the same object are ignored.
                    if (!filter) filter = static_cast<MeshFilter*>(c);
                } else if (type == typeid(LineRenderer)) {
                    lines.push_back(static_cast<LineRenderer*>(c));
                } else if (type == typeid(ParticleSystem)) {
                    particleSystems.push_back(static_cast<ParticleSystem*>(c));
                } else if (type == typeid(Light)) {
                    lights.push_back(static_cast<Light*>(c));
                } else if (type == typeid(Camera)) {
                    if (static_cast<Camera*>(c)->enabled()) cameras.push_back(static_cast<Camera*>(c));
                }
            }
            // The filter stays null when the object has none, and CollectScene then skips the
            // renderer.
            for (size_t i = firstMesh; i < meshes.size(); ++i) meshes[i].second = filter;
        });
    }

    // Camera::main(): the first enabled camera tagged "MainCamera".
    Camera* MainCamera() const {
        for (Camera* c : cameras)
            if (c->CompareTag("MainCamera")) return c;
        return nullptr;
    }
};

void CollectScene(const SceneParts& scene, FrameContents& out) {
    // Sorts a copy, because MainCamera later picks by scene order, not by depth.
    std::vector<Camera*> cameras = scene.cameras;
    // The sort is stable so that cameras of equal depth keep their scene order from frame to
    // frame.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cameras) {
        out.cameras.push_back(ViewOf(*c));
        // The size is read after the push, so it is 1 for the lowest-depth camera alone; a later
        // camera that cleared colour would wipe out what was drawn before it.
        out.cameras.back().clearColor = out.cameras.size() == 1;
    }

    for (Light* light : scene.lights) {
        // The first enabled directional light lights the whole frame. With none, the default
        // direction and colour that Build put in place stay.
        if (!light->enabled() || light->type != LightType::Directional) continue;
        out.lightDirection = light->direction();
        out.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                          light->color.b * light->intensity, 1};
        break;
    }

    for (const auto& [r, filter] : scene.meshes) {
        if (!r->isVisible() || !filter) continue;
        // The draw keeps a shared reference, so the mesh outlives its filter for as long as the
        // frame's list holds it.
        std::shared_ptr<const Mesh> mesh = filter->mesh();
        if (!mesh || mesh->triangles.empty()) continue;
        MeshDraw& d = out.meshes.emplace_back();
        d.mesh = std::move(mesh);
        d.model = r->transform().localToWorldMatrix();
        // Without a material the draw keeps its defaults: white, no emission, no texture.
        if (const Material* m = r->drawnMaterial()) {
            d.color = m->color;
            d.emission = m->emissionColor;
            d.texture = m->mainTexture;
        }
    }

    for (LineRenderer* line : scene.lines) {
        const int count = line->positionCount();
        // Two points are the least that make a strip, and they also keep the division by points -
        // 1 below from being by zero.
        if (!line->isVisible() || count < 2) continue;
        Color tint = Color::White();
        if (const Material* m = line->drawnMaterial()) tint = m->color;
        LineDraw d;
        // A loop repeats its first point to close the strip: 4 positions give 5 points, with t at
        // 0, 0.25, 0.5, 0.75 and 1, and i % count maps the last one back to position 0.
        const int points = line->loop ? count + 1 : count;
        d.points.reserve(static_cast<size_t>(points));
        d.widths.reserve(static_cast<size_t>(points));
        d.colors.reserve(static_cast<size_t>(points));
        for (int i = 0; i < points; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(points - 1);
            d.points.push_back(line->WorldPosition(i % count));
            d.widths.push_back(line->WidthAt(t));
            Color c = line->ColorAt(t);
            d.colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
        out.lines.push_back(std::move(d));
    }

    for (ParticleSystem* system : scene.particleSystems) {
        // Empty systems are left out of the count, which feeds the draw call total. The particles
        // of all systems share one flat list.
        if (system->particleCount() == 0) continue;
        ++out.particleSystems;
        for (const ParticleSystem::Particle& p : system->particles())
            out.particles.push_back({p.position, p.size, p.color});
    }
}

// Tags of the UI's rich text that a plain renderer drops; anything else stays as typed.
std::string StripRichText(const std::string& text) {
    static const char* const kTags[] = {"b", "i", "color", "size", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string_view inner(text.data() + i + 1, close - i - 1);
                if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
                // Cuts off a value, so "color=red" is looked up as "color"; without '=' the whole
                // of the inner text is the name.
                std::string_view name = inner.substr(0, inner.find('='));
                bool known = false;
                for (const char* tag : kTags) known = known || name == tag;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown tag or a lone '<' loses nothing: one character is copied and the scan goes on
        // right after it. In "a < b <b>c</b>" the first '<' stays, and the real tags are still
        // found, giving "a < b c".
        out += text[i++];
    }
    return out;
}

// The axis-aligned box around the corners. For a rotated rect it is larger than the rect, and
// masks clip to this box.
ScreenRect Bounding(const std::array<Vector2, 4>& corners) {
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not meet get zero size instead of a negative one: x spans 0..100 and 150..200
    // give x 150 and width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

class UiCollector {
public:
    UiCollector(FrameContents& out, Camera* worldCamera) : _out(out), _camera(worldCamera) {}

    void Canvas(engine::Canvas& canvas) {
        // Set once per canvas and read by Corners during the whole walk, so nested canvases are
        // placed in the mode of the canvas the walk started from.
        _worldSpace = canvas.renderMode == RenderMode::WorldSpace;
        if (_worldSpace && !_camera) return;
        Walk(canvas.gameObject(), false, {}, 1.f);
    }

private:
    // Screen corners of a rect; false when a world-space rect is not in front of the camera.
    bool Corners(RectTransform& rt, std::array<Vector2, 4>& corners) {
        std::array<Vector3, 4> world = rt.GetWorldCorners();
        for (int i = 0; i < 4; ++i) {
            if (_worldSpace) {
                Vector3 s = _camera->WorldToScreenPoint(world[i]);
                // One corner at or before the near plane rejects the whole rect, since its
                // projection would be meaningless. The corners may then be partly filled, so they
                // are used only after a true result.
                if (s.z <= _camera->nearClipPlane) return false;
                corners[i] = {s.x, s.y};
            } else {
                corners[i] = {world[i].x, world[i].y};
            }
        }
        return true;
    }

    void Walk(GameObject& object, bool clipped, ScreenRect clip, float alpha) {
        if (!object.activeInHierarchy()) return;
        // A disabled nested canvas hides its whole subtree, not just its own graphics.
        if (auto* nested = object.GetComponent<engine::Canvas>(); nested && !nested->enabled()) return;
        const UiParts& parts = PartsOf(object);
        // Group opacities multiply down the tree: 0.5 inside 0.5 gives 0.25. A group that ignores
        // its parents starts again from 1, so its own 0.8 stays 0.8.
        if (CanvasGroup* group = parts.canvasGroup; group && group->enabled())
            alpha = (group->ignoreParentGroups ? 1.f : alpha) * group->alpha;

        std::array<Vector2, 4> corners{};
        const bool placed = parts.rect && Corners(*parts.rect, corners);
        const bool masking = placed && parts.hasMask && MaskEnabled(object);
        auto* mask = masking ? object.GetComponent<Mask>() : nullptr;
        // Zero opacity skips this object's graphics but not its children, because a group further
        // down may ignore its parents and show again.
        if (placed && alpha > 0) {
            for (Graphic* g : parts.graphics) {
                if (!g->isActiveAndEnabled()) continue;
                // A mask may hide its own image and still clip; the step below does not depend on
                // this one.
                if (mask && mask->enabled() && !mask->showMaskGraphic && dynamic_cast<Image*>(g)) continue;
                Add(*g, *parts.rect, corners, clipped, clip, alpha);
            }
        }
        // Done after the object's own graphics are added, so a mask clips its descendants and not
        // itself. Nested masks can only narrow the area.
        if (masking) {
            clip = clipped ? Intersect(clip, Bounding(corners)) : Bounding(corners);
            clipped = true;
        }
        Transform& t = object.transform();
        // Children follow their parent and go in sibling order, so later ones are drawn on top.
        for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), clipped, clip, alpha);
    }

    void Add(Graphic& g, RectTransform& rt, const std::array<Vector2, 4>& corners, bool clipped,
             const ScreenRect& clip, float alpha) {
        Color color = g.drawColor();
        color.a *= alpha;
        if (color.a <= 0) return;
        UiDraw d;
        d.corners = corners;
        d.color = color;
        d.clipped = clipped;
        d.clip = clip;
        if (auto* image = dynamic_cast<Image*>(&g)) {
            d.kind = UiDraw::Kind::Image;
            d.fan = ImageFillFan(image->type, image->fillMethod, image->fillAmount, image->fillOrigin,
                                 image->fillClockwise);
            // A filled image with fill amount 0 has no fan and adds no draw.
            if (d.fan.empty()) return;
            d.sprite = image->sprite.name;
        } else if (auto* text = dynamic_cast<Text*>(&g)) {
            d.kind = UiDraw::Kind::Text;
            d.text = text->supportRichText ? StripRichText(text->text) : text->text;
            // Checked after stripping, so a text made of tags alone, such as "<b></b>", is dropped
            // too.
            if (d.text.empty()) return;
            // canvas units to pixels, as the rect itself is scaled on screen
            const float width = rt.rect().width;
            // Measures the bottom edge on screen, which stays right for rotated rects: 200 units
            // spanning 300 pixels give 1.5, so a font size of 20 becomes 30 pixels. A rect without
            // width has no such ratio and takes the canvas scale, or 1 without a canvas.
            const float pixelsPerUnit = width > 0
                                            ? glm::length(corners[3] - corners[0]) / width
                                            : std::max(g.canvas() ? g.canvas()->scaleFactor() : 1.f, 0.f);
            d.fontPixels = static_cast<float>(text->drawnFontSize()) * pixelsPerUnit;
            if (d.fontPixels < 1) return;
            d.alignment = text->alignment;
            d.lineSpacing = text->lineSpacing;
        } else {
            return;  // a graphic kind this renderer does not know draws nothing
        }
        _out.ui.push_back(std::move(d));
    }

    FrameContents& _out;
    Camera* _camera;
    bool _worldSpace = false;
};

void CollectUi(const SceneParts& scene, FrameContents& out) {
    UiSystem* ui = UiSystem::Find();
    if (!ui) return;
    // Must come before the walk, which reads world corners that pending layout changes would still
    // move.
    ui->LayoutIfStale();
    std::vector<Canvas*> canvases = ui->CanvasesTopFirst();
    UiCollector collector(out, scene.MainCamera());
    // The list comes top first, while drawing needs the bottom canvas first, hence the reverse
    // walk.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) collector.Canvas(**it);
}

}  // namespace

void FrameBuilder::Build(int screenWidth, int screenHeight, FrameContents& out) {
    // lists keep their capacity from frame to frame
    out.cameras.clear();
    out.meshes.clear();
    out.lines.clear();
    out.particles.clear();
    out.ui.clear();
    out.particleSystems = 0;
    // A fresh object supplies the light values, so the initializers in FrameContents stay their
    // single source. Without this reset, a light that is gone would go on lighting later frames.
    const FrameContents defaults;
    out.lightDirection = defaults.lightDirection;
    out.lightColor = defaults.lightColor;
    out.ambient = defaults.ambient;
    out.adShowing = false;
    out.ad = {};
    out.bannerShowing = false;
    out.screenWidth = screenWidth;
    out.screenHeight = screenHeight;
    // With no world the result is an empty frame that still carries the screen size.
    if (!World::Current()) return;
    // kept from frame to frame for its capacity; holds pointers only during this call
    static SceneParts scene;
    // The static lists are shared between calls, so calls must not overlap.
    scene.Collect();
    CollectScene(scene, out);
    CollectUi(scene, out);
    // Drops the raw pointers at once, as their components may be destroyed before the next frame.
    scene.Clear();
    // The layouts are written only while something shows, so readers must check adShowing or
    // bannerShowing first; both can be set in one frame.
    if (std::optional<AdOverlayState> ad = AdOverlay::Current()) {
        out.adShowing = true;
        out.ad = *ad;
        out.adLayout = AdOverlay::Layout(screenWidth, screenHeight);
    }
    if (std::optional<BannerPosition> banner = AdOverlay::CurrentBanner()) {
        out.bannerShowing = true;
        out.bannerLayout = AdOverlay::BannerLayout(*banner, screenWidth, screenHeight);
    }
}

}  // namespace engine
