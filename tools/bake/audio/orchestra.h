#pragma once

#include "bake/audio/recording.h"
#include "bake/audio/score.h"

namespace vantora::bake {

inline constexpr const char* kSoundFont = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";

/// Plays a score in a hall, in stereo and at its final loudness. A loop is exactly as long as the score: what rings on
/// past its end is laid over its start.
Samples Perform(const Score& score);

}  // namespace vantora::bake
