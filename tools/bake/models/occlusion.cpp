#include "bake/models/occlusion.h"

#include "bake/job.h"
#include "bake/models/polygon.h"

namespace vantora::bake {
namespace {

constexpr int kDirections = 56;
constexpr int kMapSide = 96;
constexpr Color kDeepShade{0.3f, 0.33f, 0.44f};

/// How near to a far light the model comes, seen from that light.
class DepthMap {
 public:
  DepthMap(const Surface& surface, const Bounds& bounds, Vec3 towards_light)
      : m_center(bounds.center),
        m_texel(2 * Length(bounds.extents) / kMapSide),
        m_turn(glm::mat3_cast(Inverse(LookRotation(towards_light)))) {
    for (const Triangle& triangle : surface) {
      if (triangle.decal) continue;
      const Vec3 a = Project(triangle.corners[0].position), b = Project(triangle.corners[1].position),
                 c = Project(triangle.corners[2].position);
      Rasterize(a, b, c, kMapSide, kMapSide, [&](int x, int y, Vec3 weights) {
        float& nearest = m_nearest[y * kMapSide + x];
        nearest = std::max(nearest, Dot(weights, {a.z, b.z, c.z}));
      });
    }
  }

  bool Lights(Vec3 point, Vec3 normal) const {
    const Vec3 at = Project(point + normal * m_texel);
    const int x = Clamp(ToInt(at.x), 0, kMapSide - 1), y = Clamp(ToInt(at.y), 0, kMapSide - 1);
    return at.z + 0.5f >= m_nearest[y * kMapSide + x];
  }

 private:
  Vec3 Project(Vec3 point) const { return m_turn * (point - m_center) / m_texel + kMapSide / 2.f; }

  Vec3 m_center;
  float m_texel;
  glm::mat3 m_turn;
  std::vector<float> m_nearest = std::vector<float>(kMapSide * kMapSide, -kInfinity);
};

/// Spread evenly over the sphere.
Vec3 Direction(int index) {
  constexpr float kGoldenAngle = 137.508f;
  const float y = 1 - (2 * index + 1.f) / kDirections;
  const Vec2 around = Turned({std::sqrt(1 - y * y), 0}, index * kGoldenAngle);
  return {around.x, y, around.y};
}

/// Corners with the same place and normal share one, or the shading would show every triangle's edge.
struct Probe {
  float lit = 0;
  float total = 0;
};

class Probes {
 public:
  Probe& Of(const Corner& corner) { return m_probes[{GridKey(corner.position), GridKey(corner.normal * 0.01f)}]; }

 private:
  std::map<std::pair<std::array<int, 3>, std::array<int, 3>>, Probe> m_probes;
};

/// Lights the surface from every direction in turn, and adds up at each probe how much of that light reaches it.
void Gather(const Surface& surface, const Bounds& bounds, Probes& probes) {
  std::vector<Probe*> corner_probes;
  for (const Triangle& triangle : surface) {
    for (const Corner& corner : triangle.corners) corner_probes.push_back(&probes.Of(corner));
  }

  // The directions are looked from on several threads, and then added up in their order, since sums of floats
  // in another order could differ in the last bit from one bake to the next.
  constexpr std::array kInwards = {0.2f, 0.65f};
  const auto weight_of = [](const Triangle& triangle, const Corner& corner, Vec3 direction) {
    return Length(triangle.Facing()) * Dot(corner.normal, direction) * (1.3f + direction.y);
  };
  std::vector<std::vector<bool>> lit(kDirections);
  ParallelFor(kDirections, [&](int i) {
    const Vec3 direction = Direction(i);
    const DepthMap map(surface, bounds, direction);
    lit[i].reserve(corner_probes.size() * kInwards.size());
    for (const Triangle& triangle : surface) {
      for (const Corner& corner : triangle.corners) {
        const bool faces = weight_of(triangle, corner, direction) > 0;
        // The corner itself is often buried in another part, so look from further in.
        for (const float inwards : kInwards) {
          lit[i].push_back(faces && map.Lights(Lerp(corner.position, triangle.Center(), inwards), corner.normal));
        }
      }
    }
  });
  for (int i = 0; i < kDirections; ++i) {
    const Vec3 direction = Direction(i);
    auto probe = corner_probes.begin();
    auto seen = lit[i].begin();
    for (const Triangle& triangle : surface) {
      for (const Corner& corner : triangle.corners) {
        Probe& sum = **probe++;
        const float weight = weight_of(triangle, corner, direction);
        for (std::size_t j = 0; j < kInwards.size(); ++j, ++seen) {
          if (weight <= 0) continue;
          sum.total += weight;
          if (*seen) sum.lit += weight;
        }
      }
    }
  }
}

/// How much of the sky each corner of a surface sees.
class Openings {
 public:
  Openings(const Surface& surface, bool grounded)
      : m_bounds(BoundsOf(surface)), m_foot(std::min(m_bounds.Max().y * 0.5f, 6.f)), m_grounded(grounded) {
    Gather(surface, m_bounds, m_probes);
  }

  float Of(const Corner& corner) {
    const Probe& probe = m_probes.Of(corner);
    float open = probe.total > 0 ? probe.lit / probe.total : 1;
    if (m_grounded) open *= Lerp(0.7f, 1, corner.position.y / m_foot + corner.normal.y);
    return open;
  }

 private:
  Bounds m_bounds;
  float m_foot;
  bool m_grounded;
  Probes m_probes;
};

void Darken(Corner& corner, float open, float strength) {
  corner.color = corner.color * Lerp(kWhite, kDeepShade, (1 - open) * strength * corner.color.a);
}

}  // namespace

void BakeOcclusion(Model& model, float strength, bool grounded) {
  const Surface surface = model.Merged();
  Openings openings(surface, grounded);
  for (auto& [name, node] : model.nodes) {
    for (Triangle& triangle : node) {
      for (Corner& corner : triangle.corners) Darken(corner, openings.Of(corner), strength);
    }
  }
}

std::vector<float> Openness(const Surface& surface, bool grounded) {
  Openings openings(surface, grounded);
  std::vector<float> openness;
  openness.reserve(surface.size() * 3);
  for (const Triangle& triangle : surface) {
    for (const Corner& corner : triangle.corners) openness.push_back(openings.Of(corner));
  }
  return openness;
}

void Darken(Surface& surface, const std::vector<float>& openness, float strength) {
  auto open = openness.begin();
  for (Triangle& triangle : surface) {
    for (Corner& corner : triangle.corners) Darken(corner, *open++, strength);
  }
}

}  // namespace vantora::bake
