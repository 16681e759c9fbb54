/*
 * Changes samples in place with filters, distortion, echo and reverberation. ApplyEffect picks the
 * effect by the key its recipe has. Those with a memory, such as filter states and delay lines,
 * take one sample at a time through Process, which also settles them for a loop; distortion has
 * none and works on the buffer directly.
 */
#include "bake/audio/sound_effects.h"

#include <algorithm>

#include "bake/audio/sweep.h"

namespace vantora::bake {
namespace {

constexpr float kFlatResonance = 0.707f;

enum class Band { kLow, kMiddle, kHigh };

/// Feeds each sample and its index to a stateful effect. A loop first goes round a few times unheard, so that the
/// effect starts in the state in which it ends.
template <class Effect>
void Process(Samples& samples, bool loop, Effect effect) {
  // In frames, and made up of whole rounds so that the state fits the start: a loop of 1.5 seconds
  // goes round three times.
  constexpr int kRunIn = 4 * kSampleRate;
  const int count = static_cast<int>(samples.size());
  for (int done = 0; loop && done < kRunIn; done += count) {
    for (int i = 0; i < count; ++i) effect(samples[i], i);
  }
  for (int i = 0; i < count; ++i) samples[i] = effect(samples[i], i);
}

/// A state-variable filter, 12 dB an octave, which stays stable however fast it is swept.
void Filter(Samples& samples, Band band, Samples cutoff, float resonance, bool loop) {
  // The bend of tan makes up for the discrete steps, so the cutoff lands on the wanted pitch. It
  // needs frequencies below half the sample rate, which ReadSweep's limit ensures.
  for (float& hertz : cutoff) hertz = std::tan(kPi * hertz / kSampleRate);
  const float damping = 1 / resonance;
  Process(samples, loop, [&, first = 0.f, second = 0.f](float in, int i) mutable {
    const float g = cutoff[i];
    const float high = (in - (damping + g) * first - second) / (1 + g * (damping + g));
    const float middle = g * high + first;
    const float low = g * middle + second;
    first = middle + g * high;
    second = low + g * middle;
    // Times the damping, the middle band passes its centre at gain 1 whatever the resonance.
    return band == Band::kLow ? low : band == Band::kHigh ? high : middle * damping;
  });
}

/// A delay line that feeds back, a little duller each time round.
class Echo {
 public:
  // At least one frame, since Next divides by the line's size.
  Echo(float seconds, float feedback) : m_line(std::max(FramesIn(seconds), 1)), m_feedback(feedback) {}

  float Next(float in) {
    const float out = m_line[m_at];
    m_dulled = Lerp(m_dulled, out, kBrightness);
    m_line[m_at] = in + m_dulled * m_feedback;
    m_at = (m_at + 1) % m_line.size();
    return out;
  }

 private:
  static constexpr float kBrightness = 0.55f;

  Samples m_line;
  float m_feedback;
  std::size_t m_at = 0;
  float m_dulled = 0;
};

/// Smears a sound in time without colouring it.
class Diffuser {
 public:
  explicit Diffuser(float seconds) : m_line(FramesIn(seconds)) {}

  float Next(float in) {
    const float delayed = m_line[m_at];
    const float fed = m_line[m_at] = in + kSpread * delayed;
    m_at = (m_at + 1) % m_line.size();
    // With the same factor fed back and taken off, this is an all-pass: a steady tone keeps its
    // level at any frequency.
    return delayed - kSpread * fed;
  }

 private:
  static constexpr float kSpread = 0.6f;

  Samples m_line;
  std::size_t m_at = 0;
};

void Reverberate(Samples& samples, float seconds, float mix, bool loop) {
  std::vector<Echo> walls;
  // No delay is a multiple of another, or the room would ring at one pitch.
  for (const float delay : {0.0253f, 0.0297f, 0.0371f, 0.0411f, 0.0437f, 0.0533f, 0.0613f, 0.0719f}) {
    // The feedback that brings a wall down to -60 dB after `seconds`: for 1 second, the first
    // wall's is about 0.84 at each of its 40 rounds or so.
    walls.emplace_back(delay, std::pow(0.001f, delay / seconds));
  }
  std::vector<Diffuser> diffusers{Diffuser(0.0126f), Diffuser(0.0077f), Diffuser(0.0051f), Diffuser(0.0017f)};
  Process(samples, loop, [&](float in, int) {
    float room = 0;
    for (Echo& wall : walls) room += wall.Next(in);
    for (Diffuser& diffuser : diffusers) room = diffuser.Next(room);
    return in + mix * room / walls.size();
  });
}

void Distort(Samples& samples, float drive) {
  // Measured against the peak, drive does the same to quiet and loud sounds.
  const float peak = Peak(samples);
  if (peak == 0) return;
  for (float& sample : samples) sample = std::tanh(sample / peak * drive);
}

void ApplyEffect(Samples& samples, const Recipe& effect, bool loop) {
  // The first key found wins, so a recipe with both lowpass and drive is filtered and not
  // distorted.
  for (const auto& [key, band] :
       {std::pair{"lowpass", Band::kLow}, {"bandpass", Band::kMiddle}, {"highpass", Band::kHigh}}) {
    if (!effect[key]) continue;
    const Samples cutoff = ReadSweep(effect[key], static_cast<int>(samples.size()));
    return Filter(samples, band, cutoff, effect["resonance"].Positive(kFlatResonance), loop);
  }
  if (effect["drive"]) return Distort(samples, effect["drive"].Positive());
  if (effect["reverb"]) return Reverberate(samples, effect["reverb"].Positive(), effect["mix"].Positive(0.3f), loop);
  if (!effect["echo"]) effect.Fail("an effect is a lowpass, bandpass, highpass, drive, echo or reverb");

  const float feedback = effect["feedback"].Number(0.3f);
  // Otherwise the echoes would not die away.
  if (std::abs(feedback) >= 1) effect["feedback"].Fail("it must be less than 1");
  Echo echo(effect["echo"].Positive(), feedback);
  Process(samples, loop, [&, mix = effect["mix"].Positive(0.3f)](float in, int) { return in + mix * echo.Next(in); });
}

}  // namespace

void ApplyEffects(Samples& samples, const Recipe& effects, bool loop) {
  for (const Recipe& effect : effects.Items()) ApplyEffect(samples, effect, loop);
}

void RemoveRumble(Samples& samples, bool loop) {
  Filter(samples, Band::kHigh, Samples(samples.size(), 28), kFlatResonance, loop);
}

}  // namespace vantora::bake
