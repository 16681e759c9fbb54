/*
 * Takes the plane from healthy to wreck and, if the player revives, back to flight. OnDamage
 * lowers the health and hands over to Crash at zero. SetFlying then frees the body, clears alive
 * and starts death_timer, which UpdateWreck counts down until OnGameOver stops the clock. OnRevive
 * goes the other way through the same SetFlying, so the body, the timer and the fire switch
 * together. The remaining methods choose the hit radius, pass on trigger contacts and handle
 * checkpoints.
 */
#include "engine/particles/particles.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/combat/bullets_manager.h"
#include "game/combat/damage_manager.h"
#include "game/core/globals.h"
#include "game/destruction/bonus_manager.h"
#include "game/destruction/explosion_base.h"
#include "game/destruction/explosion_set_list.h"
#include "game/hud/gui_hud.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/tail_gunner_controller.h"
#include "game/progress/achievements.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"

namespace vantora {
namespace {

// Above zero, so the plane starts the mission alive, yet a hit that costs more than 0.1 brings it
// down.
constexpr float kOneHitHealth = 0.1f;
constexpr float kHitFlashTime = 0.1f;
constexpr float kWreckTime = 3;
constexpr float kWreckPitch = 60;
constexpr float kWreckRoll = 760;
constexpr float kReviveShieldTime = 3;

}  // namespace

void player_controller::SetFullHealth() {
  health = Achievements::HasPlayingEventFlag(EventFlag::EF_ONE_HIT) ? kOneHitHealth : kFullHealth;
  GuiHud::Invalidate();
}

void player_controller::OnDamage(float damage) {
  if (!alive || IsPlayerInvulnerable() || m_invulnerable || globals::IsInsideMissionVictory()) return;
  health -= DamageManager::s_enemy_attack_power_mp * damage;
  if (health <= 0) {
    // A flash still running skips the sound, the particle and the statistic as well, so hits
    // within 0.1 seconds of each other count once there, though each still costs health.
    Crash();
  } else if (m_material_hit && m_plane_renderer && !m_inside_material_change) {
    StartRoutine(ChangeHitMaterial());
    if (const Ref<ExplosionSetList> effects = ExplosionSetList::Find()) {
      effects->PlayHitSound();
      effects->PlayHitParticle(GetObject());
    }
    Stats::AddStats(eEnemyType::PLAYER_HIT);
  }
  GuiHud::ShowPlayerHit();
  GuiHud::Invalidate();
}

Routine player_controller::ChangeHitMaterial() {
  // Stays set across the wait, which keeps OnDamage from starting a second flash over this one.
  m_inside_material_change = true;
  m_plane_renderer->SetSharedMaterial(m_material_hit);
  co_await Seconds(kHitFlashTime);
  SetDefaultMaterial();
  m_inside_material_change = false;
}

void player_controller::SetDefaultMaterial() { m_plane_renderer->SetSharedMaterial(m_shared_material); }

void player_controller::SetDefaultMaterialSafe() {
  if (m_plane_renderer && m_shared_material) SetDefaultMaterial();
}

// A plane that flies is moved by this component, and a wreck by gravity.
void player_controller::SetFlying(bool flying) {
  if (const Ref<Body> body = Get<Body>()) {
    body->kinematic = flying;
    body->use_gravity = body->interpolate = !flying;
    body->velocity = body->angular_velocity = kZero;
  }
  alive = flying;
  death_timer = flying ? 0 : kWreckTime;
  // A crash or revival can come in the middle of a flash; a flag left set would suppress the
  // effects of later hits.
  m_inside_material_change = false;

  if (!particle_explosion) return;
  if (!flying) particle_explosion->SetActive(true);
  if (const Ref<Particles> fire = particle_explosion->Get<Particles>()) {
    if (flying) {
      fire->Stop();
    } else {
      fire->Play();
    }
  }
}

void player_controller::SetColliderEnabled(bool enabled) {
  if (const Ref<Collider> collider = Get<Collider>()) collider->SetEnabled(enabled);
}

void player_controller::Crash() {
  // The last hit may take the health below zero, and OnDamage refreshes the HUD right after this.
  health = 0;
  SetFlying(false);
  if (m_explosion_killed) m_explosion_killed->OnExplosion(GetObject().Position());
}

void player_controller::UpdateWreck(float real_delta) {
  ApplyCameraSlide();
  // The exponent makes the fall start gently and speed up: with 1.5 of the 3 seconds left,
  // 0.5^0.75 is 0.59, so the wreck has made 41% of its turn, about 24 degrees of pitch and 308 of
  // roll.
  const float fallen = 1 - Clamp01(std::pow(death_timer / kWreckTime, 0.75f));
  m_plane_transform->SetLocalEuler({kWreckPitch * fallen, m_plane_transform->LocalEuler().y, kWreckRoll * fallen});
  UpdateShadow();
  camera_movement::s_camera_pos = m_cam_transform->Position();
  BulletsManager::UpdateInternalAll();
  death_timer -= real_delta;
  if (death_timer < 0) OnGameOver();
}

void player_controller::OnGameOver() {
  Clock::SetScale(0);
  s_paused = true;
  PauseMusicAndSounds();
  if (Achievements::HasPlayingEventFlag(EventFlag::EF_NO_REVIVE) || !PlayerInventory::HasRevive()) {
    globals::GameFinished(GameFinishedReason::GFR_GAME_OVER);
  } else {
    GuiHud::ShowRevive();
  }
}

void player_controller::OnRevive() {
  lifes_cnt = 1;
  PlayerInventory::SaveCoins();
  SetFlying(true);
  SetFullHealth();
  ResetPlaneRotation();
  GetObject().SetPosition(WithZ(GetObject().Position(), camera_movement::s_camera_pos.z));

  Clock::SetScale(globals::s_game_time_scale);
  s_paused = false;
  PlayMusicAndSounds(false);
  if (BonusManager::s_instance) BonusManager::s_instance->SpawnReviveBonuses();
  ActivateTemporalShield(kReviveShieldTime, kShieldBlinkTime);
}

// Only the squared radius changes, here from 36 to 19.36, so s_player_hit_radius itself does not
// tell which size is in force.
void player_controller::OnSetSmallCollider() { s_player_hit_radius_sq = Square(s_player_hit_radius_small); }

void player_controller::OnSetNormalCollider() { s_player_hit_radius_sq = Square(s_player_hit_radius); }

void player_controller::OnTriggerEnter(Collider& other) {
  // An invulnerable weapon alone lets objects pass unnoticed, but with the shield up they still
  // get the message.
  const bool passes_through = m_player_invulnerable_weapon_cnt > 0 && !m_temporal_shield_active;
  if (!passes_through && !TailGunnerController::IsOn()) other.GetObject().Send("OnPlayerTriggerEnter");
}

void player_controller::OnSaveCheckpointMultiMission() {
  if (Achievements::HasPlayingEventFlag(EventFlag::EF_RESET_REVIVE)) PlayerInventory::s_revive_ix = 0;
  Stats::GetLevelStats()->SaveStats();
  globals::s_shop_visible = Achievements::HasPlayingEventFlag(EventFlag::EF_SHOP_VISIBLE);
}

Routine player_controller::OnLoadCheckpointCR() {
  SetFullHealth();
  Stats::GetLevelStats()->LoadStats();
  // The flag stays set for one more frame, so code that runs before then can still see that a
  // checkpoint is being loaded.
  co_await NextFrame();
  globals::s_load_check_point = false;
}

}  // namespace vantora
