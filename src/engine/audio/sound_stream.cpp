/*
 * Plays a sound file through a small ring of OpenAL buffers. Each `Feed` takes back the pieces
 * that have been played, decodes new ones into the free buffers, queues them and starts the source
 * if it is not playing. It runs on the feeder thread, or else from the constructor and `Update`.
 * `m_queue` mirrors the source's own queue, so that `Time` can turn an offset into a place in the
 * file.
 */
#include "engine/audio/sound_stream.h"

#include <chrono>
#include <condition_variable>

#include <AL/al.h>

#include "engine/audio/audio_output.h"
#include "engine/base/log.h"
#include "engine/math/scalar.h"
#include "engine/world/asset.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

// At 44100 Hz a piece is 5512 frames, about 125 ms at normal pitch, so the feeder looks in more
// than once per piece.
constexpr int kPiecesPerSecond = 8;
constexpr std::chrono::milliseconds kFeedPeriod(50);

int SourceValue(unsigned source, ALenum what) {
  ALint value = 0;
  alGetSourcei(source, what, &value);
  return value;
}

}  // namespace

SoundStream::SoundStream(unsigned source, std::string file, float start_time, bool loop)
    : m_source(source), m_file_name(std::move(file)), m_loop(loop), m_next_time(start_time) {
  alGenBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
  m_free_buffers.assign(m_buffers.begin(), m_buffers.end());
  if (AudioOutput::IsRealTime()) {
    // Started only when the buffers are ready, since the thread uses them without a lock.
    m_feeder = std::jthread([this](const std::stop_token& stop) { FeedUntil(stop); });
  } else {
    Feed();
  }
}

SoundStream::~SoundStream() {
  // Assigning an empty thread asks the feeder to stop and waits for it, so nothing queues while
  // the source is taken apart. The buffers must then be detached before they can be deleted.
  m_feeder = {};
  alSourceStop(m_source);
  alSourcei(m_source, AL_BUFFER, 0);
  alDeleteBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
}

void SoundStream::Update(bool loop) {
  m_loop = loop;
  if (!m_feeder.joinable()) Feed();
}

float SoundStream::Time() const {
  // OpenAL's offset counts from the front of its queue, so both must be read with no piece removed
  // in between.
  const std::lock_guard lock(m_queue_mutex);
  if (m_queue.empty() || SourceValue(m_source, AL_SOURCE_STATE) == AL_STOPPED) return m_next_time;
  float offset = 0;
  alGetSourcef(m_source, AL_SEC_OFFSET, &offset);
  return m_queue.front().start_time + offset;
}

void SoundStream::FeedUntil(const std::stop_token& stop) {
  std::mutex mutex;
  std::condition_variable_any sleeper;
  std::unique_lock lock(mutex);
  while (!stop.stop_requested() && !m_ended) {
    Feed();
    // The condition is never true: the wait ends after the period, or early on a request to stop.
    sleeper.wait_for(lock, stop, kFeedPeriod, [] { return false; });
  }
}

void SoundStream::Feed() {
  if (m_ended || (!m_file && !Open())) return;
  // Read first: a source that ran dry counts all its pieces as played, and only then may be started again.
  const bool playing = SourceValue(m_source, AL_SOURCE_STATE) == AL_PLAYING;
  ReclaimPlayed();
  while (!m_free_buffers.empty() && QueueNext()) {
  }
  // The queue is empty only when the last piece has been heard, so running out of file does not
  // cut off what is still queued.
  if (m_queue.empty()) {
    m_ended = true;
  } else if (!playing) {
    alSourcePlay(m_source);
  }
}

bool SoundStream::Open() {
  try {
    m_file.emplace(m_file_name);
  } catch (const ContentError& error) {
    Frame::Post([text = std::string(error.what())] { LogError("{}", text); });
    m_ended = true;
    return false;
  }
  m_next_frame = Clamp(ToInt<std::int64_t>(double{m_next_time} * m_file->Rate()), 0, m_file->Frames());
  if (m_next_frame > 0) m_file->Seek(m_next_frame);
  return true;
}

void SoundStream::ReclaimPlayed() {
  const std::lock_guard lock(m_queue_mutex);
  for (int played = SourceValue(m_source, AL_BUFFERS_PROCESSED); played > 0; --played) {
    // OpenAL gives back the oldest buffer first, which is the one at the front of `m_queue`.
    alSourceUnqueueBuffers(m_source, 1, &m_free_buffers.emplace_back());
    m_queue.pop_front();
  }
}

bool SoundStream::QueueNext() {
  const unsigned buffer = m_free_buffers.back();
  const int rate = m_file->Rate();
  std::int64_t frames = m_file->ReadInto(buffer, rate / kPiecesPerSecond);
  // At the end of the file a loop reads again from the start. If that gives nothing either, the
  // stream stops filling instead of trying forever.
  if (frames == 0 && m_loop) {
    m_file->Seek(m_next_frame = 0);
    frames = m_file->ReadInto(buffer, rate / kPiecesPerSecond);
  }
  if (frames == 0) return false;

  // Divided as doubles, because a float cannot hold every frame number past 16777216, about six
  // minutes at 44100 Hz.
  const auto seconds = [rate](std::int64_t frame) { return static_cast<float>(static_cast<double>(frame) / rate); };
  const std::lock_guard lock(m_queue_mutex);
  alSourceQueueBuffers(m_source, 1, &buffer);
  m_free_buffers.pop_back();
  m_queue.push_back({buffer, seconds(m_next_frame)});
  m_next_frame += frames;
  m_next_time = seconds(m_next_frame);
  return true;
}

}  // namespace vantora
