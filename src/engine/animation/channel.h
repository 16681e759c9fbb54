#pragma once

#include <optional>

#include "engine/animation/clip.h"
#include "engine/world/type.h"

// Private to the engine.

namespace vantora {

/// One thing that clips write: a part of an object's pose, a switch, or a described field. It gathers what the playing
/// states give it and writes their mix once.
class Channel {
 public:
  /// Nothing if the object or the property is not there.
  static std::optional<Channel> Find(Object& root, const Clip::Track& track);

  bool HasSameTarget(const Channel& other) const;
  void Blend(Vec4 value, float weight);
  /// The change from `origin` to `value`, on top of the blend.
  void Add(Vec4 value, Vec4 origin, float weight);
  /// Does nothing if it was given nothing since the last time.
  void Write();

 private:
  enum class Kind { kPosition, kRotation, kScale, kActive, kEnabled, kField };

  bool FindField(std::string_view property);
  /// Rotations are mixed as quaternions.
  Vec4 Read() const;
  void WriteField(Vec4 value);

  Ref<Object> m_object;
  Kind m_kind = Kind::kField;
  Ref<Component> m_component;
  const ValueType* m_type = nullptr;
  void* m_address = nullptr;

  Vec4 m_rest;  ///< What additive states add to when nothing else plays.
  Vec4 m_sum;
  float m_weight = 0;
  Vec4 m_added;
  Quat m_added_turn;
  bool m_given = false;
};

}  // namespace vantora
