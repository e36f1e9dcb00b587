/*
 * Destroys robots that enter the zone; the Enemy component is looked up on the collider's own
 * object, and a collider without one is ignored.
 */
#include "game/map/Killer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/robots/Enemy.h"

namespace game {

void Killer::OnTriggerEnter(engine::Collider& other) {
    Enemy* enemy = other.gameObject().GetComponent<Enemy>();
    if (!enemy) return;
    if ((enemy->isEnemy && killEnemy) || (enemy->isAlly && killAlly)) engine::Destroy(&enemy->gameObject());
}

}  // namespace game
