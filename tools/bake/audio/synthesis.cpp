/*
 * Renders a sound effect from a recipe. Each layer is made in a buffer of its own, as a tone or as
 * noise, then shaped by envelope, tremolo and effects, brought to its level and added to the mix;
 * the mix then gets effects, filtering and its loudness. The Tape passed along holds the length in
 * frames and whether the sound loops; in a loop, rates are fitted and late hits wrap round so that
 * the end meets the start.
 */
#include "bake/audio/synthesis.h"

#include <algorithm>
#include <numeric>

#include "bake/audio/sound_effects.h"
#include "bake/audio/sweep.h"
#include "engine/math/curve.h"
#include "engine/math/random.h"

namespace vantora::bake {
namespace {

constexpr float kLongest = 20;  ///< Seconds: an effect is held in memory whole.
constexpr float kDefaultLoudness = -18;
constexpr float kLoudnessWindow = 0.2f;  ///< About as long as the ear adds sound up.
constexpr float kSilence = 0.001f;       ///< A decay ends here, at -60 dB.

// The order matters: it matches the list of names in RenderLayer, and what comes before kNoise is
// a tone.
enum class Wave { kSine, kTriangle, kSaw, kSquare, kNoise, kCrackle };

/// The stretch of time that a sound fills.
struct Tape {
  float TimeOf(int frame) const { return static_cast<float>(frame) / kSampleRate; }
  float Length() const { return TimeOf(frames); }
  /// In a loop, the nearest rate that fits a whole number of times.
  float Fitted(float hertz) const { return loop ? std::max(Round(hertz * Length()), 1.f) / Length() : hertz; }

