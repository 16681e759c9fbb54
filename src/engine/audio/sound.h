#pragma once

#include "engine/world/asset.h"

namespace vantora {

class SoundBuffer;

/// A sound effect or a piece of music, from content/sounds. Music (PATH.ogg) is decoded while it plays. An effect
/// (PATH.wav) is held in memory, and may have further takes (PATH.2.wav...) so that it never sounds the same twice.
class Sound : public Asset {
 public:
  static constexpr std::string_view kFolder = "sounds";
  static std::unique_ptr<Sound> Load(const std::string& path);

  /// Seconds.
  float Length() const { return m_length; }

  /// Empty for an effect.
  const std::string& StreamedFile() const { return m_streamed_file; }
  /// Any take but the last one given. Null for music, or if no output was open when it was loaded.
  std::shared_ptr<const SoundBuffer> NextTake();

 private:
  float m_length = 0;
  std::string m_streamed_file;
  std::vector<std::shared_ptr<const SoundBuffer>> m_takes;
  int m_last_take = 0;
};

}  // namespace vantora
