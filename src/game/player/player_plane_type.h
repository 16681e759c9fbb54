#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// The playable planes; "_2" is a plane's second skin. Names and numbers are both saved: never change either.
VANTORA_ENUM(PlayerPlaneType, PPT_NONE, PPT_CORSAIR, PPT_MUSTANG, PPT_P38, PPT_P40_TIGER_SHARK, PPT_SPITFIRE, PPT_YAK,
             PPT_B17, PPT_CORSAIR_2, PPT_MUSTANG_2, PPT_P38_2, PPT_P40_TIGER_SHARK_2, PPT_SPITFIRE_2, PPT_YAK_2,
             PPT_B17_2, PPT_COUNT);

}  // namespace vantora
