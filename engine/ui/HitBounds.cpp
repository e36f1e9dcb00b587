#include "engine/ui/HitBounds.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

HitBox HitBox::InParentOf(const Transform& t) const {
    if (!(min.x <= max.x && min.y <= max.y)) return {};
    const Vector3 scale = t.localScale();
    if (scale.x == 0 || scale.y == 0) return {};  // the hit test stops at a collapsed object
    const Quaternion q = t.localRotation();
    // Turned about x or y, the point's depth decides where it lands: no box describes that.
    if (q.x != 0 || q.y != 0) return Unbounded();
    if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y))
        return Unbounded();
    const Vector3 position = t.localPosition();
    HitBox out;
    for (Vector2 corner : {min, max, Vector2(min.x, max.y), Vector2(max.x, min.y)}) {
        const Vector3 p = q * Vector3(corner.x * scale.x, corner.y * scale.y, 0) + position;
        out.min = glm::min(out.min, Vector2(p.x, p.y));
        out.max = glm::max(out.max, Vector2(p.x, p.y));
    }
    // The hit test maps the point the other way (inverse rotation, divide by scale); a
    // generous margin keeps a point on an edge inside whatever the rounding.
    const float pad =
        1e-4f * (std::abs(out.min.x) + std::abs(out.min.y) + std::abs(out.max.x) + std::abs(out.max.y)) +
        1e-3f;
    out.min -= Vector2(pad, pad);
    out.max += Vector2(pad, pad);
    return out;
}

std::vector<HitBox>& HitBounds::ChildSlots(const GameObject& object, int count) {
    Entry& e = _entries[object.GetInstanceID()];
    e.pass = _pass;
    e.children.assign(static_cast<size_t>(count), HitBox{});
    ++_filled;
    return e.children;
}

void HitBounds::EndPass() {
    _passEpoch = Transform::hierarchyEpoch();
    _stamped = true;
    // Objects come and go: drop entries of objects no longer laid out once they outnumber
    // the live ones.
    if (_entries.size() > 2 * _filled + 64)
        std::erase_if(_entries, [&](const auto& kv) { return kv.second.pass != _pass; });
    _filled = 0;
}

const std::vector<HitBox>* HitBounds::ChildrenOf(const GameObject& object, int count) const {
    if (!_stamped || _passEpoch != Transform::hierarchyEpoch()) return nullptr;
    auto it = _entries.find(object.GetInstanceID());
    if (it == _entries.end() || it->second.pass != _pass ||
        it->second.children.size() != static_cast<size_t>(count))
        return nullptr;
    return &it->second.children;
}

}  // namespace engine
