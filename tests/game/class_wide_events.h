// Every class-wide event of the game, by name: tests empty them before they start and
// count their handlers to show that nothing stays attached from a scene that is gone.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/aiming/slide_controller.h"
#include "game/enemies/enemy_manager.h"
#include "game/gates/gates_manager.h"
#include "game/ui/ui_manager.h"
#include "game/weapons/ammo_collision_observer_manager.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_manager.h"

// Both functions are bound to one event, which lets events with different handler arguments share
// a list. The count is read when it is called, not when the entry is made.
struct ClassWideEvent {
    std::string name;
    std::function<std::size_t()> count;
    std::function<void()> clear;
};

// The list is kept by hand: an event that is not entered here is neither emptied before a test nor
// counted, so its leftover handlers would go unnoticed.
inline std::vector<ClassWideEvent> ClassWideEvents() {
    // The event is taken and captured by reference. A copy would be counted and cleared in place
    // of the real one. The references stay valid because the events are static members.
    auto entry = [](std::string name, auto& event) {
        return ClassWideEvent{std::move(name), [&event] { return event.HandlerCount(); }, [&event] { event.Clear(); }};
    };
    return {
        entry("SlideController.OnSlide", SlideController::OnSlide),
        entry("SlideController.OnStartTouch", SlideController::OnStartTouch),
        entry("SlideController.OnFinishTouch", SlideController::OnFinishTouch),
        entry("WeaponManager.OnWeaponManagerInitialized", WeaponManager::OnWeaponManagerInitialized),
        entry("WeaponManager.OnWeaponInstantiated", WeaponManager::OnWeaponInstantiated),
        entry("WeaponManager.OnWeaponReachedEnemy", WeaponManager::OnWeaponReachedEnemy),
        entry("WeaponManager.OnWeaponHitCompleted", WeaponManager::OnWeaponHitCompleted),
        entry("Weapon.OnHitEvent", Weapon::OnHitEvent),
        entry("Weapon.OnPushRequested", Weapon::OnPushRequested),
        entry("AmmoCollisionObserverManager.OnHitEvent", AmmoCollisionObserverManager::OnHitEvent),
        entry("GatesManager.OnWeaponHitObstacle", GatesManager::OnWeaponHitObstacle),
        entry("EnemyManager.OnEnemyHitEvent", EnemyManager::OnEnemyHitEvent),
        entry("EnemyManager.OnAllEnemyDead", EnemyManager::OnAllEnemyDead),
        entry("UIManager.OnFinishLevel", UIManager::OnFinishLevel),
        entry("UIManager.OnLevelRestart", UIManager::OnLevelRestart),
        entry("UIManager.OnNextLevelStart", UIManager::OnNextLevelStart),
        entry("UIManager.OnHapticSet", UIManager::OnHapticSet),
        entry("UIManager.OnLevelStart", UIManager::OnLevelStart),
    };
}

// Removes every handler, whoever attached it, so it has to run before the objects under test
// subscribe.
inline void ClearGameEvents() {
    for (const auto& e : ClassWideEvents()) e.clear();
}

// Handler counts by event name.
inline std::map<std::string, std::size_t> HandlerCounts() {
    // Events without handlers appear with 0, so two results can be compared as a whole. A name
    // used twice would keep only the later count.
    std::map<std::string, std::size_t> out;
    for (const auto& e : ClassWideEvents()) out[e.name] = e.count();
    return out;
}
