#pragma once

#include "engine/render/renderer.h"

namespace vantora {

class Particles;
struct Particle;

/// `Stretched` lies along the velocity, with u running from tail to head; `Flat` lies level, its top towards +z.
VANTORA_ENUM(ParticleLook, Billboard, Stretched, Flat, Mesh);

/// Draws the `Particles` of its object.
class ParticleRenderer : public Renderer {
 public:
  static void Describe(Type<ParticleRenderer>& type);

  ParticleLook look = ParticleLook::Billboard;
  float length_scale = 2;      ///< A stretched particle is this many sizes long,
  float velocity_scale = 0;    ///< and longer by the way it goes in this many seconds.
  Ref<Mesh> mesh;              ///< Scaled by the size, and turned by the rotation about an axis of its own.
  bool face_velocity = false;  ///< Points a mesh's +z, or a flat particle's top, the way it goes.

  // The texture as a sheet of frames, read like a page. The frame follows the share of the life that is spent.
  int sheet_columns = 1;
  int sheet_rows = 1;
  float sheet_cycles = 1;
  bool random_frame = false;  ///< Each particle keeps one frame instead.

  Bounds WorldBounds() const override;
  /// The frame of the sheet that shows this particle.
  int FrameOf(const Particle& particle) const;

 protected:
  bool HasShape() const override;
  void BuildShape(const Viewpoint& viewpoint, Mesh& shape) const override;

 private:
  const Particles* Source() const;

  mutable Ref<Particles> m_particles;
};

}  // namespace vantora
