#pragma once

#include "bake/levels/terrain.h"
#include "bake/models/library.h"

namespace vantora::bake {

/// Something that stands on the ground: scenery to merge, or an instance of a template.
struct Prop {
  std::shared_ptr<const Surface> surface;  ///< May be null for an instance.
  Recipe instance;                         ///< The entry that names a template; absent for scenery.
  Vec3 position;
  float turn = 0;
  float scale = 1;
  Mat4 matrix = Mat4(1);  ///< Of the three above.
  Color tint;
  Color stain;  ///< A soft patch on the ground around it, such as soot or lamplight.
  float stain_radius = 0;
  bool casts_shadow = true;
  bool detail = false;  ///< Low quality may leave it out.
};

/// Carries out "place" and then "scatter", keeping props off the roads, the water and each other.
std::vector<Prop> PlaceProps(const Description& description, Terrain& terrain, ModelLibrary& models);

}  // namespace vantora::bake
