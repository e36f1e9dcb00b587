#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;
class Transform;

// An axis-aligned box on x/y that may be empty (nothing in it can be hit) or unbounded
// (unknown: a subtree turned out of the screen's plane, whose hit area is no box).
struct HitBox {
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    Vector2 min{kInf, kInf};
    Vector2 max{-kInf, -kInf};

    static HitBox Unbounded() { return {{-kInf, -kInf}, {kInf, kInf}}; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    void Add(const Rect& r) {
        min = glm::min(min, r.min());
        max = glm::max(max, r.max());
    }
    void Add(const HitBox& b) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    // This box, given in `t`'s local space, in its parent's space, padded for round-off.
    HitBox InParentOf(const Transform& t) const;
};

// The area each UI subtree covers, kept so the hit test skips whole subtrees a point falls
// outside of. The layout pass fills it (it already visits every object with its final
// rect); it stays true while Transform::hierarchyEpoch stands still, since poses, parents,
// active flags and rects change only through calls that advance it.
class HitBounds {
public:
    // The layout pass: BeginPass, ChildSlots for each object with children, EndPass.
    void BeginPass() { ++_pass; }
    // The boxes of `object`'s `count` children's subtrees, in the object's local space, to be
    // filled by the pass. The reference lasts until the next EndPass.
    std::vector<HitBox>& ChildSlots(const GameObject& object, int count);
    void EndPass();

    // The boxes of `object`'s children, or null when unknown (the object was not laid out by
    // the last pass, or anything changed since).
    const std::vector<HitBox>* ChildrenOf(const GameObject& object, int count) const;

private:
    struct Entry {
        uint64_t pass = 0;
        std::vector<HitBox> children;
    };
    std::unordered_map<uint64_t, Entry> _entries;
    uint64_t _pass = 0;
    uint64_t _passEpoch = 0;
    bool _stamped = false;
    size_t _filled = 0;
};

}  // namespace engine
