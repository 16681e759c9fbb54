#pragma once

#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/world/component.h"

namespace vantora {

/// Throws a material along its object's +z: the solid meshes in its way are drawn once more with it. The material's
/// matrix "_Projector" takes the world to its texture, with z from 0 at the near to 1 at the far plane.
class Projector : public Component {
 public:
  static void Describe(Type<Projector>& type);

  Ref<Material> material;
  bool orthographic = false;
  float orthographic_size = 10;  ///< Half the height.
  float field_of_view = 60;
  float aspect = 1;
  float near_clip = 0.1f;
  float far_clip = 100;
  LayerMask ignore_layers;

  Mat4 WorldToClip() const;
  Mat4 WorldToTexture() const { return ClipToTextureMatrix() * WorldToClip(); }

  /// The running ones.
  static const std::vector<Projector*>& All();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vantora
