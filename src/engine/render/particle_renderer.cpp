/*
 * Turns the particles of a `Particles` component into world-space triangles, built anew for the
 * viewpoint of a camera. `HasShape` decides whether there is anything to build, `WorldBounds`
 * gives a box for culling that is generous rather than tight, and `BuildShape` adds one quad or
 * one copy of the mesh for a particle, with the sheet frame that `FrameOf` picks. Bounds and shape
 * work out sizes separately, so a change to how a look is sized in one must be made in the other
 * too.
 */
#include "engine/render/particle_renderer.h"

#include <algorithm>

#include "engine/particles/particles.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

/// A square's half diagonal, over its side.
constexpr float kReachPerSize = 0.71f;

/// Half of a particle's sides.
struct Axes {
  Vec3 right;
  Vec3 up;
};

// Turns both axes within their own plane. At 90 degrees up becomes the old right, and right the
// old up reversed, so positive angles run clockwise when right points to the right.
Axes Turned(Axes axes, float degrees) {
  if (degrees == 0) return axes;
  const float cosine = std::cos(degrees * kDegToRad);
  const float sine = std::sin(degrees * kDegToRad);
  return {axes.right * cosine - axes.up * sine, axes.right * sine + axes.up * cosine};
}

void AddQuad(Mesh& shape, Vec3 centre, Axes axes, Vec3 normal, Rect uv, Color32 color) {
  shape.vertices.push_back({centre - axes.right - axes.up, normal, {uv.x, uv.y}, color});
  shape.vertices.push_back({centre - axes.right + axes.up, normal, {uv.x, uv.y + uv.height}, color});
  shape.vertices.push_back({centre + axes.right + axes.up, normal, {uv.x + uv.width, uv.y + uv.height}, color});
  shape.vertices.push_back({centre + axes.right - axes.up, normal, {uv.x + uv.width, uv.y}, color});
  shape.CloseQuad();
}

// Only the vertices from `first` on belong to this copy; the ones before it have had their uv and
// colour set already. The mesh's 0..1 uv is squeezed into the frame: with x 0.25 and width 0.25, a
// u of 0.5 becomes 0.375.
void AddMesh(Mesh& shape, const Mesh& mesh, const Mat4& pose, Rect uv, Color color) {
  const std::size_t first = shape.vertices.size();
  shape.Append(mesh, pose);
  for (Vertex& vertex : std::span(shape.vertices).subspan(first)) {
    vertex.uv = Vec2(uv.x, uv.y) + vertex.uv * Vec2(uv.width, uv.height);
    vertex.color = vertex.color.ToColor() * color;
  }
}

}  // namespace

VANTORA_COMPONENT(ParticleRenderer);

void ParticleRenderer::Describe(Type<ParticleRenderer>& type) {
  type.Base<Renderer>()
      .Field("look", &ParticleRenderer::look)
      .Field("length_scale", &ParticleRenderer::length_scale)
      .Field("velocity_scale", &ParticleRenderer::velocity_scale)
      .Field("mesh", &ParticleRenderer::mesh)
      .Field("face_velocity", &ParticleRenderer::face_velocity)
      .Field("sheet_columns", &ParticleRenderer::sheet_columns)
      .Field("sheet_rows", &ParticleRenderer::sheet_rows)
      .Field("sheet_cycles", &ParticleRenderer::sheet_cycles)
      .Field("random_frame", &ParticleRenderer::random_frame)
      .Recyclable();
}

// The component is looked up once and kept; while there is none, the next call looks again.
const Particles* ParticleRenderer::Source() const { return m_particles ? m_particles : m_particles = Get<Particles>(); }

bool ParticleRenderer::HasShape() const {
  return Source() && Source()->Count() > 0 && (look != ParticleLook::Mesh || mesh);
}

Bounds ParticleRenderer::WorldBounds() const {
  if (!HasShape()) return {GetObject().Position(), kZero};
  const Particles& source = *Source();
  Vec3 low(kInfinity);
  Vec3 high(-kInfinity);
  float size = 0;
  float speed_sq = 0;
  for (const Particle& particle : source.All()) {
    low = glm::min(low, particle.position);
    high = glm::max(high, particle.position);
    size = std::max(size, particle.size);
    speed_sq = std::max(speed_sq, LengthSq(particle.velocity));
  }
  // Starts at 1, so a curve that stays below 1 does not shrink the bounds.
  float growth = 1;
  for (const Curve::Key& key : source.size_over_life.keys) growth = std::max(growth, key.value);

  // Pairs the largest size with the highest speed, even if no single particle has both. With size
  // 2 and growth 1.5 this gives 2.13; a stretched look with length scale 2, speed 4 and velocity
  // scale 0.5 adds (6 + 2) / 2 = 4.
  float reach = size * growth * kReachPerSize;
  if (look == ParticleLook::Stretched)
    reach += (size * growth * length_scale + std::sqrt(speed_sq) * velocity_scale) / 2;
  if (look == ParticleLook::Mesh) {
    // A mesh may be turned any way about its origin, so the reach is the distance to the farthest
    // corner its box could have: centre (1, 0, 0) with extents (1, 2, 2) gives the length of (2,
    // 2, 2), about 3.46.
    reach = size * growth * Length(glm::abs(mesh->LocalBounds().center) + mesh->LocalBounds().extents);
  }
  Bounds bounds = Bounds::FromCorners(low, high);
  if (!source.world_space) bounds = bounds.Transformed(GetObject().WorldMatrix());
  // Added after the transform because `BuildShape` also puts only position and velocity through
  // the matrix, not the size.
  bounds.extents += Vec3(reach);
  return bounds;
}

