/*
 * Turns each tick of the gun's timer into a single shot or a burst, and each shot into muzzle
 * effects and bullets. A burst runs as a routine that either fires fans at intervals or lets one
 * continuous stream play. Single shots and fans both go through CannonFire, which picks the
 * cannons, and then CreateBullet, which picks the aim and the source. m_spread_rot_time ties it
 * together: above zero it marks a running burst, and it must come back to exactly zero before
 * another can start.
 */
#include "game/combat/weapons.h"

#include "engine/animation/animation.h"
#include "engine/audio/sound_source.h"
#include "engine/math/random.h"
#include "engine/particles/particles.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "game/combat/bullets_manager.h"
#include "game/core/sound_manager_qyr.h"
#include "game/destruction/damage_projector.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"

namespace vantora {

namespace {

constexpr float kLightFlashTime = 0.2f;

Quat Heading(float yaw) { return FromEuler(0, yaw, 0); }

}  // namespace

void weapons::OnCannonFire() {
  if (!m_player_weapon && !s_enemy_shooting_enabled) return;
  // A tick during a running burst falls through to a plain shot, which is turned by the fan's
  // current angle.
  if (FiresBursts() && m_spread_rot_time == 0) return SpreadCannonFire();
  PlayShootSound();
  CannonFire(Fan::kNo);
}

void weapons::PlayShootSound() {
  if (Listener::s_volume == 0 || PlayerSpecialWeapon::s_main_menu_preview) return;
  SoundSource* sound = nullptr;
  // A looping sound is left out here, so the list gets its turn instead.
  if (shoot_sound && !shoot_sound->loop) {
    sound = shoot_sound;
  } else if (!shoot_sound_list.empty()) {
    sound = shoot_sound_list[m_shoot_sound_ix++ % shoot_sound_list.size()];
  }
  if (!sound) return;
  if (sound_randomize_pitch != 0) sound->pitch = Random().Real(1 - sound_randomize_pitch, 1 + sound_randomize_pitch);
  SoundManagerQyr::Play(sound);
}

void weapons::CannonFire(Fan fan) {
  std::size_t first = 0;
  // The longest list sets the count, so a flash, light or animation without a cannon still plays;
  // bullets need a cannon.
  std::size_t end =
      std::max({cannon_list.size(), m_shoot_particle_system_list.size(), light_list.size(), animation_list.size()});
  if (one_shot_per_cannon) {
    if (cannon_list.empty()) return;
    first = m_cannon_ix;
    end = first + 1;
    // Moves on once for each call, so a whole fan leaves from one cannon. Three cannons go 0, 1,
    // 2, 0.
    m_cannon_ix = end % cannon_list.size();
  }
  for (std::size_t i = first; i < end; ++i) ShowShot(i);

  // A fractional count is rounded up: 2.5 gives three bullets.
  const int steps = fan == Fan::kYes ? CeilToInt(spread_cnt) : 1;
  for (int step = 0; step < steps; ++step) {
    if (fan == Fan::kYes) UpdateSpreadAnimatedBulletSpeed(step);
    for (std::size_t i = first; i < end; ++i) {
      if (const Ref<Object> cannon = Cannon(i)) CreateBullet(*cannon);
    }
    // From -20 with a part of 10, five bullets leave at -20, -10, 0, 10 and 20, and the angle is
    // left at 30 until the next fan sets it again.
    if (fan == Fan::kYes) m_angle_offset += m_spread_angle_part;
  }
}

void weapons::ShowShot(std::size_t index) {
  const Ref<Object> cannon = Cannon(index);
  Particles* flash = index < m_shoot_particle_system_list.size() ? m_shoot_particle_system_list[index] : nullptr;
  if (flash && (cannon || !shoot_particle_external)) {
    if (shoot_particle_external) flash->GetObject().SetPosition(cannon->Position());
    flash->GetObject().SetActive(true);
    flash->Emit(1);
  }
  if (index < light_list.size() && light_list[index]) StartRoutine(FlashLightCR(index));
  if (index < animation_list.size() && animation_list[index]) animation_list[index]->Play();
}

Routine weapons::FlashLightCR(std::size_t index) {
  const Ref<Light> light = light_list[index];
  // A light that is already on is left to its running flash; a second routine would fight over its
  // intensity.
  if (light->GetObject().IsActiveSelf()) co_return;
  light->GetObject().SetActive(true);
  for (float left = kLightFlashTime; left > 0; left -= Clock::Delta()) {
    // Halfway through the flash the light has half its stored intensity. Both lists are read by
    // the same index, so they must stay parallel.
    light->intensity = m_light_intensity_list[index] * left / kLightFlashTime;
    co_await NextFrame();
  }
  light->GetObject().SetActive(false);
  // A copy of this gun takes the light as it finds it.
  light->intensity = m_light_intensity_list[index];
}

// One bullet

void weapons::CreateBullet(Object& cannon) {
  if (!m_bullet_particle_system && !bullet_canon_mng) return;
  if (m_player_weapon) return CreatePlayerBullet(cannon);

  const Vec3 origin = EnemyShotOrigin(cannon);
  const float yaw = EnemyShotYaw(cannon, origin);
  if (m_bullet_particle_system) return EmitEnemyParticle(origin, yaw);
  // Level shots keep only a yaw, the aimed one plus the fan's angle. Otherwise the cannon's full
  // rotation counts, the aimed yaw goes unused, and the fan turns about the cannon's own right or
  // up axis.
  const bool level = canon_use_pitch || shoot_enemy_height;
  const Quat rotation = level ? Heading(yaw + m_angle_offset)
                              : cannon.Rotation() * AngleAxis(m_angle_offset, spread_rot_axis_XYZ == 0 ? kRight : kUp);
  bullet_canon_mng->EmitBullet(&cannon, origin, rotation, bullet_speed);
}

// The stream of a burst replaces single bullets here. Particle bullets take the cannon's full
// rotation without the fan's angle, while pooled ones take its yaw plus that angle.
void weapons::CreatePlayerBullet(Object& cannon) {
  if (fixed_bullet_particler) return;
  if (m_bullet_particle_system) return EmitParticleBullet(cannon.Position(), cannon.Rotation());
  bullet_canon_mng->EmitBullet(&cannon, cannon.Position(), Heading(cannon.Euler().y + m_angle_offset), bullet_speed,
                               m_forced_enemy_to_follow, use_forced_enemy_to_follow);
}

Vec3 weapons::EnemyShotOrigin(const Object& cannon) const {
  if (canon_use_pitch) return DamageProjector::DamageProjectPoint(cannon.Position());
  return shoot_enemy_height ? WithY(cannon.Position(), player_controller::s_player_height) : cannon.Position();
}

float weapons::EnemyShotYaw(const Object& cannon, Vec3 origin) const {
  const Object* camera = camera_movement::s_camera_transform;
  const Object* player = player_controller::s_player_transform;
  // Half a turn from the camera's yaw faces back against its view: a camera at 30 gives -150
  // before the attack's own angles. Without a camera the cannon's yaw is used below.
  if (m_shoot_dir_type == ShootDirectionType::SHOOT_TO_CAMERA && camera)
    return m_attack_rot + camera->Euler().y - 180 + m_attack_rot_spread;
  if (m_shoot_dir_type != ShootDirectionType::SHOOT_TO_PLAYER || !player) return cannon.Euler().y + m_attack_rot_spread;

  Vec3 to_player = player->Position() - origin;
  // Leads the target by as far as the rail carries it meanwhile.
  if (m_bullet_particle_system && GetBulletSpeed() != 0)
    to_player.z += camera_movement::s_speed * Length(to_player) / GetBulletSpeed();
  return std::atan2(to_player.x, to_player.z) * kRadToDeg;
}

void weapons::EmitEnemyParticle(Vec3 origin, float yaw) {
  float fan_angle = m_angle_offset;
  // With a fan angle of 40, an offset of 2 and a weight of 0.25, the bullet starts 2 units out at
  // 40 degrees but flies at 10. The start must be moved before the angle is scaled.
  if (spread_pos_offset != 0) {
    origin += Heading(yaw + fan_angle) * kForward * spread_pos_offset;
    fan_angle *= spread_pos_angle_weight;
  }
  // The speed belongs to the emitter, so it is set for this one bullet and put back afterwards.
  if (bullet_speed != 0) m_bullet_particle_system->speed = bullet_speed;
  EmitParticleBullet(origin, Heading(yaw + fan_angle));
  if (bullet_speed != 0) m_bullet_particle_system->speed = m_orig_bullet_speed;
}

void weapons::EmitParticleBullet(Vec3 position, Quat rotation) {
  Object& emitter = m_bullet_particle_system->GetObject();
  emitter.SetPosition(position);
  emitter.SetRotation(rotation);
  emitter.SetActive(true);
  m_bullet_particle_system->Emit(1);
}

// Bursts

void weapons::SpreadCannonFire() { StartRoutine(SpreadCannonFireCR()); }

Routine weapons::SpreadCannonFireCR() {
  if (sound_only_first_bullet) PlayShootSound();
  // Marks the burst as running, so that further ticks don't start a second one.
  m_spread_rot_time = spread_rot_time;
  if (play_animation) PlayBurstAnimation();

  const Ref<Particles> stream = fixed_bullet_particler ? m_bullet_particle_system : nullptr;
  if (!stream) {
    for (float countdown = 0; m_spread_rot_time > 0; countdown -= Clock::Delta()) {
      if (countdown <= 0) {
        countdown = m_spread_cannon_timer;
        FireNextFan();
      }
      // The timer may start the next burst before this would wake again, and it must not join in.
      if (m_spread_rot_time > 0) co_await NextFrame();
    }
    co_return;
  }

  // Placed before it plays, so that the first particles don't come from the stream's old position.
  if (canon_use_pitch) PlaceStream();
  stream->GetObject().SetActive(true);
  stream->Play();
  if (canon_use_pitch) {
    while (m_spread_rot_time > 0) {
      PlaceStream();
      m_spread_rot_time -= Clock::Delta();
      co_await NextFrame();
    }
  } else {
    co_await Seconds(spread_rot_time);
  }
  // The loop above can end below zero, and the wait leaves the full time standing; OnCannonFire
  // needs exactly zero.
  m_spread_rot_time = 0;
  stream->Stop();
}

void weapons::PlayBurstAnimation() {
  play_animation->Play();
  for (ClipState* state : play_animation->States()) {
    // A clip of 3 seconds in a burst of 1.5 plays at speed 2, or at -2 from its end when backward.
    state->speed = (play_anim_backward ? -state->Length() : state->Length()) / spread_rot_time;
    if (play_anim_backward) state->time = state->Length();
  }
}

// Fans use up the burst's time, not the clock.
void weapons::FireNextFan() {
  m_spread_rot_time -= m_spread_cannon_timer;
  if (m_spread_rot_time < 1e-5f) m_spread_rot_time = 0;  // Rounding must not leave room for one more.
  // The time is already deducted, so the first fan is turned too: four fans over 40 degrees stand
  // at 10, 20, 30 and 40 past the offset.
  m_angle_offset = spread_range_offset + spread_rot_angle * (1 - m_spread_rot_time / spread_rot_time);
  if (!sound_only_first_bullet) PlayShootSound();
  CannonFire(Fan::kYes);
}

void weapons::PlaceStream() {
  const Ref<Object> cannon = Cannon(0);
  if (!cannon) return;
  Object& stream = m_bullet_particle_system->GetObject();
  // When the projection fails, the stream keeps its last place and heading, but the shadow offset
  // still follows the cannon.
  if (const std::optional<Vec3> seen_at = DamageProjector::TryProjectPoint(cannon->Position())) {
    stream.SetPosition(*seen_at);
    stream.SetRotation(Heading(cannon->Euler().y));
  }
  const Ref<Renderer> renderer = fixed_particler_shadow ? stream.Get<Renderer>() : nullptr;
  if (const Ref<Material> material = renderer ? renderer->OwnMaterial() : nullptr) {
    material->SetVector("_ShadowProjOffset", Vec4(cannon->Position() - stream.Position(), 0));
  }
}

}  // namespace vantora
