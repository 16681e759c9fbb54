/*
 * Turns an upgrade level into running particle streams. `UpdateWeaponByUpgrade` poses the upgrade
 * clip, places the weapon, tunes the streams and starts them, in that order, because the tuning
 * reads the sizes that the pose has set and the start skips streams that the tuning switched off.
 * Empty list entries are filtered out before each use.
 */
#include "game/combat/weapon_particles.h"

#include "engine/animation/animation.h"
#include "engine/particles/particles.h"
#include "engine/world/type.h"
#include "game/combat/particle_damage.h"
#include "game/player/player_special_weapon.h"

namespace vantora {

namespace {

/// 0 for a stream that the upgrade clip has shrunk away.
float ParticleArea(const Particles& stream) { return stream.size > 0.001f ? Square(stream.size) : 0; }

/// Content may leave an entry of the list empty.
std::vector<Particles*> Streams(const std::vector<Ref<Particles>>& entries) {
  std::vector<Particles*> streams;
  for (Particles* stream : entries) {
    if (stream) streams.push_back(stream);
  }
  return streams;
}

}  // namespace

VANTORA_COMPONENT(WeaponParticles);

void WeaponParticles::Describe(Type<WeaponParticles>& type) {
  type.Field("particles_shuriken", &WeaponParticles::particles_shuriken)
      .Field("firerate", &WeaponParticles::firerate)
      .Field("speed", &WeaponParticles::speed)
      .Field("preview_speed", &WeaponParticles::preview_speed)
      .Field("upgrade_animation", &WeaponParticles::upgrade_animation)
      .Field("anim_len", &WeaponParticles::anim_len)
      .Field("damage", &WeaponParticles::damage)
      .Field("local_pos", &WeaponParticles::local_pos)
      .Field("preview_pos", &WeaponParticles::preview_pos)
      .Message("OnSetDamagePerSecond", &WeaponParticles::OnSetDamagePerSecond);
}

void WeaponParticles::InitWeapon() {
  for (Particles* stream : Streams(particles_shuriken)) {
    stream->GetObject().SetActive(false);
    stream->Clear();
  }
}

void WeaponParticles::ActivateWeapon() {
  // A weapon without a usable stream stays off.
  if (!Streams(particles_shuriken).empty()) GetObject().SetActive(true);
}

void WeaponParticles::StopWeaponParticles() {
  for (Particles* stream : Streams(particles_shuriken)) stream->Stop();
}

void WeaponParticles::DeactivateWeapon() {
  for (Particles* stream : Streams(particles_shuriken)) stream->GetObject().SetActive(false);
  GetObject().SetActive(false);
}

void WeaponParticles::UpdateWeaponByUpgrade(PlayerSpecialWeapon* sender) {
  if (upgrade_animation) PoseForLevel(sender);
  GetObject().SetLocalPosition(PlayerSpecialWeapon::s_main_menu_preview ? preview_pos : local_pos);
  TuneStreams();
  StartStreamsInStep();
}

// Without a sender, with a negative level or with a `max_upgrade` below 1 the pose is that of the
// highest level. Otherwise level 2 of 4 gives a ratio of 0.5, which with an `anim_len` of 1
// samples the clip at 0.5 s.
void WeaponParticles::PoseForLevel(PlayerSpecialWeapon* sender) {
  const std::vector<Ref<ClipState>> states = upgrade_animation->States();
  if (states.empty()) return;
  const int level = sender ? sender->GetUpgradeEventHack() : -1;
  const bool graded = level >= 0 && sender->max_upgrade >= 1;
  const float ratio = graded ? Clamp01(static_cast<float>(level) / static_cast<float>(sender->max_upgrade)) : 1;
  ClipState& pose = *states.front();
  pose.weight = 1;
  pose.time = ratio * anim_len;
  upgrade_animation->Sample(pose);
  pose.playing = false;
}

// Splits the damage by area. With `damage` 10 and `firerate` 2 a volley is worth 5; streams of
// sizes 1 and 2 have areas 1 and 4, so their particles deal 1 and 4, and two volleys a second add
// up to 10.
void WeaponParticles::TuneStreams() {
  const std::vector<Particles*> streams = Streams(particles_shuriken);
  float total_area = 0;
  for (const Particles* stream : streams) total_area += ParticleArea(*stream);
  const float volley_damage = firerate > 0 ? damage / firerate : 1;

  for (Particles* stream : streams) {
    const float area = ParticleArea(*stream);
    stream->GetObject().SetActive(area > 0);
    // A stream that gets past this has an area above 0, so `total_area` cannot be 0 in the
    // division below.
    if (area == 0) continue;
    stream->speed = PlayerSpecialWeapon::s_main_menu_preview ? preview_speed : speed;
    stream->rate = firerate;
    if (const auto dealer = stream->Get<particle_damage_raycast_shuriken>())
      dealer->SetDamageCalc(volley_damage * area / total_area);
  }
}

// The first stream already playing sets the time, and newly started ones are advanced to it, so
// that a stream gained by an upgrade emits in step with the rest. If none is playing, they all
// begin at 0.
void WeaponParticles::StartStreamsInStep() {
  const std::vector<Particles*> streams = Streams(particles_shuriken);
  const auto leader = std::ranges::find_if(streams, [](const Particles* stream) { return stream->IsPlaying(); });
  const float time = leader != streams.end() ? (*leader)->Time() : 0;
  for (Particles* stream : streams) {
    if (!stream->GetObject().IsActiveSelf() || stream->IsPlaying()) continue;
    stream->Play();
    if (time != 0) stream->Advance(time);
  }
}

}  // namespace vantora