  int frames;
  bool loop;
};

/// Rounds off a jump at phase 0, which would otherwise fold back as a whistle.
float SmoothJump(float phase, float step) {
  // This runs from -1 to 0 just after the jump, and from 0 to 1 just before it. Taken off in Saw,
  // it brings both sides of the jump to 0.
  if (phase < step) return -Square(1 - phase / step);
  return phase > 1 - step ? Square(1 + (phase - 1) / step) : 0;
}

float Saw(float phase, float step) { return 2 * phase - 1 - SmoothJump(phase, step); }

float Shape(Wave wave, float phase, float step) {
  switch (wave) {
    case Wave::kTriangle: return 1 - 4 * std::abs(Repeat(phase + 0.25f, 1) - 0.5f);
    case Wave::kSaw: return Saw(phase, step);
    // Two saws half a cycle apart: the slopes cancel and leave -1 or 1. At phase 0.25 that is -0.5
    // - 0.5 = -1.
    case Wave::kSquare: return Saw(phase, step) - Saw(Repeat(phase + 0.5f, 1), step);
    default: return std::sin(2 * kPi * phase);
  }
}

void AddTone(Samples& samples, const Tape& tape, Wave wave, const Samples& hertz, float ratio, float level,
             float decay) {
  const float average = static_cast<float>(std::accumulate(hertz.begin(), hertz.end(), 0.0) / tape.frames);
  // Fits the average pitch, so that even a glide ends a loop on a whole number of cycles: a steady
  // 440.3 hertz over 2 seconds makes 881 cycles, at 440.5.
  const double to_step = double{tape.Fitted(average * ratio)} / average / kSampleRate;
  double phase = 0;
  for (int i = 0; i < tape.frames; ++i) {
    const double step = hertz[i] * to_step;
    const float fade = std::pow(kSilence, tape.TimeOf(i) / decay);
    // From half the sample rate up a tone would fold back, so it is left out, but its phase runs
    // on.
    if (step < 0.5) samples[i] += level * fade * Shape(wave, static_cast<float>(phase), static_cast<float>(step));
    phase = std::fmod(phase + step, 1.0);
  }
}

Samples Tone(const Recipe& layer, const Tape& tape, Wave wave) {
  Samples hertz = ReadSweep(layer["pitch"], tape.frames);
  if (layer["vibrato"]) {
    const Vec2 vibrato = layer["vibrato"].Vector2();
    const float rate = tape.Fitted(vibrato.x);
    for (int i = 0; i < tape.frames; ++i)
      hertz[i] *= std::exp2(vibrato.y / 12 * std::sin(2 * kPi * rate * tape.TimeOf(i)));
  }
  Samples samples(tape.frames);
  if (!layer["partials"]) AddTone(samples, tape, wave, hertz, 1, 1, kInfinity);
  for (const Recipe& partial : layer["partials"].Items()) {
    const std::vector<float> values = partial.Numbers(2, 3);
    const float decay = values.size() > 2 ? values[2] : kInfinity;
    if (values[0] <= 0 || decay <= 0) partial.Fail("a partial's ratio and decay must be above 0");
    AddTone(samples, tape, wave, hertz, values[0], values[1], decay);
  }
  return samples;
}

Samples Noise(const Recipe& layer, const Tape& tape, Wave wave) {
  RandomSource random(layer.Seed());
  Samples samples(tape.frames);
  if (wave == Wave::kNoise) {
    std::ranges::generate(samples, [&] { return random.Real(-1, 1); });
    return samples;
  }
  // Many faint clicks and a few loud ones, as in a fire.
  const Samples rate = ReadSweep(layer["pitch"], tape.frames);
  // The pitch is the average number of clicks a second.
  for (int i = 0; i < tape.frames; ++i) {
    if (random.Value() < rate[i] / kSampleRate) samples[i] = std::pow(random.Real(-1, 1), 3.f);
  }
  return samples;
}

void ApplyEnvelope(Samples& samples, const Recipe& layer, const Tape& tape) {
  if (layer["envelope"]) {
    const Curve envelope = Curve::Through(layer["envelope"].Points(2));
    for (int i = 0; i < tape.frames; ++i) samples[i] *= envelope.Evaluate(tape.TimeOf(i));
    return;
  }
  // An attack would be heard as a dip at every round of the loop.
  if (tape.loop && !layer["decay"]) return;
  const float attack = layer["attack"].Positive(0.001f);
  const float decay_start = attack + layer["hold"].Number(0);
  const float decay = layer["decay"].Positive(kInfinity);
  for (int i = 0; i < tape.frames; ++i) {
    const float time = tape.TimeOf(i);
    // After `decay` seconds the level is down by 60 dB, after half of that by 30.
    samples[i] *= Clamp01(time / attack) * std::pow(kSilence, std::max(time - decay_start, 0.f) / decay);
  }
}

void ApplyTremolo(Samples& samples, const Recipe& tremolo, const Tape& tape) {
  const std::vector<float> values = tremolo.Numbers(2, 3);
  const float rate = tape.Fitted(values[0]);
  const float sharpness = values.size() > 2 ? std::max(values[2], 1.f) : 1;
  for (int i = 0; i < tape.frames; ++i) {
    // The squared cosine peaks `rate` times a second, first at time 0; a higher power narrows the
    // peaks.
    const float pulse = std::pow(Square(std::cos(kPi * rate * tape.TimeOf(i))), sharpness);
    samples[i] *= Lerp(1, pulse, values[1]);
  }
}

Samples RenderLayer(const Recipe& layer, const Tape& tape) {
  const auto wave =
      static_cast<Wave>(layer["wave"].Choice({"sine", "triangle", "saw", "square", "noise", "crackle"}, 0));
  Samples samples = wave < Wave::kNoise ? Tone(layer, tape, wave) : Noise(layer, tape, wave);
  ApplyEnvelope(samples, layer, tape);
  if (layer["tremolo"]) ApplyTremolo(samples, layer["tremolo"], tape);
  ApplyEffects(samples, layer["effects"], tape.loop);
  const float level = layer["level"].Number(1);
  // Scaled last, so the level sets the layer's own peak whatever its envelope and effects did.
  if (const float peak = Peak(samples); peak > 0) Scale(samples, level / peak);
  return samples;
}

void AddLayer(Samples& mix, const Recipe& layer, const Tape& tape) {
  const std::vector<Recipe> starts = layer["start"].Items();
  for (std::size_t hit = 0; hit < std::max<std::size_t>(starts.size(), 1); ++hit) {
    const int start = starts.empty() ? 0 : FramesIn(starts[hit].Number());
    if (start < 0 || start >= tape.frames) starts[hit].Fail("it must lie within the sound's length");
    const Samples samples = RenderLayer(layer.WithNumber("hit", static_cast<float>(hit)).Reseeded(hit), tape);
    // A loop wraps: of 1000 frames, a hit at 900 puts its first 100 at the end and the other 900
    // at the start. Otherwise those 900 are cut off.
    for (int i = 0; i < tape.frames - (tape.loop ? 0 : start); ++i) mix[(start + i) % tape.frames] += samples[i];
  }
}

// Goes back from the end over the last sixth, so the very last sample becomes 0.
void FadeOut(Samples& samples) {
  const std::size_t length = samples.size() / 6;
  for (std::size_t i = 0; i < length; ++i)
    samples[samples.size() - 1 - i] *= SmoothStep(static_cast<float>(i) / length);
}

}  // namespace

Samples Synthesize(const Recipe& sound) {
  const float length = sound["length"].Positive();
  if (length < 0.01f || length > kLongest) sound["length"].Fail("a sound lasts from 0.01 to 20 seconds");
  const Tape tape{FramesIn(length), sound["loop"].Flag()};

  Samples mix(tape.frames);
  for (const Recipe& layer : sound["layers"].Items()) AddLayer(mix, layer, tape);
  ApplyEffects(mix, sound["effects"], tape.loop);
  RemoveRumble(mix, tape.loop);
  if (Peak(mix) == 0) sound.Fail("it is silent");
  if (!tape.loop) FadeOut(mix);
  // A loop sounds without a break, so it is measured whole. A one-shot shorter than the window
  // counts as if silence filled the rest.
  const int window = tape.loop ? tape.frames : FramesIn(kLoudnessWindow);
  SetLoudness(mix, sound["loudness"].Number(kDefaultLoudness), window);
  return mix;
}

}  // namespace vantora::bake
