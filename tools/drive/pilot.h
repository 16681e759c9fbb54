#pragma once

#include <unordered_map>

#include "engine/world/component.h"

namespace vantora {

class Particles;

/// A bot that flies the plane as a fair player would: it sees what is on the flight plane, takes a moment to react,
/// and has only the stick and the buttons.
class Pilot {
 public:
  /// Before each frame.
  void Act();
  void LetGo();

 private:
  /// Something on the flight plane. Its velocity is relative to the camera, as the plane's own place is.
  struct Sighting {
    Vec3 position;
    Vec3 velocity;
    float radius = 0;
  };

  void Look();
  void SeeShots();
  void SeeEnemies();
  Sighting Track(const Referable& thing, Vec3 position, float radius);
  /// Where on the screen it would like to be.
  Vec2 ChooseGoal() const;
  /// Of pushing the stick that way for `hold` seconds and then letting go.
  float Cost(Vec2 stick, float hold, Vec2 goal) const;
  void Steer();
  void UseWeapons();

  int m_frame = 0;
  float m_last_look = 0;
  float m_since_look = 0;
  Vec3 m_last_camera;
  Vec3 m_camera_velocity;
  std::vector<Ref<Particles>> m_hostile_emitters;
  std::unordered_map<const Referable*, Vec3> m_seen_before;
  std::unordered_map<const Referable*, Vec3> m_seen_now;
  std::vector<Sighting> m_threats;
  std::vector<Sighting> m_targets;
  bool m_sees_boss = false;
};

}  // namespace vantora
