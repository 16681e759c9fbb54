#pragma once

#include "bake/models/surface.h"
#include "bake/pictures/picture.h"

namespace vantora::bake {

/// Which way the sun shines when nothing else is said, as pitch and yaw: from behind the camera's left shoulder.
inline constexpr Vec2 kDefaultSun{46, 42};

struct PreviewCamera {
  /// x and y in -1..1 across the picture, and the depth.
  Vec3 Project(Vec3 point, float aspect) const;

  Vec3 position;
  Quat rotation = kNoRotation;
  float field_of_view = 30;  ///< From top to bottom, in degrees.
};

/// A small rasteriser that lights surfaces about as the game does, and needs no graphics driver.
class Preview {
 public:
  Preview(int width, int height, const PreviewCamera& camera, Vec3 sun_direction);

  /// Triangles that reach behind the camera are left out.
  void Draw(const Surface& surface, const Image* texture = nullptr);
  /// Clear where nothing was drawn.
  Picture Finish() const;

 private:
  PreviewCamera m_camera;
  Vec3 m_sun_direction;
  Picture m_samples;
  std::vector<float> m_nearness;
};

/// The surface filling a picture, seen by a camera that is turned by `view` (pitch, yaw, roll).
Picture DrawPortrait(const Surface& surface, Vec3 view, int width, int height);

}  // namespace vantora::bake
