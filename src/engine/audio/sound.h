#pragma once

#include "engine/world/asset.h"

namespace vantora {

/// A sound effect or a piece of music, from content/sounds.
class Sound : public Asset {
 public:
  static constexpr std::string_view kFolder = "sounds";
  static std::unique_ptr<Sound> Load(const std::string& path);

  /// Seconds.
  float Length() const { return m_length; }

 private:
  float m_length = 0;
};

}  // namespace vantora
