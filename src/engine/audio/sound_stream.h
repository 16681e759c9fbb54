#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/sound_file.h"

namespace vantora {

/// Feeds one source of the output from a file, a second ahead. With a real device it does so on a thread of its own,
/// so that decoding never holds up a frame and loading a scene never holds up the music.
class SoundStream {
 public:
  SoundStream(unsigned source, std::string file, float start_time, bool loop);
  ~SoundStream();

  /// Once a frame.
  void Update(bool loop);
  bool HasEnded() const { return m_ended; }
  /// Seconds into the file of what is heard now.
  float Time() const;

 private:
  struct Piece {
    unsigned buffer;
    float start_time;
  };

  void FeedUntil(const std::stop_token& stop);
  void Feed();
  bool Open();
  void ReclaimPlayed();
  bool QueueNext();

  const unsigned m_source;
  const std::string m_file_name;
  std::atomic<bool> m_loop;
  std::atomic<bool> m_ended = false;

  // Only the feeder uses these.
  std::optional<SoundFile> m_file;
  std::int64_t m_next_frame = 0;
  std::array<unsigned, 8> m_buffers{};
  std::vector<unsigned> m_free_buffers;

  mutable std::mutex m_queue_mutex;  ///< Never held while decoding.
  std::deque<Piece> m_queue;
  float m_next_time;  ///< Of what will be queued next.

  std::jthread m_feeder;
};

}  // namespace vantora
