#include "bake/levels/level_step.h"

#include "bake/levels/landscape.h"
#include "bake/levels/timeline.h"
#include "bake/models/gltf.h"
#include "bake/scene_json.h"
#include "engine/base/text.h"

namespace vantora::bake {
namespace {

constexpr int kWaterLayer = 4;
/// The water's collider and surface lie this far above the ground that is painted as water.
constexpr float kWaterLift = 0.3f;

/// Writes a level's files, and gathers the objects of its scene.
class LevelWriter {
 public:
  LevelWriter(Job& job, const Description& description, Landscape& landscape)
      : m_job(job), m_description(description), m_landscape(landscape), m_folder("levels/" + job.Name() + "/") {}

  void Write() {
    WriteTextures();
    Json objects = Json::array();
    objects.push_back(
        {{"name", "Landscape"},
         {"children", {Ground(), Group("Scenery", Chunk::kScenery), Group("Detail", Chunk::kDetail), Water()}}});
    objects.push_back({{"name", "Placed"}, {"children", Instances()}});
    const Json timeline = WriteTimeline(m_job, m_description, m_landscape.GetTerrain(), m_folder);
    objects.push_back({{"name", "Timeline"}, {"children", timeline}});
    for (const Recipe& object : m_description.List("objects")) objects.push_back(PlainObject(object));
    m_job.Write("scenes/" + m_job.Name() + ".json", Json{{"objects", objects}}.dump(1));
  }

 private:
  std::string WriteMesh(const std::string& name, const Surface& surface) {
    m_job.Write("models/" + m_folder + name + ".glb", WriteGlb({{{name, surface}}}));
    return m_folder + name;
  }

  std::string TexturePath(int index) const { return fmt::format("{}ground_{}", m_folder, index); }

  void WriteTextures() {
    const std::vector<std::string>& files = m_landscape.TextureFiles();
    for (int i = 0; i < std::ssize(files); ++i) {
      m_job.Write("pictures/" + TexturePath(i) + ".jpg", files[i]);
      Json material = {{"shader", "ground"}, {"texture", TexturePath(i)}};
      AddDetail(material);
      if (const Recipe patch = m_description.Setting("ground_material")) material.merge_patch(patch.Expanded());
      m_job.Write("materials/" + TexturePath(i) + ".json", material.dump());
    }
  }

  /// The grain that keeps the painted ground crisp up close, from the picture that the setting "detail" names; it
  /// tiles every kDetailTile units of the map and brightens or darkens the paint by up to kDetailStrength. Without
  /// one the shader leaves the paint alone.
  void AddDetail(Json& material) const {
    constexpr float kDetailTile = 32, kDetailStrength = 0.16f;
    const Recipe detail = m_description.Setting("detail");
    if (!detail) return;
    material["textures"] = {
        {{"name", "_DetailTex"}, {"value", detail.Text()}, {"scale", {1 / kDetailTile, 1 / kDetailTile}}}};
    // The grain is for land: it fades out below the water's surface, where painted water would look muddy.
    const float water_y = kGroundY + m_landscape.GetTerrain().WaterLevel();
    material["floats"] = {{{"name", "_DetailStrength"}, {"value", kDetailStrength}},
                          {{"name", "_DetailAbove"}, {"value", water_y}}};
  }

  Json Group(const std::string& name, Chunk::Kind kind) {
    Json children = Json::array();
    for (const Chunk& chunk : m_landscape.Chunks()) {
      if (chunk.kind != kind || chunk.surface.empty()) continue;
      Json& child = children.emplace_back(MeshObject(chunk.name, WriteMesh(chunk.name, chunk.surface)));
      Json& renderer = child["components"]["MeshRenderer"];
      if (kind == Chunk::kGround) renderer["materials"] = {TexturePath(chunk.texture)};
      if (const Recipe material = m_description.Setting("scenery_material"); material && kind != Chunk::kGround) {
        renderer["materials"] = {material.Text()};
      }
    }
    Json group = {{"name", name}, {"children", children}};
    // Scenery is spread thin over many chunks, and a chunk each took a draw call of its own; a few chunks together
    // still cull well.
    if (kind != Chunk::kGround) group["components"]["StaticMerge"]["cell_size"] = 2 * Terrain::kChunk;
    return group;
  }

  Json Ground() {
    Json ground = Group("Ground", Chunk::kGround);
    ground["components"]["MeshCollider"]["mesh"] = WriteMesh("collision", m_landscape.GetTerrain().CollisionMesh());
    return ground;
  }

  Json Water() {
    constexpr float kThickness = 30;
    const Terrain& terrain = m_landscape.GetTerrain();
    const Vec2 size = terrain.GetGrid().End() - terrain.GetGrid().origin,
               middle = terrain.GetGrid().origin + size / 2.f;
    Json water = {{"name", "Water"},
                  {"layer", kWaterLayer},
                  {"position", ToJson({0, kGroundY + terrain.WaterLevel() + kWaterLift, 0})}};
    water["components"]["BoxCollider"] = {{"center", ToJson({middle.x, -kThickness / 2, middle.y})},
                                          {"size", ToJson({size.x, kThickness, size.y})}};
    for (const Chunk& chunk : m_landscape.Chunks()) {
      if (chunk.kind != Chunk::kWater) continue;
      Json surface = MeshObject("Surface", WriteMesh(chunk.name, chunk.surface));
      surface.update(m_description.Setting("water")["surface"].Expanded(), /*merge_objects=*/true);
      water["children"].push_back(surface);
    }
    return water;
  }

  Json Instances() const {
    Json instances = Json::array();
    for (const Prop& prop : m_landscape.Instances()) {
      Json& object = instances.emplace_back(Json{{"template", prop.instance["template"].Text()},
                                                 {"position", ToJson(prop.position)},
                                                 {"rotation", ToJson({0, prop.turn, 0})}});
      if (prop.scale != 1) object["scale"] = ToJson(prop.scale);
      for (const char* key : {"name", "with"}) {
        if (prop.instance[key]) object[key] = prop.instance[key].Expanded();
      }
      if (const Recipe overlay = prop.instance["object"]) object.update(overlay.Expanded(), /*merge_objects=*/true);
    }
    return instances;
  }

  static Json PlainObject(const Recipe& recipe) {
    Json object = recipe.Expanded();
    for (const char* key : {"if", "order"}) object.erase(key);
    return object;
  }

  Job& m_job;
  const Description& m_description;
  Landscape& m_landscape;
  std::string m_folder;
};

}  // namespace

void BakeLevel(Job& job) {
  if (job.Extension() != ".json") job.Fail("a level is a .json description");
  RecipeBook book(job);
  book.Open(job.Source());
  if (Contains(job.Name(), "/")) return;
  ModelLibrary models(job);
  const Description description(book, job.Source());
  Landscape landscape(description, models);
  LevelWriter(job, description, landscape).Write();
  book.RejectUnusedKeys();
}

}  // namespace vantora::bake
