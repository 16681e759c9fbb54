/*
 * Performs a score with FluidSynth into interleaved stereo samples. The notes become one sorted
 * list of key events, which each group of players goes through on its own synthesizer, rendering
 * up to an event before striking it. The parts are then summed, the ring-out is faded and, for a
 * loop, folded back onto the beginning, and the loudness is set.
 */
#include "bake/audio/orchestra.h"

#include <algorithm>
#include <memory>

#include <fluidsynth.h>

#include "bake/job.h"
#include "engine/math/random.h"
#include "engine/world/asset.h"

namespace vantora::bake {
namespace {

constexpr double kRingOut = 4;  ///< Seconds.
constexpr int kDrumBank = 128;
constexpr int kOrchestraKit = 48;

// No two players are ever quite together, or equally loud twice.
constexpr float kLateness = 0.009f;
constexpr int kUnevenness = 4;

enum Controller { kVolume = 7, kPan = 10, kReverb = 91 };

/// A velocity of 0 lets the key go.
struct KeyEvent {
  int frame;
  int velocity;
  int player;
  int key;
};

std::vector<KeyEvent> KeyEvents(const Score& score) {
  // All chance is drawn here, note by note and before any thread starts, so the grouping of
  // players cannot change it.
  RandomSource random;
  std::vector<KeyEvent> events;
  for (const Score::Note& note : score.notes) {
    // A note is late by at most half its length, and its release is not delayed, so even a very
    // short one starts before it ends.
    const double start = note.start + random.Real(0, std::min(kLateness, static_cast<float>(note.length) / 2));
    // The lower limit is 1 because a strike of 0 would be a release.
    const int velocity = Clamp(note.velocity + random.Int(-kUnevenness, kUnevenness + 1), 1, 127);
    events.push_back({FramesIn(start), velocity, note.player, note.key});
    // Drums ring out by themselves.
    if (score.players[note.player].drum_key == 0)
      events.push_back({FramesIn(note.start + note.length), 0, note.player, note.key});
  }
  // Within a frame, releases come first, as their velocity is 0. Otherwise the end of one note
  // would silence the same key struck again at that moment.
  std::ranges::stable_sort(events, {}, [](const KeyEvent& event) { return std::pair(event.frame, event.velocity); });
  return events;
}

class Orchestra {
 public:
  /// Seats every `count`th player, from the `first`, each on the channel of its number.
  Orchestra(const std::vector<Score::Player>& players, int first, int count) {
    fluid_settings_t* settings = m_settings.get();
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    // FluidSynth wants channels in multiples of 16. All players are counted, not just those seated
    // here, because a player's number is also the channel.
    fluid_settings_setint(settings, "synth.midi-channels", 16 * (static_cast<int>(players.size()) / 16 + 1));
    fluid_settings_setint(settings, "synth.polyphony", 512);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);  // Unpacking the whole font takes seconds.
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.72);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.35);
    fluid_settings_setnum(settings, "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.85);
    m_synth.reset(new_fluid_synth(settings));
    const int font = m_synth ? fluid_synth_sfload(m_synth.get(), kSoundFont, false) : FLUID_FAILED;
    if (font == FLUID_FAILED) throw ContentError(std::string(kSoundFont) + " cannot be loaded");
    for (int i = first; i < std::ssize(players); i += count) Seat(players[i], i, font);
  }

  void Strike(const KeyEvent& event) { fluid_synth_noteon(m_synth.get(), event.player, event.key, event.velocity); }

  // A frame is two values, left and right, so 200 values are 100 frames, and playing until 150
  // renders 50 more. A frame already reached adds nothing.
  void PlayUntil(int frame, Samples& recording) {
    const int from = static_cast<int>(recording.size());
    if (2 * frame <= from) return;
    recording.resize(2 * frame);
    fluid_synth_write_float(m_synth.get(), frame - from / 2, recording.data(), from, 2, recording.data(), from + 1, 2);
  }

 private:
  void Seat(const Score::Player& player, int channel, int font) {
    const bool drum = player.drum_key != 0;
    if (fluid_synth_program_select(m_synth.get(), channel, font, drum ? kDrumBank : 0,
                                   drum ? kOrchestraKit : player.program) == FLUID_FAILED) {
      throw ContentError("the sound font has no instrument for " + player.name);
    }
    fluid_synth_cc(m_synth.get(), channel, kVolume, player.volume);
    // 64 is the middle in MIDI, so a pan of 0 is the centre and negative values lie to the left.
    fluid_synth_cc(m_synth.get(), channel, kPan, 64 + player.pan);
    fluid_synth_cc(m_synth.get(), channel, kReverb, player.reverb);
  }

  // Declared before the synthesizer so that it is destroyed after it, since the synthesizer uses
  // the settings as long as it lives.
  std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> m_settings{new_fluid_settings(),
                                                                            delete_fluid_settings};
  std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> m_synth{nullptr, delete_fluid_synth};
};

}  // namespace

Samples Perform(const Score& score) {
  // What each player sounds, its reverb too, only adds to the others, so groups of players are each played by an
  // orchestra of their own on a thread of its own, and then mixed in their order, which keeps every bake the same.
  constexpr int kMostGroups = 6;
  const std::vector<KeyEvent> events = KeyEvents(score);
  // A score without players still gets one group, so there is a first part to mix into.
  const int groups = std::clamp<int>(std::ssize(score.players), 1, kMostGroups);
  std::vector<Samples> parts(groups);
  ParallelFor(groups, [&](int group) {
    Orchestra orchestra(score.players, group, groups);
    for (const KeyEvent& event : events) {
      if (event.player % groups != group) continue;
      orchestra.PlayUntil(event.frame, parts[group]);
      orchestra.Strike(event);
    }
    // Brings the parts to a common length, on which the mixing below relies when it indexes them
    // all alike.
    orchestra.PlayUntil(FramesIn(score.length + kRingOut), parts[group]);
  });
  Samples recording = std::move(parts[0]);
  for (int group = 1; group < groups; ++group) {
    for (std::size_t i = 0; i < recording.size(); ++i) recording[i] += parts[group][i];
  }

  const std::size_t end = 2 * FramesIn(score.length);
  for (std::size_t i = end; i < recording.size(); ++i) {
    // Values are counted, not frames, so the argument falls from 8 at the end of the score and
    // passes 1 half a second before the recording stops.
    recording[i] *= SmoothStep(static_cast<float>(recording.size() - i) / kSampleRate);
    // A loop shorter than the ring-out wraps more than once: after 3 seconds of music, the fourth
    // second of the tail lands on the first again. As the end is even, left stays left.
    if (score.loop) recording[i % end] += recording[i];
  }
  if (score.loop) recording.resize(end);
  SetLoudness(recording, score.loudness, end);
  return recording;
}

}  // namespace vantora::bake
