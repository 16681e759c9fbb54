/*
 * Plays a blast as up to three routines side by side: particles with a flash, sounds, and a gust
 * of wind. OnCreate has to run first, because it copies the particle fields into the list that
 * playback walks and builds the pool of lights. Every OnExplosion variant ends in Play, so blasts
 * may overlap; they share the light index, the time of the last sound and the countdown
 * m_deactivate_time, which is 0 when no routine runs it. Whatever stops that routine must
 * therefore set it back to 0.
 */
#include "game/destruction/explosion.h"

#include "engine/animation/animation.h"
#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/math/random.h"
#include "engine/particles/particles.h"
#include "engine/render/light.h"
#include "engine/world/type.h"
#include "game/core/sound_manager_qyr.h"
#include "game/destruction/explosion_set_list.h"
#include "game/player/camera_movement.h"
#include "game/rendering/wind_zones_manager.h"

namespace vantora {

namespace {

constexpr float kMinWindTime = 0.1f;
/// How long the wind's own curve swings on after its attack.
constexpr float kWindCurveTail = 2;

bool IsBurstOnly(const Particles& emitter) { return emitter.rate == 0 && !emitter.bursts.empty(); }

/// A second's worth of its rate, or else its first burst, all at once.
void EmitBlast(Particles& emitter) {
  // A rate of 40 emits 40, a rate of 0 with a first burst of 12 emits 12, and a rate of 0.4 or an
  // emitter with neither still emits 1.
  emitter.Emit(std::max(IsBurstOnly(emitter) ? emitter.bursts.front().count : ToInt(emitter.rate), 1));
}

bool IsAudible(const SoundSource* sound) { return sound && sound->GetObject().IsActiveSelf(); }

void PlaySound(SoundSource* sound, float pitch_spread) {
  if (!sound || Listener::s_volume == 0) return;
  // A spread of 0.1 gives a pitch between 0.9 and 1.1; 0 leaves the pitch as it was set.
  if (pitch_spread != 0) sound->pitch = Random().Real(1 - pitch_spread, 1 + pitch_spread);
  SoundManagerQyr::Play(sound);
}

}  // namespace

VANTORA_COMPONENT(explosion);
VANTORA_CLASS_STATE(explosion, ClassState::StartingValues(explosion::s_wind_zone_id));

void explosion::Describe(Type<explosion>& type) {
  type.Base<ExplosionBase>()
      .Field("particle_1", &explosion::particle_1)
      .Field("particle_delay_1", &explosion::particle_delay_1)
      .Field("particle_offset_y_1", &explosion::particle_offset_y_1)
      .Field("particle_2", &explosion::particle_2)
      .Field("particle_delay_2", &explosion::particle_delay_2)
      .Field("particle_offset_y_2", &explosion::particle_offset_y_2)
      .Field("particle_3", &explosion::particle_3)
      .Field("particle_delay_3", &explosion::particle_delay_3)
      .Field("particle_offset_y_3", &explosion::particle_offset_y_3)
      .Field("particle_4", &explosion::particle_4)
      .Field("particle_delay_4", &explosion::particle_delay_4)
      .Field("particle_offset_y_4", &explosion::particle_offset_y_4)
      .Field("particle_instanced", &explosion::particle_instanced)
      .Field("particle_set_pos", &explosion::particle_set_pos)
      .Field("particle_set_rot", &explosion::particle_set_rot)
      .Field("sound_1", &explosion::sound_1)
      .Field("sound_delay_1", &explosion::sound_delay_1)
      .Field("randomize_pitch_1", &explosion::randomize_pitch_1)
      .Field("sound_2", &explosion::sound_2)
      .Field("sound_delay_2", &explosion::sound_delay_2)
      .Field("randomize_pitch_2", &explosion::randomize_pitch_2)
      .Field("delay_between_sounds", &explosion::delay_between_sounds)
      .Field("disable_particles", &explosion::disable_particles)
      .Field("wind_zone_radius", &explosion::wind_zone_radius)
      .Field("wind_zone_intensity", &explosion::wind_zone_intensity)
      .Field("wind_zone_attack_time", &explosion::wind_zone_attack_time)
      .Field("wind_zone_decay_time", &explosion::wind_zone_decay_time)
      .Field("wind_zone_use_explosion_curve", &explosion::wind_zone_use_explosion_curve)
      .Field("explosion_light", &explosion::explosion_light)
      .Field("explosion_light_offset_y", &explosion::explosion_light_offset_y)
      .Field("explosion_light_pool_cnt", &explosion::explosion_light_pool_cnt)
      .Field("freeze_light", &explosion::freeze_light)
      .Field("use_hit_light_color", &explosion::use_hit_light_color)
      .Field("hit_light_color", &explosion::hit_light_color);
}

void explosion::OnCreate() {
  PrepareParticles();
  if (explosion_light) PrepareLights();
  wind_zone_attack_time = std::max(wind_zone_attack_time, kMinWindTime);
  wind_zone_decay_time = std::max(wind_zone_decay_time, kMinWindTime);
}

void explosion::PrepareParticles() {
  // Copied once, so a later change to the particle fields has no effect on playback.
  m_particle_info_list = {{{particle_1, particle_delay_1, particle_offset_y_1},
                           {particle_2, particle_delay_2, particle_offset_y_2},
                           {particle_3, particle_delay_3, particle_offset_y_3},
                           {particle_4, particle_delay_4, particle_offset_y_4}}};
  float longest_life = 0;
  for (ParticleExplosionInfo& entry : m_particle_info_list) {
    if (!entry.particle_go) continue;
    entry.particle_shuriken = entry.particle_go->Get<Particles>();
    if (entry.particle_shuriken) longest_life = std::max(longest_life, entry.particle_shuriken->lifetime);
    // A template shows nothing anyway, and others copy it as it is.
    if ((particle_instanced || particle_set_pos) && !entry.particle_go->IsTemplate())
      entry.particle_go->SetActive(false);
  }
  // Longest lifetime plus a second to spare: emitters of 2 and 3 seconds give 4.
  m_max_energy = longest_life + 1;
  for (Object* object : disable_particles) SetShown(object, false);
}

void explosion::PrepareLights() {
  Object& first = explosion_light->GetObject();
  first.SetActive(false);
  // The original is the pool's first light, so a size of 10 makes 9 copies, and a size of 1 or
  // less makes none.
  m_explosion_light_instances = {first};
  for (int i = 1; i < explosion_light_pool_cnt; ++i) {
    m_explosion_light_instances.push_back(first.Copy(kZero, first.Rotation()));
    m_explosion_light_instances.back()->SetParent(&GetObject());
  }
}

void explosion::OnExplosion(Vec3 position, Quat rotation) {
  // Without this switch the rotation is dropped and only the position counts. The move comes
  // before Play, so effects played in place appear at the blast.
  if (particle_set_rot) {
    GetObject().SetPosition(position);
    GetObject().SetRotation(rotation);
  }
  Play(position, nullptr);
}

void explosion::Play(Vec3 position, Object* attach_to) {
  StartRoutine(ExplosionParticle(position, attach_to));
  if (sound_1 || sound_2) StartRoutine(ExplosionSound());
  if (wind_zone_radius != 0 && wind_zone_intensity != 0) StartRoutine(ExplosionWindZone(position));
}

Routine explosion::ExplosionParticle(Vec3 position, Ref<Object> attach_to) {
  if (use_hit_light_color) {
    ExplosionSetList::s_custom_hit_light_color = hit_light_color;
    ExplosionSetList::s_use_custom_hit_light_color = true;
  }
  for (const ParticleExplosionInfo& entry : m_particle_info_list) {
    // An empty entry's delay is skipped with it. Delays of 0.5 and 0.2 play the second entry at
    // 0.7 seconds.
    if (entry.particle_go && entry.particle_delay != 0) co_await Seconds(entry.particle_delay);
    if (entry.particle_go) PlayEntry(entry, position + kUp * entry.particle_offset_y, attach_to);
    // Tied to the first slot rather than its effect, so a blast without particle_1 still flashes.
    if (&entry == &m_particle_info_list.front() && !m_explosion_light_instances.empty()) Flash(position);
  }
  if (particle_instanced || !particle_set_pos) co_return;
  // The exchange winds the countdown to its full length and tells whether one was running; only a
  // blast that finds 0 starts a routine.
  if (std::exchange(m_deactivate_time, m_max_energy) == 0) StartRoutine(SelfDeactivateCR());
}

void explosion::PlayEntry(const ParticleExplosionInfo& entry, Vec3 position, Object* attach_to) {
  Particles* emitter = entry.particle_shuriken;
  if (particle_instanced) {
    // The index comes from the entry's address, so entry must refer into m_particle_info_list and
    // not to a copy.
    CopyPool& pool = m_copy_pools[&entry - m_particle_info_list.data()];
    const Ref<Object> copy = pool.Copy(*entry.particle_go, position, kNoRotation);
    if (const Ref<Particles> copied = copy->Get<Particles>()) copied->emitting = true;
    copy->SetActive(true);
    if (attach_to) copy->SetParent(attach_to);
  } else if (particle_set_pos) {
    // Keeps a countdown from an earlier blast from switching off this entry too soon. At 0 it
    // stays 0, or ExplosionParticle would take it for a running countdown and start none.
    if (m_deactivate_time != 0) m_deactivate_time = m_max_energy;
    entry.particle_go->SetPosition(position);
    entry.particle_go->SetActive(true);
    if (emitter) EmitBlast(*emitter);
  } else if (emitter) {
    const bool first = &entry == &m_particle_info_list.front();
    // In place, a first entry with a rate gets its particles in one go, and a burst-only one is
    // played. Later entries are just set emitting.
    if (first && !IsBurstOnly(*emitter)) return EmitBlast(*emitter);
    emitter->emitting = true;
    if (first) emitter->Play();
  }
}

void explosion::Flash(Vec3 position) {
  // Lights are taken in turn: with 10 in the pool the eleventh flash takes the first one again,
  // lit or not.
  const Ref<Object> light = m_explosion_light_instances[m_explosion_light_ix++ % m_explosion_light_instances.size()];
  Vec3 offset_direction = kUp;
  if (const Object* camera = camera_movement::s_camera_transform; camera && freeze_light) {
    light->SetRotation(camera->Rotation());
    offset_direction = -camera->Forward();
  }
  light->SetPosition(position + offset_direction * explosion_light_offset_y);
  light->SetActive(true);
  const Ref<Animation> animation = light->Get<Animation>();
  const Ref<ClipState> flash = animation ? animation->DefaultState() : nullptr;
  if (flash) animation->Play();
  StartRoutine(DeactivateLightCR(light, (flash ? flash->Length() : 0) + 0.1f));
}

Routine explosion::DeactivateLightCR(Ref<Object> light, float delay) {
  co_await Seconds(delay);
  SetShown(light, false);
}

// Every further blast winds the countdown back.
Routine explosion::SelfDeactivateCR() {
  constexpr float kOver = 0.001f;
  while (m_deactivate_time > kOver) {
    // Never quite 0, which would let a blast start a second countdown.
    m_deactivate_time = std::max(m_deactivate_time - Clock::Delta(), kOver);
    co_await NextFrame();
  }
  m_deactivate_time = 0;
  for (const ParticleExplosionInfo& entry : m_particle_info_list) SetShown(entry.particle_go, false);
}

Routine explosion::ExplosionSound() {
  if (delay_between_sounds != 0) {
    // A time that lies ahead is from an earlier scene.
    const float since = Clock::SceneTime() - m_last_sound_play_time;
    // A silent blast leaves the time alone. With a gap of 0.2, after a sound at 1.0 a blast at 1.1
    // is silent and one at 1.25 is heard.
    if (since >= 0 && since < delay_between_sounds) co_return;
    m_last_sound_play_time = Clock::SceneTime();
  }
  if (IsAudible(sound_1)) {
    if (sound_delay_1 != 0) co_await Seconds(sound_delay_1);
    PlaySound(sound_1, randomize_pitch_1);
  }
  // sound_delay_2 counts from the start of the first sound, or from the blast if that one is not
  // audible.
  if (IsAudible(sound_2)) {
    if (sound_delay_2 != 0) co_await Seconds(sound_delay_2);
    PlaySound(sound_2, randomize_pitch_2);
  }
}

Routine explosion::ExplosionWindZone(Vec3 position) {
  // The zone is the manager's, and this explosion may outlive that.
  const Ref<WindZonesManager> wind = WindZonesManager::s_instance;
  if (!wind) co_return;
  // Counted across all explosions, so that zones that exist at the same time have ids of their own
  // for RemoveWindZone.
  const int id = s_wind_zone_id++;
  WindZoneData* zone =
      wind->AddWindZone(id, position, wind_zone_radius, wind_zone_use_explosion_curve ? wind_zone_attack_time : 0);
  if (!zone) co_return;

  if (wind_zone_use_explosion_curve) {
    zone->m_windzone_intensity = wind_zone_intensity;
    co_await Seconds(wind_zone_attack_time + kWindCurveTail);
  } else {
    // left runs down, so the share rises from 0 to 1: halfway, an intensity of 2 stands at 1. The
    // test of wind comes before each write, because zone must not be touched once the manager is
    // gone.
    for (float left = wind_zone_attack_time; left > 0 && wind; left -= Clock::Delta()) {
      zone->m_windzone_intensity = wind_zone_intensity * (1 - SmoothStep(left / wind_zone_attack_time));
      co_await NextFrame();
    }
    for (float left = wind_zone_decay_time; left > 0 && wind; left -= Clock::Delta()) {
      zone->m_windzone_intensity = wind_zone_intensity * SmoothStep(left / wind_zone_decay_time);
      co_await NextFrame();
    }
  }
  if (wind) wind->RemoveWindZone(id);
}

void explosion::DeactivateLightsAll() {
  for (Object* light : m_explosion_light_instances) SetShown(light, false);
  m_explosion_light_ix = 0;
}

void explosion::StopAllCoroutinesMy() {
  // Ends SelfDeactivateCR before it can clear the countdown. A value left above 0 would keep the
  // next blast from starting a new one, and its particle objects would stay on.
  StopAllRoutines();
  m_deactivate_time = m_last_sound_play_time = 0;
}

void explosion::OnDisable() {
  DeactivateLightsAll();
  m_last_sound_play_time = 0;
  if (!GetObject().IsActive()) m_deactivate_time = 0;  // Its countdown has ended with the object's activity.
}

void explosion::CheckContent(std::vector<std::string>& problems) const {
  if (explosion_light && &explosion_light->GetObject() == &GetObject()) {
    problems.push_back("explosion_light must be on an object of its own, because that is switched off and copied");
  }
  // PlayEntry tests particle_instanced first, so with both set the objects would never be moved.
  if (particle_instanced && particle_set_pos)
    problems.push_back("particle_set_pos needs particle_instanced to be false");
}

}  // namespace vantora
