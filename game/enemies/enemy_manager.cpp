#include "game/enemies/enemy_manager.h"

ENGINE_REGISTER_COMPONENT(EnemyManager, engine::Component)

void EnemyManager::Reflect(engine::TypeBuilder<EnemyManager>& t) { t.Field("UseRagdoll", &EnemyManager::UseRagdoll); }

void EnemyManager::Initialize() {}

void EnemyManager::InitializeEnemy(::WeaponType) {}

void EnemyManager::HitReaction(Enemy*, const engine::Collision&, std::int32_t) {}
