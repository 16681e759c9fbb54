#pragma once

#include <cstdint>
#include <string>

#include <sndfile.hh>

namespace vantora {

/// A mono or stereo file, open for reading. A frame is one sample for each channel.
class SoundFile {
 public:
  /// Throws `ContentError` if it cannot be read.
  explicit SoundFile(const std::string& file);

  int Channels() const { return m_file.channels(); }
  int Rate() const { return m_file.samplerate(); }
  std::int64_t Frames() const { return m_file.frames(); }
  float Length() const { return static_cast<float>(Frames()) / static_cast<float>(Rate()); }

  void Seek(std::int64_t frame) { m_file.seek(frame, SEEK_SET); }
  /// Fills a buffer of the output with the next frames and returns how many there were: fewer at the end.
  std::int64_t ReadInto(unsigned buffer, std::int64_t frames);

 private:
  SndfileHandle m_file;
};

/// A whole effect, in the output's memory.
class SoundBuffer {
 public:
  explicit SoundBuffer(SoundFile& file);
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  unsigned Id() const { return m_id; }

 private:
  unsigned m_id = 0;
};

}  // namespace vantora
