#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantora::bake {

inline constexpr int kSampleRate = 44100;

/// Full scale is 1. In stereo, left and right take turns.
using Samples = std::vector<float>;

int FramesIn(double seconds);
float Peak(const Samples& samples);
void Scale(Samples& samples, float gain);

/// Brings the average power of the loudest `window` samples to `decibels` below full scale, or as near as the peaks
/// allow without clipping.
void SetLoudness(Samples& samples, float decibels, std::size_t window);

/// Mono, 16 bits.
std::string EncodeWav(const Samples& samples);
/// Stereo. The stream's serial number is drawn from `name` and the samples, so the same music is the same bytes.
std::string EncodeOgg(const Samples& samples, std::string_view name);

}  // namespace vantora::bake
