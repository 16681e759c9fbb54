#pragma once

namespace vantora {

// The order of `OnLateFrame` in a fight. Enemies move at rank 0, and each rank needs what the one before has placed.

inline constexpr int kHitProxyRank = 10;
inline constexpr int kTargeterRank = 20;
inline constexpr int kBeamRank = 30;  ///< And everything else that tests for hits.

}  // namespace vantora
