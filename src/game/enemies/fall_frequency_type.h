#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// Whether a killed plane falls to the ground. `FFT_AUTO` leaves it to a countdown that all planes share.
VANTORA_ENUM(eFallFrequencyType, FFT_AUTO, FFT_NEVER, FFT_ALWAYS);

}  // namespace vantora
