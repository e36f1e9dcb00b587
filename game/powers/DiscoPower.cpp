#include "game/powers/DiscoPower.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/powers/PowerSupport.h"
#include "game/robots/Enemy.h"

namespace game {
namespace {
engine::Transform* Body(Enemy& e) {
    return e.transform().childCount() > 0 ? e.transform().GetChild(0) : nullptr;
}
}  // namespace

void DiscoPower::Describe(engine::TypeInfo<DiscoPower>& type) {
    type.Name("DiscoPower")
        .Base<QVBehaviour>()
        .Field("_poofFx", &DiscoPower::_poofFx)
        .Field("_discoDance", &DiscoPower::_discoDance);
}

void DiscoPower::BodyHold::Release() const {
    if (engine::Animator* a = animator.get())
        if (engine::Transform* t = body.get()) a->Release(*t, engine::CurveProperty::LocalPosition);
}

void DiscoPower::OnDestroyNotQuitting() {
    // gone before the dance began: the robot's body goes back to its animator
    _hold.Release();
    _hold = {};
}

void DiscoPower::LaunchDiscoPartyBaby(Enemy* e) {
    PowerSupport::PlayRandomPitch(*this, PowerSupport::Numbered("DiscoSound", 1, 3), 1.f, 0.9f, 1.1f);
    if (e) {
        if (engine::Transform* body = Body(*e)) {
            _initPosy = body->localPosition().y;
            if (auto* animator = e->GetComponent<engine::Animator>()) {
                _hold.Release();
                animator->Hold(*body, engine::CurveProperty::LocalPosition);
                _hold = {engine::Ref<engine::Animator>(animator), engine::Ref<engine::Transform>(body)};
            }
            engine::Tweens::DOLocalMoveY(*body, 0.f, kDropSeconds);
        }
    }
    engine::Ref<Enemy> robot(e);
    InvokeCallback(kDanceDelaySeconds, [this, robot] { Dance(robot); });
}

void DiscoPower::Dance(engine::Ref<Enemy> robot) {
    Enemy* e = robot.get();
    if (!e) {
        engine::Destroy(&gameObject());
        return;
    }
    if (engine::GameObject* floor = _discoDance.get()) floor->SetActive(true);
    e->DiscoTv();
    // The jump moves the robot's object itself: off physics, and with its agent stopped,
    // which would otherwise put it back on its path every frame. A robot under physics is
    // taken off it without waking its agent, which in the air would find no mesh.
    if (auto* agent = e->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    if (engine::Rigidbody* body = e->rb(); body && !body->isKinematic) {
        body->isKinematic = true;
        if (auto* animator = e->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    }

    engine::Ref<DiscoPower> self(this);
    const float initPosy = _initPosy;
    const BodyHold hold = std::exchange(_hold, {});
    engine::Tweens::DOJump(e->transform(), e->transform().position(), kJumpHeight, kJumps, kDanceSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([self, robot, initPosy, hold] {
            Enemy* dancer = robot.get();
            // Back on foot where the dance ended, as a thrown robot comes back: set down on
            // the mesh when it danced in the air, out of play when no walkable point is near.
            // A robot pinned by another power (gravity off) is left to that power.
            const engine::Rigidbody* rb = dancer ? dancer->rb() : nullptr;
            const bool pinned = rb && !rb->useGravity;
            if (dancer && !pinned && !dancer->ReturnToMesh()) dancer = nullptr;
            if (dancer) {
                dancer->StateDisco();
                engine::Transform* body = hold.body.get();
                if (!body) body = Body(*dancer);
                if (body)
                    engine::Tweens::DOLocalMoveY(*body, initPosy, kRiseSeconds)
                        ->OnComplete([hold] { hold.Release(); })
                        ->OnKill([hold] { hold.Release(); });
                else
                    hold.Release();
            }
            if (DiscoPower* disco = self.get()) engine::Destroy(&disco->gameObject());
        })
        ->OnKill([self, hold] {
            hold.Release();
            // The robot was destroyed mid-dance: the dance floor goes with it.
            if (DiscoPower* disco = self.get()) engine::Destroy(&disco->gameObject());
        });
}

}  // namespace game
