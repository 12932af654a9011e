// The game's and the engine's components register themselves from static initialisers,
// which only run when their object files are linked in. The link line of this program
// does not keep whole archives yet, so each type the shipped scenes name is referenced
// here, which links its file and with it its registration; so is one function of each file
// that registers an asset check.
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "game/aiming/aim_path_check.h"
#include "game/aiming/draw_projectile.h"
#include "game/aiming/slide_controller.h"
#include "game/aiming/sling_band_controller.h"
#include "game/aiming/slingshot_controller.h"
#include "game/analytics/analytics_events.h"
#include "game/analytics/sdk_event_manager.h"
#include "game/devtools/test_manager.h"
#include "game/enemies/enemy_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/flow_asset_checks.h"
#include "game/flow/game_manager_parameters.h"
#include "game/flow/level_manager.h"
#include "game/flow/main_scene.h"
#include "game/flow/scene_data_base.h"
#include "game/gates/gates_manager.h"
#include "game/save/save_load_manager.h"
#include "game/ui/camera_manager.h"
#include "game/ui/ui_manager.h"
#include "game/util/disable_in_time.h"
#include "game/util/pool_name_check.h"
#include "game/util/pool_script.h"
#include "game/weapons/ammo_collision_observer_manager.h"
#include "game/weapons/ammo_mevement_observer_manager.h"
#include "game/weapons/kinds/arrow.h"
#include "game/weapons/kinds/bullet.h"
#include "game/weapons/kinds/knife.h"
#include "game/weapons/weapon_manager.h"
#include "play/real_scenes.h"

template <class... T>
void Touch() {
    (engine::TypeRegistry::Get().Of<T>(), ...);
}

void RealScenesTest::ForceLink() {
    Touch<engine::Animator, engine::Rigidbody, engine::BoxCollider, engine::SphereCollider, engine::CapsuleCollider,
          engine::Camera, engine::Light, engine::LineRenderer, engine::Material, engine::MeshRenderer,
          engine::ParticleSystem, engine::TrailRenderer, engine::Button, engine::Canvas, engine::Image,
          engine::RectTransform, engine::TextLabel>();
    Touch<DrawProjectile, SlideController, SlingshotController, AnalyticsEvents, SDKEventManager, TestManager,
          EnemyManager, GameManager, GameManagerParameters, LevelManager, MainScene, SceneDataBase, GatesManager,
          SaveLoadManager, CameraManager, UIManager, PoolScript, AmmoCollisionObserverManager,
          AmmoMevementObserverManager, WeaponManager, SlingBandController, DisableInTime, Knife, Arrow, Bullet>();
}

// A global the compiler must keep, so the files of the asset checks are linked in.
extern void* const kAssetCheckFiles[];
void* const kAssetCheckFiles[] = {reinterpret_cast<void*>(&CheckFlowAssets),
                                  reinterpret_cast<void*>(&CheckSceneAimPaths),
                                  reinterpret_cast<void*>(&MissingPoolNames)};
