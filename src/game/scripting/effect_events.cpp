/*
 * Plays explosions, emitters and fog blends when the level script sends "OnRunEvent". The
 * explosion and particle events give their lists to `ActInTurn`, which acts within the call if no
 * entry has a delay and otherwise walks a copy of the list in a routine. The fog event only passes
 * its values on to the render settings.
 */
#include "game/scripting/effect_events.h"

#include "engine/particles/particles.h"
#include "engine/world/type.h"
#include "game/destruction/explosion_base.h"
#include "game/rendering/render_settings_my.h"

namespace vantora {

void EventExplosionList::EventExplosionInfo::Describe(Type<EventExplosionInfo>& type) {
  type.Field("explosion_pos_trans", &EventExplosionInfo::explosion_pos_trans)
      .Field("delay", &EventExplosionInfo::delay);
}

VANTORA_COMPONENT(EventExplosionList);

void EventExplosionList::Describe(Type<EventExplosionList>& type) {
  type.Field("explosion_obj", &EventExplosionList::explosion_obj)
      .Field("explosions_list", &EventExplosionList::explosions_list)
      .Message("OnRunEvent", &EventExplosionList::OnRunEvent);
}

void EventExplosionList::OnRunEvent() {
  if (!IsEnabled() || !explosion_obj) return;
  ShareExplosion(explosion_obj);
  // The delays count from the run, so entries at 0, 0.5, 0.5 and 2 wait 0, 0.5, 0 and 1.5 seconds
  // in turn. The effect is captured by value and tested again for each entry, as it may have gone
  // during a wait.
  ActInTurn(*this, explosions_list, [effect = explosion_obj](const EventExplosionInfo& entry) {
    const Object* place = entry.explosion_pos_trans;
    if (place && effect) effect->OnExplosion(place->Position(), place->Rotation());
  });
}

void EventParticles::EventParticlesInfo::Describe(Type<EventParticlesInfo>& type) {
  type.Field("particle_go", &EventParticlesInfo::particle_go)
      .Field("delay", &EventParticlesInfo::delay)
      .Field("duration", &EventParticlesInfo::duration);
}

VANTORA_COMPONENT(EventParticles);

void EventParticles::Describe(Type<EventParticles>& type) {
  type.Field("particles", &EventParticles::particles).Message("OnRunEvent", &EventParticles::OnRunEvent);
}

void EventParticles::OnRunEvent() {
  if (!IsEnabled()) return;
  ActInTurn(*this, particles, [this](const EventParticlesInfo& entry) {
    // Each emitter gets a routine of its own, so a long emission does not hold up the next entry.
    if (entry.particle_go) StartRoutine(EmitCR(entry.particle_go, entry.duration));
  });
}

Routine EventParticles::EmitCR(Ref<Object> object, float duration) {
  object->SetActive(true);
  const Ref<Particles> emitter = object->Get<Particles>();
  // An object without an emitter is just switched on and stays on.
  if (!emitter) co_return;
  emitter->Clear();
  emitter->emitting = true;
  if (duration > 0) {
    co_await Seconds(duration);
    // The emitter may have been destroyed during the wait, hence the new test.
    if (emitter) emitter->emitting = false;
  } else {
    // Gives the emitter a frame to get going before the loop below asks whether it has finished.
    co_await NextFrame();
  }
  while (emitter && (emitter->Count() > 0 || (emitter->emitting && emitter->IsBusy()))) co_await NextFrame();
  if (object) object->SetActive(false);
}

VANTORA_COMPONENT(EventRenderSettings);

void EventRenderSettings::Describe(Type<EventRenderSettings>& type) {
  type.Field("fog_min", &EventRenderSettings::fog_min)
      .Field("fog_max", &EventRenderSettings::fog_max)
      .Field("fog_color", &EventRenderSettings::fog_color)
      .Field("fog_lerp_time", &EventRenderSettings::fog_lerp_time)
      .Message("OnRunEvent", &EventRenderSettings::OnRunEvent);
}

void EventRenderSettings::OnRunEvent() {
  if (!IsEnabled() || !RenderSettingsMy::s_instance || fog_lerp_time <= 0) return;
  RenderSettingsMy::s_instance->FogLerp(fog_min, fog_max, fog_color, fog_lerp_time);
}

}  // namespace vantora
