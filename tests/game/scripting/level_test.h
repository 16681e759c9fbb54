#pragma once

#include "support/world_test.h"

namespace vantora {

/// A level on the real rail, in portrait, with a player who only keeps score. The camera starts at (0, 130, -36) and
/// sees the flight plane from about z = -25 to z = 240.
class LevelTest : public WorldTest {
 protected:
  LevelTest();

  /// Creates the level with these further objects, written as a list without its brackets, and runs its first frame.
  void StartLevel(const std::string& objects, float rail_speed = 0);
  /// A straight flight that keys position and rotation.
  void WriteClip(const std::string& name, float length, Vec3 from, Vec3 to);

  static void SetPaused(bool paused);

  /// Active or not.
  static Object& Named(std::string_view path);
  template <class T>
  static T& Named(std::string_view path) {
    return *Named(path).Get<T>();
  }

  /// Runs until `done`, and returns the seconds that took: infinity if that is more than `limit`.
  float SecondsUntil(const std::function<bool()>& done, float limit = 30);
};

}  // namespace vantora
