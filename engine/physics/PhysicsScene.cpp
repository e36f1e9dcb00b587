/*
 * Holds the simulation state through _impl and sets the two world-wide rules, gravity and the
 * layer matrix. Both setters leave the scene as it was when their input is bad. After storing a
 * new value they go through the bodies in the world, because a sleeping body or an existing pair
 * would otherwise carry on under the old rule.
 */
#include "engine/physics/PhysicsScene.h"

#include "engine/physics/PhysicsSceneImpl.h"

namespace engine {

PhysicsScene::PhysicsScene() : _impl(std::make_unique<Impl>()) {}
PhysicsScene::~PhysicsScene() = default;

void PhysicsScene::SetGravity(const Vector3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("PhysicsScene::SetGravity: gravity must be finite", kLogCategory);
        return;
    }
    _impl->gravity = gravity;
    for (Impl::Body& body : _impl->bodies) {
        if (body.alive && body.inWorld && body.IsDynamic()) body.rigid->activate(true);
    }
}

Vector3 PhysicsScene::Gravity() const {
    return _impl->gravity;
}

void PhysicsScene::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error(Str("PhysicsScene::SetLayerCollision: layers ", layerA, ", ", layerB, " must be in 0..31"),
                   kLogCategory);
        return;
    }
    if (LayersCollide(layerA, layerB) == collide) return;
    // Both rows are written to keep the matrix symmetric: layers 2 and 5 share bit 5 of row 2 and
    // bit 2 of row 5.
    auto set = [&](int row, int column) {
        uint32_t& bits = _impl->layerMatrix[static_cast<size_t>(row)];
        bits = collide ? bits | LayerBit(column) : bits & ~LayerBit(column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    for (Impl::Body& body : _impl->bodies) {
        if (body.alive && body.inWorld && (body.layer == layerA || body.layer == layerB))
            _impl->Refresh(body);
    }
}

bool PhysicsScene::LayersCollide(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (_impl->layerMatrix[static_cast<size_t>(layerA)] & LayerBit(layerB)) != 0;
}

}  // namespace engine
