#pragma once

#include <string>
#include <string_view>

namespace vantora {

/// Loads the scenes of content/scenes, by name.
class Scenes {
 public:
  static bool Exists(std::string_view name);
  /// Replaces the scene at the start of the next frame; the last request wins. A missing scene is logged as an error.
  static void Load(std::string_view name);
  /// Adds to the scene: at the start of the next frame or, if asked for while a scene is being created, before that
  /// scene starts.
  static void LoadAdditively(std::string_view name);
  /// A load has been asked for and has not finished.
  static bool IsLoading();
  /// The last scene that replaced another.
  static const std::string& CurrentName();

 private:
  friend class Frame;

  /// True if it loaded anything.
  static bool RunRequestedLoads();
  static void Replace(const std::string& name);
};

}  // namespace vantora
