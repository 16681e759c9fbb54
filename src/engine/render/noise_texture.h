#pragma once

#include "engine/render/texture.h"

namespace vantora {

/// Four unrelated, smooth and seamless noises, one in each channel. Every shader can read it as "_Noise".
Ref<Texture> NoiseTexture();

}  // namespace vantora
