#include "game/enemies/enemy.h"

#include "game/enemies/eyes_controller.h"

ENGINE_REGISTER_COMPONENT(Enemy, engine::Component)

void Enemy::Reflect(engine::TypeBuilder<Enemy>& t) {
    t.Field("m_EyesController", &Enemy::m_EyesController)
        .Field("UseRagdoll", &Enemy::UseRagdoll)
        .Field("HaveSperatedWeaponType", &Enemy::HaveSperatedWeaponType)
        .Field("WeaponType", &Enemy::WeaponType)
        .Field("m_hP", &Enemy::m_hP)
        .Field("m_EndCameraLook", &Enemy::m_EndCameraLook)
        .Field("TotalHP", &Enemy::TotalHP);
}

void Enemy::Initialize(::WeaponType, bool useRagdoll) {
    UseRagdoll = useRagdoll;
    TotalHP = m_hP;
}

void Enemy::EnemyDied() { OnEnemyDead.Raise(); }
