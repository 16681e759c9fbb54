#pragma once

#include "engine/world/layer_mask.h"

namespace vantora {

inline constexpr int kLayerGround = 0;
inline constexpr int kLayerWater = 4;
inline constexpr int kLayerEnemy = 9;
inline constexpr int kLayerPlayer = 10;    ///< The player and everything on that side.
inline constexpr int kLayerWidgets = 11;   ///< Menus and the heads-up display.
inline constexpr int kLayerChildHit = 12;  ///< A collider that takes hits for its parent.
inline constexpr int kLayerBuilding = 16;
inline constexpr int kLayerTree = 17;  ///< Bent by the wind.
inline constexpr int kLayerCameraTrigger = 19;
inline constexpr int kLayerCrashingPlane = 30;

// Further ground and landing surfaces, which differ only in the masks that hold them.
inline constexpr int kLayerSurface18 = 18;
inline constexpr int kLayerSurface20 = 20;
inline constexpr int kLayerSurface21 = 21;
inline constexpr int kLayerSurface23 = 23;
inline constexpr int kLayerSurface28 = 28;

inline constexpr LayerMask kEnemyMask = LayerMask::Of(kLayerEnemy);
inline constexpr LayerMask kPlayerMask = LayerMask::Of(kLayerPlayer);
/// What the player's beams, trails and damage lines hit (4608).
inline constexpr LayerMask kEnemyTargetMask = LayerMask::Of(kLayerEnemy, kLayerChildHit);
/// What explosions damage (11599872).
inline constexpr LayerMask kAreaDamageMask =
    LayerMask::Of(kLayerBuilding, kLayerSurface20, kLayerSurface21, kLayerSurface23);
/// What bombs and wrecks land on (11599889).
inline constexpr LayerMask kLandingMask = kAreaDamageMask | LayerMask::Of(kLayerGround, kLayerWater);

}  // namespace vantora
