/*
 * Breaks a model into a standing stump and loose pieces. Demolish cuts along a noisy height,
 * scorches both parts, and slices the upper one by leaning planes along y, x and z. Linings follow
 * the soot and the cuts, since they copy scorched colours and each piece needs its own. One random
 * stream runs through Rubble and then Slice, so an extra draw in either changes what follows for
 * the same seed.
 */
#include "bake/models/ruin.h"

#include "bake/models/polygon.h"
#include "bake/models/shapes.h"
#include "bake/models/simplify.h"
#include "bake/pictures/noise.h"

namespace vantora::bake {
namespace {

constexpr float kTolerance = 0.02f;
constexpr float kWallThickness = 0.04f;
constexpr float kPieceSize = 17;
constexpr Color kSoot{0.13f, 0.12f, 0.12f};

/// Cut solids are hollow, so they need an inside.
void Line(Surface& surface) {
  // The count is fixed before the loop, or the linings would be lined in turn without end.
  for (std::size_t i = 0, count = surface.size(); i < count; ++i) {
    if (surface[i].decal) continue;
    Triangle back = surface[i].Reversed();
    back.SetColor(Lerp(back.corners[0].color.WithAlpha(1), kSoot, 0.45f));
    for (Corner& corner : back.corners) corner.position += corner.normal * kWallThickness;
    surface.push_back(back);
  }
}

/// Also puts out what glowed.
void Scorch(Surface& surface, float amount, float size, std::uint32_t seed) {
  for (Triangle& triangle : surface) {
    for (Corner& corner : triangle.corners) {
      const Vec3 p = corner.position / size;
      // With an amount of 0.3, noise of 0.5 gives 0.3 soot. A corner with alpha 0 adds a whole 1,
      // so a full glow is buried under soot.
      const float soot = amount * (0.2f + 1.6f * Noise({p.x + p.y, p.z - p.y}, seed)) + 1 - corner.color.a;
      corner.color = Lerp(corner.color, kSoot, soot).WithAlpha(1);
    }
  }
}

/// A low mound of the model's own colours, strewn with blocks.
Surface Rubble(const Surface& intact, const Bounds& bounds, float height, RandomSource& random) {
  // Takes the largest of six random triangles, so broad walls set the colour more often than small
  // trim. The model must have at least one triangle.
  const auto some_color = [&] {
    Color color = kSoot;
    float largest = 0;
    for (int i = 0; i < 6; ++i) {
      const Triangle& triangle = intact[random.Int(0, std::ssize(intact))];
      if (Length(triangle.Facing()) > largest) largest = Length(triangle.Facing()), color = triangle.corners[0].color;
    }
    return Lerp(color.WithAlpha(1), Color{0.42f, 0.38f, 0.34f}, random.Real(0.4f, 0.8f));
  };
  const Vec3 foot = WithY(bounds.center, bounds.Min().y), reach = WithY(bounds.extents, 0);
  std::vector<std::vector<Vec3>> loops;
  // Each pair is a share of the footprint and of the height, before the random spread: the foot
  // reaches 1.25 times the model's extents, and the top closes at 0.6 of the height.
  for (const Vec2 ring : {Vec2(1.25f, 0), Vec2(0.6f, 0.45f), Vec2(0.05f, 0.6f)}) {
    auto& loop = loops.emplace_back();
    for (const Vec2 way : Circle(9)) {
      loop.push_back(foot + Vec3(way.x, 0, way.y) * reach * ring.x * random.Real(0.85f, 1.15f) +
                     kUp * height * ring.y * random.Real(0.6f, 1.2f));
    }
  }
  Surface rubble = Skin(loops);
  for (Triangle& triangle : rubble) triangle.SetColor(Lerp(some_color(), Color{0.27f, 0.24f, 0.22f}, 0.65f));
  for (int i = 0; i < 12; ++i) {
    const Vec2 place = random.InsideUnitCircle();
    const Vec3 half = Vec3(random.Real(1, 2), 0.5f, 1) * std::min(reach.x, reach.z) * random.Real(0.1f, 0.2f);
    const Vec3 at = foot + Vec3(place.x, 0, place.y) * reach * 1.2f + kUp * height * 0.6f * (1 - Length(place));
    Append(rubble, Block(-half, half, some_color()),
           PoseMatrix(at, FromEuler(random.Real(-30, 30), random.Real(0, 180), random.Real(-30, 30))));
  }
  std::erase_if(rubble, [](const Triangle& triangle) { return triangle.corners[0].normal.y < -0.5f; });
  return rubble;
}

/// Cuts each surface in `count` along an axis, by planes that lean a little.
std::vector<Surface> Slice(const std::vector<Surface>& surfaces, int axis, int count, RandomSource& random) {
  std::vector<Surface> slices;
  for (Surface rest : surfaces) {
    const Bounds bounds = BoundsOf(rest);
    for (int i = 1; i < count; ++i) {
      Vec3 point = bounds.center, normal = random.InsideUnitSphere() * 0.35f;
      point[axis] = Lerp(bounds.Min()[axis], bounds.Max()[axis], (i + random.Real(-0.15f, 0.15f)) / count);
      normal[axis] = 1;
      const Boundary plane = [&](const Corner& corner) { return Dot(corner.position - point, normal); };
      Surface& slice = slices.emplace_back();
      // Emptying rest first lets Cut refill it with what lies beyond the plane, ready for the next
      // cut.
      for (const Triangle& triangle : std::exchange(rest, {})) Cut(triangle, {plane}, slice, &rest);
    }
    slices.push_back(rest);
  }
  std::erase_if(slices, [](const Surface& slice) { return slice.empty(); });
  return slices;
}

}  // namespace

Ruin Demolish(const Surface& intact, const Recipe& settings) {
  const Recipe options = settings.IsObject() ? settings : Recipe();
  const Bounds bounds = BoundsOf(intact);
  const Vec3 size = bounds.Size();
  // A model whose base is within 0.5 of height 0 keeps 35 percent of its height, at most 10: 20
  // high gives 7, and 40 gives 10. Others get no stump by default.
  const float height = options["height"].Number(std::abs(bounds.Min().y) < 0.5f ? std::min(size.y * 0.35f, 10.f) : 0);
  const float tooth = (size.x + size.z) / 8;
  const std::uint32_t seed = settings.Seed();
  RandomSource random(seed);

  Ruin ruin;
  Surface upper = intact;
  if (height > 0) {
    const Boundary jagged = [&](const Corner& corner) {
      const Vec3 p = corner.position;
      // Noise of 0.5 leaves the wall at the full height, and the lowest gaps still keep 35 percent
      // of it.
      return p.y - bounds.Min().y - height * std::max(0.35f, 3 * Noise(Vec2(p.x, p.z) / tooth, seed) - 0.5f);
    };
    // Large triangles are split first, because the cut can follow the noise only as finely as
    // there are corners to measure it at.
    Subdivide(upper, tooth * 1.6f);
    for (const Triangle& triangle : std::exchange(upper, {})) Cut(triangle, {jagged}, ruin.stump, &upper);
    Simplify(ruin.stump, kTolerance);
    Simplify(upper, kTolerance);
    Scorch(ruin.stump, 0.3f, tooth, seed);
    Line(ruin.stump);
    Append(ruin.stump, Rubble(intact, bounds, std::min(height, tooth), random));
  }
  Scorch(upper, 0.25f, tooth, seed);
  // A size of (20, 40, 20) gives 2, 2 and 1, so up to four pieces. Above twice the piece size in
  // height, one slice in depth is enough.
  const Vec3 counts = options["pieces"].Vector3(
      glm::clamp(size / kPieceSize, Vec3(2, 1, size.y > 2 * kPieceSize ? 1 : 2), Vec3(3, 4, 2)));
  ruin.pieces = {upper};
  for (const int axis : {1, 0, 2}) ruin.pieces = Slice(ruin.pieces, axis, RoundToInt(counts[axis]), random);
  for (Surface& piece : ruin.pieces) Line(piece);
  return ruin;
}

}  // namespace vantora::bake
