#pragma once

#include <memory>
#include <span>

struct ALCcontext_struct;
struct ALCdevice_struct;

namespace vantora {

/// Where the mix goes, through a limiter, for as long as this lives. A process opens at most one. Without one the game
/// is silent and sources only keep time.
class AudioOutput {
 public:
  static constexpr int kMemoryRate = 44100;

  /// The machine's sound device; null, with a note in the log, if it has none.
  static std::unique_ptr<AudioOutput> OpenDevice();
  /// An output that only moves on when `Mix` is called, for measuring.
  static std::unique_ptr<AudioOutput> OpenMemory();
  ~AudioOutput();

  static bool IsOpen() { return s_current; }
  /// It plays by itself, whatever the main thread is doing.
  static bool IsRealTime() { return s_current && s_current->m_real_time; }
  /// Holds everything where it is, while the game is minimised.
  static void Suspend(bool suspended);

  /// Of an output to memory: the next stretch of the mix, left and right in turn, at `kMemoryRate`.
  void Mix(std::span<float> samples);

 private:
  AudioOutput() = default;
  static std::unique_ptr<AudioOutput> Open(ALCdevice_struct* device, bool real_time);

  static inline AudioOutput* s_current = nullptr;

  ALCdevice_struct* m_device = nullptr;
  ALCcontext_struct* m_context = nullptr;
  bool m_real_time = false;
};

}  // namespace vantora
