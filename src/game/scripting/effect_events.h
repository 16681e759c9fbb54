#pragma once

#include "engine/math/color.h"
#include "game/scripting/event_base.h"

// Events that play effects. Delays are seconds from the run, in ascending order.

namespace vantora {

class ExplosionBase;

class EventExplosionList : public EventBase {
 public:
  static void Describe(Type<EventExplosionList>& type);

  struct EventExplosionInfo {
    static void Describe(Type<EventExplosionInfo>& type);

    Ref<Object> explosion_pos_trans;
    float delay = 0;
  };

  Ref<ExplosionBase> explosion_obj;
  std::vector<EventExplosionInfo> explosions_list;

  void OnRunEvent();
};

/// Switches emitters on, and off again once their last particle has died.
class EventParticles : public EventBase {
 public:
  static void Describe(Type<EventParticles>& type);

  struct EventParticlesInfo {
    static void Describe(Type<EventParticlesInfo>& type);

    Ref<Object> particle_go;
    float delay = 0;
    float duration = 0;  ///< Seconds of emission; 0 lets it stop by itself.
  };

  std::vector<EventParticlesInfo> particles;

  void OnRunEvent();

 private:
  Routine EmitCR(Ref<Object> object, float duration);
};

/// Blends the scene's fog.
class EventRenderSettings : public Component {
 public:
  static void Describe(Type<EventRenderSettings>& type);

  float fog_min = 0;  ///< With 0 in either, both stay.
  float fog_max = 0;
  Color fog_color = kClear;  ///< With alpha 0 it stays.
  float fog_lerp_time = 0;   ///< With 0 nothing happens.

  void OnRunEvent();
};

}  // namespace vantora
