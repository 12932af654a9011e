/*
 * Watches the collisions of thrown weapons and turns the first one with an enemy into a hit.
 * StartObserve subscribes to a weapon's collision observer, kept in a dictionary by weapon, and
 * each contact then passes through FilterCollision to OnHit. OnHit informs the enemy, the event's
 * listeners and the weapon, in that order. The weapon's Hitted flag is what limits it to one hit.
 */
#include "game/weapons/ammo_collision_observer_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/rx/contact_observers.h"
#include "game/enemies/enemy.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_observers.h"

ENGINE_REGISTER_COMPONENT(AmmoCollisionObserverManager, engine::Component)

namespace {
const std::string kEnemyTag = "Enemy";

// The figure's enemy sits on the struck part's grandparent or below it. A part with
// fewer than two ancestors belongs to no figure.
Enemy* FindEnemyAbove(engine::Transform* part) {
    // The climb is exactly two levels, so an Enemy sitting higher than the grandparent is not
    // found.
    engine::Transform* parent = part->GetParent();
    engine::Transform* grandparent = parent ? parent->GetParent() : nullptr;
    return grandparent ? grandparent->GetGameObject()->GetComponentInChildren<Enemy>() : nullptr;
}
}  // namespace

void AmmoCollisionObserverManager::Reflect(engine::TypeBuilder<AmmoCollisionObserverManager>& t) {
    t.Field("m_collisionObservers", &AmmoCollisionObserverManager::m_collisionObservers)
        .Operation("Initialize", &AmmoCollisionObserverManager::Initialize)
        .Operation("StartObserve", &AmmoCollisionObserverManager::StartObserve)
        .Operation("StopObserve", &AmmoCollisionObserverManager::StopObserve);
}

// Replaces the whole dictionary; entries already in it go without passing through StopObserve.
void AmmoCollisionObserverManager::Initialize() { m_collisionObservers = AmmoCollisionObserverDictionary(); }

void AmmoCollisionObserverManager::StartObserve(Weapon* weapon) {
    weapon_observers::Start<engine::CollisionObserver>(
        m_collisionObservers, weapon, [this](engine::CollisionObserver& observer, engine::Handle<Weapon> observed) {
            // The callbacks hold handles, not raw pointers, because they may run after the weapon
            // or this manager is gone; each tests both before use.
            engine::Handle<AmmoCollisionObserverManager> self(this);
            observer.CollisionEnters().Subscribe(
                [observed, self](const engine::Collision& collision) {
                    if (observed && self) self->FilterCollision(observed.Get(), collision);
                },
                [observed, self] {
                    if (observed && self) self->StopObserve(observed.Get());
                });
        });
}

void AmmoCollisionObserverManager::StopObserve(Weapon* weapon) { weapon_observers::Stop(m_collisionObservers, weapon); }

void AmmoCollisionObserverManager::FilterCollision(Weapon* weapon, const engine::Collision& collision) {
    // Later contacts of a weapon that has hit are ignored. Striking something without the enemy
    // tag leaves the flag unset, so a weapon that glances off a wall can still hit an enemy.
    if (weapon->Hitted) return;
    engine::Transform* struck = collision.transform.Get();
    if (!struck || !struck->GetGameObject()->CompareTag(kEnemyTag)) return;
    OnHit(weapon, collision, FindEnemyAbove(struck));
}

void AmmoCollisionObserverManager::OnHit(Weapon* weapon, const engine::Collision& collisionEnemy, Enemy* enemy) {
    // Set before anything is notified, so that a contact arriving during those calls is filtered
    // out.
    weapon->Hitted = true;
    if (enemy) {
        enemy->OnHit(weapon, weapon->GetTransform()->Forward(), collisionEnemy);
        OnHitEvent.Raise(enemy, weapon);
    }
    // Runs even when no Enemy was found: the tagged part still uses up the hit, and the weapon
    // receives null.
    weapon->OnHit(collisionEnemy, enemy);
}
