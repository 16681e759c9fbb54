#include "bake/levels/landscape.h"

#include "bake/levels/bridges.h"
#include "bake/levels/ground_paint.h"
#include "bake/levels/height_mesh.h"
#include "bake/models/preview.h"
#include "engine/base/text.h"

namespace vantora::bake {
namespace {

constexpr Vec2 kSceneryChunk{128, 128};
constexpr int kTextureQuality = 90;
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

/// Of the files that the job has read so far.
std::uint64_t DigestOfInputs(const Job& job) {
  std::string digests;
  for (const auto& [path, digest] : job.Inputs()) digests += fmt::format("{} {}\n", digest, path);
  return Digest(digests);
}

template <class T>
void AddBytes(std::string& bytes, const T& value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

/// Of all that the props give the painting of the ground: their shadows, the gloom at their feet and their stains.
/// Colours of the models play no part, and each kind of model is looked at once.
std::uint64_t DigestOfFootprints(const std::vector<Prop>& props, Color shade) {
  std::map<const Surface*, std::uint64_t> shapes;
  std::string bytes;
  AddBytes(bytes, shade);
  for (const Prop& prop : props) {
    if (prop.surface && prop.casts_shadow) {
      const auto [found, is_new] = shapes.try_emplace(prop.surface.get(), 0);
      if (is_new) {
        std::string corners;
        for (const Triangle& triangle : *prop.surface) {
          if (triangle.decal) continue;
          for (const Corner& corner : triangle.corners) AddBytes(corners, corner.position);
        }
        found->second = Digest(corners);
      }
      AddBytes(bytes, found->second);
      AddBytes(bytes, prop.matrix);
    }
    if (prop.stain_radius > 0) {
      AddBytes(bytes, prop.stain);
      AddBytes(bytes, prop.stain_radius);
      AddBytes(bytes, prop.position);
      AddBytes(bytes, prop.scale);
    }
  }
  return Digest(bytes);
}

std::string WriteTextureFiles(const std::vector<std::string>& files) {
  std::string bytes = fmt::format("{}\n", files.size());
  for (const std::string& file : files) bytes += fmt::format("{}\n{}", file.size(), file);
  return bytes;
}

std::vector<std::string> ReadTextureFiles(std::string_view bytes) {
  const auto number = [&] {
    const std::size_t end = bytes.find('\n');
    const std::optional<std::size_t> value = ParseNumber<std::size_t>(bytes.substr(0, end));
    if (!value || end == std::string_view::npos) throw std::runtime_error("the kept ground is damaged");
    bytes.remove_prefix(end + 1);
    return *value;
  };
  std::vector<std::string> files(number());
  for (std::string& file : files) {
    const std::size_t size = number();
    if (size > bytes.size()) throw std::runtime_error("the kept ground is damaged");
    file = bytes.substr(0, size);
    bytes.remove_prefix(size);
  }
  return files;
}

}  // namespace

Landscape::Landscape(const Description& description, ModelLibrary& models)
    : m_terrain(description),
      m_sun_direction(ReadSun(description.Setting("sun"))),
      m_seen_from_behind(description.Setting("behind")) {
  const float texels = Clamp(description.Setting("texels").Number(1.5f), 0.25f, 3);
  const int per_cell = RoundToInt(texels * Grid::kCell);
  // Painting the ground takes most of a level's time, yet only the description and where the props stand and cast
  // their shadows shape it. So when the files of the description are as they were, the painting is only pretended,
  // for what it names and reads, and if the props also fall as they did, the last bake's textures are taken again:
  // a change to a model's colours then reaches the level's scenery but not its ground.
  Job& job = models.GetJob();
  const std::uint64_t described = DigestOfInputs(job);
  const std::optional<std::string> kept = job.Recall("ground", described);
  Canvas canvas(m_terrain.GetGrid(), per_cell, /*pretends=*/kept.has_value());
  PaintGround(canvas, description, m_terrain);
  if (DigestOfInputs(job) != described) throw std::logic_error("painting the ground read more than its description");
  std::vector<Prop> props = PlaceProps(description, m_terrain, models);
  std::ranges::move(BuildBridges(m_terrain), std::back_inserter(props));
  m_terrain.GetLayout().ReadUnusedAreas();
  const Color shade = description.Setting("shade").Colour({0.5f, 0.56f, 0.7f});
  const std::string fallen = fmt::format("{:016x}\n", DigestOfFootprints(props, shade));

  if (kept && kept->starts_with(fallen)) {
    m_texture_files = ReadTextureFiles(kept->substr(fallen.size()));
  } else {
    Canvas painting(m_terrain.GetGrid(), per_cell);
    if (kept) PaintGround(painting, description, m_terrain);
    Canvas& ground = kept ? painting : canvas;
    PaintShadows(ground, m_terrain, props, m_sun_direction, shade);
    PaintStains(ground, props);
    CutTextures(ground.Pixels());
    job.Keep("ground", described, fallen + WriteTextureFiles(m_texture_files));
  }
  CutGround(m_terrain.GetGrid().columns * per_cell, m_terrain.GetGrid().rows * per_cell);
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

void Landscape::CutTextures(const Image& painting) {
  const Grid& grid = m_terrain.GetGrid();
  const int rows = RoundToInt(Terrain::kChunk * painting.width / (grid.End().x - grid.origin.x));
  for (int start = 0; start < painting.height; start += rows) {
    Image& texture = m_textures.emplace_back(painting.width, rows + 2 * kApron);
    for (int y = 0; y < texture.height; ++y) {
      const int source = Clamp(start + y - kApron, 0, painting.height - 1);
      std::copy_n(&painting.pixels[source * painting.width], painting.width, &texture.At(0, y));
    }
  }
  m_texture_files.resize(m_textures.size());
  ParallelFor(std::ssize(m_textures), [&](int i) { m_texture_files[i] = m_textures[i].EncodeJpeg(kTextureQuality); });
}

void Landscape::CutGround(int width, int height) {
  const Grid& grid = m_terrain.GetGrid();
  const float density = width / (grid.End().x - grid.origin.x);
  const int rows = RoundToInt(Terrain::kChunk * density);
  if ((height + rows - 1) / rows != std::ssize(m_texture_files)) throw std::logic_error("the ground lost a texture");
  for (Triangle triangle : m_terrain.VisibleMesh()) {
    Chunk& chunk = ChunkAt(Chunk::kGround, triangle.Center(), Vec2(Terrain::kChunk));
    for (Corner& corner : triangle.corners) {
      const Vec2 texel = (OnMap(corner.position) - grid.origin) * density + Vec2(0, kApron - chunk.texture * rows);
      corner.uv = texel / Vec2(width, rows + 2 * kApron);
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
