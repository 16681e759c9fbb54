#include "bake/audio/recording.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <unistd.h>
#include <sndfile.hh>

#include "engine/math/scalar.h"
#include "engine/world/asset.h"

namespace vantora::bake {
namespace {

/// -1.5 dB, which leaves room for the overshoot of resampling and of lossy coding.
constexpr float kHighestPeak = 0.84f;
constexpr double kOggQuality = 0.5;

std::string Encode(const Samples& samples, int format, int channels) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> scratch(std::tmpfile(), std::fclose);
  if (!scratch) throw ContentError("there is no room for a temporary file");
  const int descriptor = fileno(scratch.get());
  {
    SndfileHandle file(dup(descriptor), true, SFM_WRITE, format, channels, kSampleRate);
    double quality = kOggQuality;
    if (channels == 2) file.command(SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    // In pieces, because the Vorbis encoder puts all that it is given on the stack.
    constexpr std::size_t kPiece = 8192;
    for (std::size_t at = 0; at < samples.size(); at += kPiece) {
      const auto count = static_cast<sf_count_t>(std::min(kPiece, samples.size() - at));
      if (file.write(&samples[at], count) != count) throw ContentError(file.strError());
    }
  }
  std::string bytes(lseek(descriptor, 0, SEEK_END), '\0');
  if (pread(descriptor, bytes.data(), bytes.size(), 0) != std::ssize(bytes))
    throw ContentError("a temporary file was lost");
  return bytes;
}

}  // namespace

int FramesIn(double seconds) { return RoundToInt(seconds * kSampleRate); }

float Peak(const Samples& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

void Scale(Samples& samples, float gain) {
  for (float& sample : samples) sample *= gain;
}

void SetLoudness(Samples& samples, float decibels, std::size_t window) {
  double energy = 0;
  double most = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    energy += Square(samples[i]) - (i >= window ? Square(samples[i - window]) : 0);
    most = std::max(most, energy);
  }
  if (most == 0) return;
  const double wanted = std::pow(10, decibels / 20.0) / std::sqrt(most / window);
  Scale(samples, std::min(static_cast<float>(wanted), kHighestPeak / Peak(samples)));
}

std::string EncodeWav(const Samples& samples) { return Encode(samples, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1); }

std::string EncodeOgg(const Samples& samples) { return Encode(samples, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2); }

}  // namespace vantora::bake