int ParticleRenderer::FrameOf(const Particle& particle) const {
  const int frames = std::max(1, sheet_columns) * std::max(1, sheet_rows);
  if (random_frame) return static_cast<int>(particle.seed % frames);
  // The age is kept just under 1, or a particle at its very end would wrap round to the first
  // frame. With 8 frames and 2 cycles, an age of 0.625 gives 1.25, wraps to 0.25 and shows frame
  // 2.
  const float played = Repeat(std::min(particle.Age(), 0.99999f) * sheet_cycles, 1);
  return std::min(ToInt(played * static_cast<float>(frames)), frames - 1);
}

// `HasShape` must hold: the source, and the mesh for that look, are used here without a test.
void ParticleRenderer::BuildShape(const Viewpoint& viewpoint, Mesh& shape) const {
  const Particles& source = *Source();
  const Mat4 to_world = source.world_space ? Mat4() : GetObject().WorldMatrix();
  const int columns = std::max(1, sheet_columns);
  const Vec2 cell = 1.f / Vec2(columns, std::max(1, sheet_rows));
  // Read in every frame, so never left to the card.
  if (look == ParticleLook::Mesh) mesh->MakeReadable(true);

  for (const Particle& particle : source.All()) {
    if (particle.life <= 0) continue;
    const Vec3 centre = TransformPoint(to_world, particle.position);
    const Vec3 velocity = TransformVector(to_world, particle.velocity);
    const float size = source.DrawnSize(particle);
    const Color color = source.DrawnColor(particle);
    const int frame = FrameOf(particle);
    // Frames count from the top row but v runs upwards, so this is the frame's lower left corner
    // measured from the top, flipped below. On a sheet of 4 by 2, frame 5 is column 1, row 1:
    // corner (0.25, 1) and a uv rectangle starting at (0.25, 0).
    const Vec2 corner = Vec2(frame % columns, frame / columns + 1) * cell;
    const Rect uv{corner.x, 1 - corner.y, cell.x, cell.y};

    Axes axes{viewpoint.right * (size / 2), viewpoint.up * (size / 2)};
    switch (look) {
      case ParticleLook::Billboard:
        AddQuad(shape, centre, Turned(axes, particle.rotation), -viewpoint.forward, uv, color);
        break;
      case ParticleLook::Stretched: {
        const Vec3 along = Normalized(velocity);
        // At right angles to both the line of sight and the velocity, so the quad shows the camera
        // its broad side.
        const Vec3 across = Normalized(Cross(Normalized(centre - viewpoint.position), along));
        const float length = size * length_scale + Length(velocity) * velocity_scale;
        // A particle that stands still, or flies straight along the line of sight, has no such
        // direction and keeps the square that faces the camera.
        if (across != kZero) axes = {along * (length / 2), across * (size / 2)};
        AddQuad(shape, centre, axes, -viewpoint.forward, uv, color);
        break;
      }
      case ParticleLook::Flat: {
        // Measured from +z towards +x, the same sense in which `Turned` runs for these axes:
        // velocity along +x gives 90, and the quad's top points to +x.
        const float heading = face_velocity ? std::atan2(velocity.x, velocity.z) * kRadToDeg : 0;
        axes = Turned({kRight * (size / 2), kForward * (size / 2)}, heading + particle.rotation);
        AddQuad(shape, centre, axes, kUp, uv, color);
        break;
      }
      case ParticleLook::Mesh: {
        // The axis comes from the particle's seed, so it is the same in every build; a fresh
        // random one would make the mesh jump about. When facing the velocity, the rotation is a
        // roll about the mesh's own +z instead.
        const Quat rotation = face_velocity ? LookRotation(velocity) * AngleAxis(particle.rotation, kForward)
                                            : AngleAxis(particle.rotation, RandomSource(particle.seed).OnUnitSphere());
        AddMesh(shape, *mesh, PoseMatrix(centre, rotation, Vec3(size)), uv, color);
        break;
      }
    }
  }
}

}  // namespace vantora
