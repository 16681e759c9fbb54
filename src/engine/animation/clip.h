#pragma once

#include <variant>

#include "engine/math/rotation.h"
#include "engine/world/asset.h"
#include "engine/world/message.h"

namespace vantora {

template <class T>
class Type;

/// What happens at the end of a clip. `Default` defers to the next in line: state, component, clip, and then `Once`.
/// `Hold` stays on the last pose and goes on playing.
VANTORA_ENUM(Wrap, Default, Once, Loop, PingPong, Hold);

/// How a track gets from key to key.
VANTORA_ENUM(Blend, Smooth, Linear, Step);

/// Keyed values over time, from content/clips.
class Clip : public Asset {
 public:
  static constexpr std::string_view kFolder = "clips";
  static std::unique_ptr<Clip> Load(const std::string& path);
  static void Describe(Type<Clip>& type);

  struct Track {
    static void Describe(Type<Track>& type);
    Vec4 Sample(float time) const;

    std::string path;  ///< Of child names, from the animated object; empty for that object itself.
    /// "position", "rotation" (Euler degrees, which may run past 360), "scale", "active", "Class.enabled" or
    /// "Class.field", where the field is a number, flag, vector or colour, or lies inside a record:
    /// "Class.record.field".
    std::string property;
    Blend blend = Blend::Smooth;
    std::vector<std::vector<float>> keys;  ///< [time, value...], in order of time.
  };

  /// Sends a message to the animated object, with the text if there is one, else with the number.
  struct Cue {
    static void Describe(Type<Cue>& type);

    float time = 0;
    std::string message;
    float number = 0;
    std::string text;
  };

  /// The time of its last key or cue.
  float Length() const;

  Wrap wrap = Wrap::Default;
  std::vector<Track> tracks;
  std::vector<Cue> events;
};

}  // namespace vantora
