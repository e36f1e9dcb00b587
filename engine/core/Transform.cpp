/*
 * Keeps position, rotation and scale relative to the parent and works out world values by walking
 * up the parent chain on each call, with no cache. World setters convert their input into the
 * parent's space and store it as local values. Changes to those values end in MarkChanged(), which
 * flags the whole subtree. Child and root lists own their GameObjects, so reordering moves
 * unique_ptrs, while changing parents goes through the World.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Transform::MarkChanged() {
    // Raised once for each transform visited, so moving a parent with two leaf children adds 3.
    // Only a difference between two readings has meaning.
    ++s_hierarchyEpoch;
    hasChanged = true;
    for (auto& child : _children) child->transform().MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // The inverse-rotation and matrix code expects a unit quaternion, and repeated multiplication
    // drifts away from unit length.
    _localRotation = glm::normalize(q);
    MarkChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkChanged();
}

Matrix4 Transform::localToWorldMatrix() const {
    // Read from right to left: a point is scaled, then rotated, then moved. TransformPoint()
    // applies the same order without a matrix.
    Matrix4 local = glm::translate(Matrix4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(Matrix4(1.f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

Vector3 Transform::lossyScale() const {
    // Multiplied per axis, ignoring rotation, so it is only approximate when a rotated child sits
    // under a parent scaled unevenly.
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // Written directly rather than through the two setters, so that the subtree is walked and
    // flagged once instead of twice.
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * q : q);
    MarkChanged();
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    Vector3 p = _localRotation * (_localScale * localPoint) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    // Ancestors are undone from the root down, then this transform's own move, rotation and scale,
    // the reverse of TransformPoint(). With local x position 10, scale 2 and no rotation or
    // parent, world x 14 gives 2.
    Vector3 p = _parent ? _parent->InverseTransformPoint(worldPoint) : worldPoint;
    Vector3 unrotated = glm::inverse(_localRotation) * (p - _localPosition);
    // An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN, which would
    // spread into stored positions.
    auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {safeDiv(unrotated.x, _localScale.x), safeDiv(unrotated.y, _localScale.y),
            safeDiv(unrotated.z, _localScale.z)};
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
    // The fourth component 0 leaves out translation, while scale and rotation still apply.
    return Vector3(localToWorldMatrix() * Vector4(localVector, 0.f));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left, turning about fixed axes.
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * AngleAxis(degrees, axis));
    } else {
        SetRotation(AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    Vector3 p = position();
    // The offset from the pivot is turned, then added back: from (3,0,0), 180 degrees about y
    // around (1,0,0) leads to (-1,0,0). The object's facing turns by the same amount.
    SetPositionAndRotation(point + q * (p - point), q * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 direction = worldTarget - position();
    // A target at the object's own position gives no direction to face, so the rotation stays as
    // it was.
    if (glm::length(direction) <= 1e-6f) return;
    SetRotation(LookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error(Str("Transform child out of bounds: ", index, " of ", childCount()));
        return nullptr;
    }
    return &_children[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list =
        _parent ? &_parent->_children : (gameObject()._scene ? &gameObject()._scene->_roots : nullptr);
    // An object with neither parent nor scene reports 0, the same as a first sibling.
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == &gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list =
        _parent ? &_parent->_children : (gameObject()._scene ? &gameObject()._scene->_roots : nullptr);
    if (!list || list->empty()) return;
    int current = GetSiblingIndex();
    // Out-of-range requests go to the nearest end. The list is not empty here, so the upper bound
    // is at least 0.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (index == current) return;
    ++s_hierarchyEpoch;
    auto owned = std::move((*list)[static_cast<size_t>(current)]);
    list->erase(list->begin() + current);
    // The index is the final place, counted after the removal: moving B to 2 in A B C D leaves A C
    // D, then A C B D.
    list->insert(list->begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    const auto* list =
        _parent ? &_parent->_children : (gameObject()._scene ? &gameObject()._scene->_roots : nullptr);
    if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // The world pose has to be read before reparenting, since afterwards the same local values are
    // measured from the new parent.
    Vector3 p = position();
    Quaternion q = rotation();
    Vector3 s = lossyScale();
    World::Get().Reparent(gameObject(), newParent);
    if (_parent != newParent) return;  // refused
    if (worldPositionStays) {
        _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
        _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * q : q);
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3(1);
        auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
        // A world scale of 2 under a parent scale of 4 is stored as 0.5. Where the parent's scale
        // is 0 the result is 0, and the former size cannot be recovered from it.
        _localScale = {safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)};
        MarkChanged();
    }
}

// Follows names separated by slashes, one level of children at a time: "a/b" finds child a, then b
// under it. The first match in sibling order wins with no backtracking, so if two children are
// named a, only the first is searched for b. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : current->_children) {
            if (child->name == part) {
                next = &child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->transform().SetParent(nullptr, true);
}

}  // namespace engine
