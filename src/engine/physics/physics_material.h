#pragma once

#include "engine/world/asset.h"

namespace vantora {

/// How a collider's surface meets others: how much it grips and how much it gives back, from content/physics. A
/// collider without one has the defaults below. Where two surfaces meet, their frictions and their bouncinesses are
/// multiplied, so a surface that bounces fully gives back what the other one allows.
class PhysicsMaterial : public Asset {
 public:
  static constexpr std::string_view kFolder = "physics";
  static std::unique_ptr<PhysicsMaterial> Load(const std::string& path);

  static constexpr float kDefaultFriction = 0.5f;

  float friction = kDefaultFriction;  ///< 0 slides freely.
  float bounciness = 0;               ///< From 0, which stops dead, to 1, which loses nothing.
};

}  // namespace vantora
