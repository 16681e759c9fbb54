/*
 * Hands out shared explosion sets and plays the effects of hits and falling planes from small
 * pools. The static calls work through `s_instance`, which `Find` fills from the weapons object
 * when it is empty. Hit sounds and lights are taken in rotation, while a falling plane borrows a
 * sound source and must give it back through `StopFallingPlaneSound`. `ClearStaticData` puts the
 * pools to rest between scenes, because the component outlives them.
 */
#include "game/destruction/explosion_set_list.h"

#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/math/random.h"
#include "engine/particles/particles.h"
#include "engine/render/light.h"
#include "engine/world/type.h"
#include "game/core/global_player_data.h"
#include "game/destruction/damage_projector.h"
#include "game/destruction/explosion_set.h"
#include "game/player/camera_movement.h"

namespace vantora {

namespace {

constexpr float kHitLightTime = 0.05f;

void Restart(SoundSource* sound, float low_pitch, float high_pitch) {
  if (!sound) return;
  sound->Stop();
  sound->pitch = Random().Real(low_pitch, high_pitch);
  sound->Play();
}

}  // namespace

VANTORA_COMPONENT(ExplosionSetList);
VANTORA_CLASS_STATE(ExplosionSetList, ClassState::Reset(Lasting::kScene, &ExplosionSetList::ClearStaticData),
                    ClassState::StartingValues(ExplosionSetList::s_instance, ExplosionSetList::s_last_hit_point,
                                               ExplosionSetList::s_custom_hit_light_color,
                                               ExplosionSetList::s_use_custom_hit_light_color));

void ExplosionSetList::Describe(Type<ExplosionSetList>& type) {
  type.Field("explosion_set_plane", &ExplosionSetList::explosion_set_plane)
      .Field("explosion_set_tank", &ExplosionSetList::explosion_set_tank)
      .Field("explosion_set_factory", &ExplosionSetList::explosion_set_factory)
      .Field("explosion_set_freezer", &ExplosionSetList::explosion_set_freezer)
      .Field("falling_plane_sounds", &ExplosionSetList::falling_plane_sounds)
      .Field("falling_plane_particle", &ExplosionSetList::falling_plane_particle)
      .Field("falling_part_particle", &ExplosionSetList::falling_part_particle)
      .Field("hit_sounds", &ExplosionSetList::hit_sounds)
      .Field("hit_particle", &ExplosionSetList::hit_particle)
      .Field("hit_lights", &ExplosionSetList::hit_lights)
      .Field("light_offset", &ExplosionSetList::light_offset)
      .Field("hit_light_color", &ExplosionSetList::hit_light_color);
}

void ExplosionSetList::FallingPlaneSoundInfo::Describe(Type<FallingPlaneSoundInfo>& type) {
  type.Field("audio_source", &ExplosionSetList::FallingPlaneSoundInfo::audio_source);
}

Ref<ExplosionSetList> ExplosionSetList::Find() {
  if (s_instance) return s_instance;
  const Ref<Object> armoury = GlobalPlayerData::GetSafeWeaponsInstance();
  // A failed lookup leaves `s_instance` empty, so the next call simply tries again.
  if (const auto list = armoury ? armoury->Get<ExplosionSetList>() : nullptr) list->InitExplosionSetList();
  return s_instance;
}

void ExplosionSetList::InitExplosionSetList() {
  s_instance = this;
  // The order must follow eExplosionSetType, since GetExplosionSet indexes by ordinal:
  // EXPLOSION_SET_NONE is 0 and gives the empty entry, EXPLOSION_SET_TANK is 2 and gives
  // explosion_set_tank.
  m_explosion_set_list = {nullptr, explosion_set_plane, explosion_set_tank, explosion_set_factory,
                          explosion_set_freezer};
}

Ref<ExplosionSet> ExplosionSetList::GetExplosionSet(eExplosionSetType set_type) {
  return Find() ? s_instance->m_explosion_set_list.at(Ordinal(set_type)) : nullptr;
}

void ExplosionSetList::ClearStaticData() {
  if (!s_instance) return;
  // A slot still marked by a plane of the old scene would be passed over by PlayFallingPlaneSound.
  for (FallingPlaneSoundInfo& slot : s_instance->falling_plane_sounds) slot.sender = nullptr;
  // A flash that was cut off before PlayHitLightCR could end it would otherwise stay lit.
  for (const Light* light : s_instance->hit_lights) {
    if (light) light->GetObject().SetActive(false);
  }
  s_last_hit_point = kZero;
  s_use_custom_hit_light_color = false;
}

void ExplosionSetList::PlayHitSound() {
  // The empty test also guards the remainder against a division by zero. With three sounds the
  // hits use 0, 1, 2, 0; muted hits do not move the counter.
  if (Listener::s_volume != 0 && !hit_sounds.empty())
    Restart(hit_sounds[m_hit_sound_ix++ % hit_sounds.size()], 0.97f, 1.03f);
}

void ExplosionSetList::PlayHitParticle(const Object& hit_object) {
  if (!hit_particle) return;
  const Vec3 offset{Random().Real(-4, 4), 5, Random().Real(-4, 4)};
  hit_particle->GetObject().SetPosition(hit_object.Position() + offset);
  hit_particle->Emit(1);
}

void ExplosionSetList::PlayHitLight(const Object& hit_object) {
  // PlayHitLightCR takes a remainder by the number of lights, so it must not start when there are
  // none.
  if (!hit_lights.empty()) StartRoutine(PlayHitLightCR(hit_object.Position()));
}

Routine ExplosionSetList::PlayHitLightCR(Vec3 target_position) {
  const Ref<Light> light = hit_lights[m_hit_light_ix++ % hit_lights.size()];
  // The point belongs to this hit alone, lit or not: left over, it would move the next hit's light.
  const Vec3 hit = std::exchange(s_last_hit_point, kZero);
  if (!light) co_return;
  // The hit was on the flight plane; the light belongs where that is seen at the target's own height.
  Vec3 point = target_position;
  if (Length(hit) >= 1e-5f) {
    const Vec3 camera = camera_movement::s_camera_pos;
    // The line from the camera through the hit is followed to the target's height. With the camera
    // at (0, 100, 0), the hit at (0, 50, 30) and the target at y 0, the light goes to (0, 0, 60).
    // Where the line misses that plane, the hit itself serves.
    point = Intersect({camera, hit - camera}, {kUp, target_position}).value_or(hit);
  }
  light->GetObject().SetPosition(point + CameraHeading() * light_offset.z + kUp * light_offset.y);
  light->color = s_use_custom_hit_light_color ? s_custom_hit_light_color : hit_light_color;
  light->GetObject().SetActive(true);
  co_await Seconds(kHitLightTime);
  light->GetObject().SetActive(false);
}

void ExplosionSetList::PlayFallingPlaneSound(Object& sender) {
  // Tested before a slot is taken, so that planes falling while the sound is off do not use up the
  // sources.
  if (Listener::s_volume == 0) return;
  for (FallingPlaneSoundInfo& slot : falling_plane_sounds) {
    if (slot.sender) continue;
    slot.sender = sender;
    return Restart(slot.audio_source, 0.8f, 1.3f);
  }
}

// A plane that got no source, because they were taken or the sound was off, matches no slot and
// changes nothing.
void ExplosionSetList::StopFallingPlaneSound(const Object& sender) {
  for (FallingPlaneSoundInfo& slot : falling_plane_sounds) {
    if (slot.sender != &sender) continue;
    slot.sender = nullptr;
    if (slot.audio_source) slot.audio_source->Stop();
    return;
  }
}

void ExplosionSetList::CheckContent(std::vector<std::string>& problems) const {
  for (const ExplosionSet* set :
       {explosion_set_plane, explosion_set_tank, explosion_set_factory, explosion_set_freezer}) {
    // A set under the same root as this list passes even as a template, since the two then belong
    // to one object tree.
    if (set && set->GetObject().IsTemplate() && &set->GetObject().Root() != &GetObject().Root()) {
      problems.push_back(set->Name() + " is a template, but the sets must be objects of the scene");
    }
  }
}

}  // namespace vantora
