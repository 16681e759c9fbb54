/*
 * Draws a baked level for inspection and counts what its landscape costs to draw. DrawLevelViews
 * builds the landscape, and a Stage gathers its chunks and props into one list that serves both
 * the pictures and the counts. A subject without places gives a map in stretches, and one with
 * places gives two camera views of each. The Stage refers to the landscape for textures and
 * sunlight, so the landscape has to outlive it.
 */
#include "bake/levels/level_views.h"

#include "bake/levels/landscape.h"
#include "bake/models/preview.h"
#include "engine/base/text.h"

namespace vantora::bake {
namespace {

struct View {
  // The offset is relative to the place looked at: for kWide at z 800 the camera stands at height
  // 163 and z 711.
  PreviewCamera CameraAt(float z) const { return {offset + kForward * z, FromEuler(pitch, 0, 0), field_of_view}; }

  Vec3 offset;
  float pitch, field_of_view;
  int width, height;
};

constexpr View kWide{{0, 163, -89}, 48, 35, 1280, 720};
constexpr View kUpright{{0, 130, -36}, 55, 60, 405, 720};

struct Cost {
  int triangles = 0;
  int detail = 0;  ///< Further triangles, which low quality may leave out.
  int meshes = 0;
};

class Stage {
 public:
  explicit Stage(const Landscape& landscape) : m_landscape(landscape), m_chunks(landscape.Chunks()) {
    // Works on a copy of the chunks, so the landscape keeps its water, which is neither drawn nor
    // counted here.
    std::erase_if(m_chunks, [](const Chunk& chunk) { return chunk.kind == Chunk::kWater; });
    for (const Prop& prop : landscape.Instances()) {
      if (prop.surface) Append(m_chunks.emplace_back(Chunk{Chunk::kScenery}).surface, *prop.surface, prop.matrix);
    }
    // Runs after the props are added, because CostOf pairs bounds with chunks by index.
    for (const Chunk& chunk : m_chunks) m_bounds.push_back(BoundsOf(chunk.surface));
  }

  Picture Draw(const PreviewCamera& camera, int width, int height) const {
    Preview preview(width, height, camera, m_landscape.SunDirection());
    for (const Chunk& chunk : m_chunks)
      preview.Draw(chunk.surface, chunk.texture < 0 ? nullptr : &m_landscape.Textures()[chunk.texture]);
    return preview.Finish();
  }

  Cost CostOf(const View& view, float z) const {
    Cost cost;
    for (std::size_t i = 0; i < m_chunks.size(); ++i) {
      // A chunk counts in full as soon as its box may be in view, so the numbers lean high.
      if (!InView(m_bounds[i], view.CameraAt(z), float(view.width) / view.height)) continue;
      (m_chunks[i].kind == Chunk::kDetail ? cost.detail : cost.triangles) += m_chunks[i].surface.size();
      ++cost.meshes;
    }
    return cost;
  }

 private:
  /// Unless all its corners are beyond one side of the view.
  static bool InView(const Bounds& bounds, const PreviewCamera& camera, float aspect) {
    // One bit for each side of the view. A bit survives only if all eight corners are beyond that
    // side, so a box that passes diagonally outside a corner of the view still counts as seen.
    int beyond = 0b1111;
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner = bounds.Min() + bounds.Size() * Vec3(i & 1, i >> 1 & 1, i >> 2);
      const Vec3 p = camera.Project(corner, aspect);
      // Undoes the division by depth, so that corners behind the camera compare properly: one
      // straight behind it is beyond all four sides.
      const Vec2 flat = Vec2(p) * p.z;
      beyond &= (flat.x > p.z) | (flat.x < -p.z) << 1 | (flat.y > p.z) << 2 | (flat.y < -p.z) << 3;
    }
    return !beyond;
  }

  const Landscape& m_landscape;
  std::vector<Chunk> m_chunks;
  std::vector<Bounds> m_bounds;
};

std::string Caption(float z, const Cost& cost) {
  return fmt::format("z {}: {} triangles, {} more as detail, {} meshes", z, cost.triangles, cost.detail, cost.meshes);
}

/// In stretches side by side, each with z running upwards.
std::vector<Figure> DrawMap(const Stage& stage, const Grid& grid) {
  constexpr float kStretch = 1400, kAltitude = 40'000;
  constexpr int kWidth = 590;
  std::vector<Figure> figures;
  for (float z = grid.origin.y; z < grid.End().y; z += kStretch) {
    // Tries 28 places, 50 apart, with the wide camera; of equal ones the first stays.
    float worst = z;
    for (float at = z; at < z + kStretch; at += 50) {
      if (stage.CostOf(kWide, at).triangles > stage.CostOf(kWide, worst).triangles) worst = at;
    }
    // So far up, the view is almost without perspective: 1400 / 40000 is 0.035 radians, or about 2
    // degrees.
    const PreviewCamera above{
        {0, kGroundY + kAltitude, z + kStretch / 2}, FromEuler(90, 0, 0), kStretch / kAltitude * kRadToDeg};
    // The height keeps the map's proportions, given a grid centred on x = 0. With an origin at x
    // -300 it is 590 * 1400 / 600, about 1377.
    figures.push_back(
        {fmt::format("z {} to {}; most at {}", z, z + kStretch, Caption(worst, stage.CostOf(kWide, worst))),
         stage.Draw(above, kWidth, RoundToInt(kWidth * kStretch / (-2 * grid.origin.x)))});
  }
  return figures;
}

}  // namespace

std::vector<Figure> DrawLevelViews(Job& job, const std::string& subject) {
  const std::vector<std::string_view> halves = Split(subject, '@');
  RecipeBook book(job);
  ModelLibrary models(job);
  Landscape landscape(Description(book, std::string(halves[0]) + ".json"), models);
  const Stage stage(landscape);
  if (halves.size() == 1) return DrawMap(stage, landscape.GetTerrain().GetGrid());

  std::vector<Figure> figures;
  for (const std::string_view place : Split(halves[1], ',')) {
    const std::optional<float> z = ParseNumber<float>(place);
    if (!z) job.Fail("places along a level are written @800,1600");
    for (const View& view : {kWide, kUpright}) {
      figures.push_back({Caption(*z, stage.CostOf(view, *z)), stage.Draw(view.CameraAt(*z), view.width, view.height)});
    }
  }
  return figures;
}

}  // namespace vantora::bake
