#include "bake/levels/landscape.h"

#include "bake/levels/bridges.h"
#include "bake/levels/ground_paint.h"
#include "bake/levels/height_mesh.h"
#include "bake/models/preview.h"

namespace vantora::bake {
namespace {

constexpr Vec2 kSceneryChunk{128, 128};
/// Textures overlap by this many rows, so that filtering shows no seam.
constexpr int kApron = 8;

Vec3 ReadSun(const Recipe& sun) {
  const Vec2 angles = sun.Vector2(kDefaultSun);
  if (angles.x < 10 || angles.x > 90) sun.Fail("the pitch must be from 10 to 90");
  return FromEuler(angles.x, angles.y, 0) * kForward;
}

/// Whether a camera that comes along the rail ever has the triangle's front in view.
bool FacesRail(const Triangle& triangle) {
  constexpr float kSway = 90, kCameraY = 165;
  const Vec3 at = triangle.Center(), facing = triangle.Facing();
  const float nearest = std::max(30.f, std::abs(at.x) - 120);
  return Dot(facing, Vec3(Sign(facing.x) * kSway, kCameraY, at.z - (facing.z > 0 ? nearest : 650)) - at) > 0;
}

}  // namespace

Landscape::Landscape(const Description& description, ModelLibrary& models)
    : m_terrain(description),
      m_sun_direction(ReadSun(description.Setting("sun"))),
      m_seen_from_behind(description.Setting("behind")) {
  const float texels = Clamp(description.Setting("texels").Number(1.5f), 0.25f, 3);
  Canvas canvas(m_terrain.GetGrid(), RoundToInt(texels * Grid::kCell));
  PaintGround(canvas, description, m_terrain);
  std::vector<Prop> props = PlaceProps(description, m_terrain, models);
  std::ranges::move(BuildBridges(m_terrain), std::back_inserter(props));
  m_terrain.GetLayout().ReadUnusedAreas();
  PaintShadows(canvas, m_terrain, props, m_sun_direction, description.Setting("shade").Colour({0.5f, 0.56f, 0.7f}));

  PaintStains(canvas, props);

  CutGround(canvas.Pixels());
  if (description.Setting("water")["surface"]) CutWater();
  for (const Prop& prop : props) {
    if (prop.instance) {
      m_instances.push_back(prop);
    } else {
      Merge(prop);
    }
  }
}

Chunk& Landscape::ChunkAt(Chunk::Kind kind, Vec3 point, Vec2 size) {
  constexpr const char* kNames[] = {"ground", "water", "scenery", "detail"};
  const glm::ivec2 place = glm::floor((OnMap(point) - m_terrain.GetGrid().origin) / size);
  const auto [found, is_new] = m_chunk_indices.try_emplace({kind, place.x, place.y}, m_chunks.size());
  if (is_new) {
    m_chunks.push_back(
        {kind, fmt::format("{}_{}_{}", kNames[kind], place.y, place.x), {}, kind == Chunk::kGround ? place.y : -1});
  }
  return m_chunks[found->second];
}

void Landscape::CutGround(const Image& painting) {
  const Grid& grid = m_terrain.GetGrid();
  const float density = painting.width / (grid.End().x - grid.origin.x);
  const int rows = RoundToInt(Terrain::kChunk * density);
  for (int start = 0; start < painting.height; start += rows) {
    Image& texture = m_textures.emplace_back(painting.width, rows + 2 * kApron);
    for (int y = 0; y < texture.height; ++y) {
      const int source = Clamp(start + y - kApron, 0, painting.height - 1);
      std::copy_n(&painting.pixels[source * painting.width], painting.width, &texture.At(0, y));
    }
  }
  for (Triangle triangle : m_terrain.VisibleMesh()) {
    Chunk& chunk = ChunkAt(Chunk::kGround, triangle.Center(), Vec2(Terrain::kChunk));
    for (Corner& corner : triangle.corners) {
      const Vec2 texel = (OnMap(corner.position) - grid.origin) * density + Vec2(0, kApron - chunk.texture * rows);
      corner.uv = texel / Vec2(painting.width, rows + 2 * kApron);
    }
    chunk.surface.push_back(triangle);
  }
}

/// One flat sheet about y = 0 of its own object, as a reflecting surface wants. Its vertices' alpha grows with depth.
void Landscape::CutWater() {
  constexpr float kTolerance = 1, kFullDepth = 3, kUnitsPerTile = 64;
  Field depths = m_terrain.Heights();
  depths.Update([&](Vec2, float height) { return Clamp(m_terrain.WaterLevel() - height, -kFullDepth, kFullDepth); });
  Surface sheet;
  for (const Triangle& triangle : MeshOfHeights(depths, kTolerance)) {
    Cut(triangle, {[](const Corner& corner) { return -corner.position.y; }}, sheet, nullptr);
  }
  for (Triangle& triangle : sheet) {
    for (Corner& corner : triangle.corners) {
      const Vec3 at = corner.position;
      corner = {WithY(at, 0), kUp, OnMap(at) / kUnitsPerTile, kWhite.WithAlpha(at.y / kFullDepth)};
    }
  }
  if (!sheet.empty()) m_chunks.push_back({Chunk::kWater, "water", std::move(sheet)});
}

/// No camera looks up at scenery, so what faces well down is left out; and so are windows that face away.
void Landscape::Merge(const Prop& prop) {
  Surface placed;
  Append(placed, *prop.surface, prop.matrix);
  Chunk& chunk = prop.detail ? ChunkAt(Chunk::kDetail, prop.position, Vec2(Terrain::kChunk))
                             : ChunkAt(Chunk::kScenery, prop.position, kSceneryChunk);
  for (Triangle& triangle : placed) {
    if (glm::normalize(triangle.Facing()).y < -0.85f) continue;
    if (triangle.decal && !m_seen_from_behind && !FacesRail(triangle)) continue;
    for (Corner& corner : triangle.corners) corner.color = corner.color * prop.tint;
    chunk.surface.push_back(triangle);
  }
}

}  // namespace vantora::bake
