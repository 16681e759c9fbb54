/*
 * Writes each model that a source file makes, and for one with a "ruin" also a second model of its
 * pieces and a template that places them as separate objects. One library serves all paths of the
 * file, since only after the last of them is it known which keys none has read.
 */
#include "bake/models/model_step.h"

#include <nlohmann/json.hpp>

#include "bake/models/gltf.h"
#include "bake/models/library.h"
#include "bake/models/ruin.h"
#include "bake/scene_json.h"

namespace vantora::bake {
namespace {

constexpr float kThrowOut = 8;  ///< Units a second, as the next is.
constexpr float kThrowUp = 5;
constexpr float kTumble = 1.6f;  ///< Radians a second.

float Area(const Surface& surface) {
  float area = 0;
  // The facing is a cross product of two edges, so its length is twice the area.
  for (const Triangle& triangle : surface) area += Length(triangle.Facing()) / 2;
  return area;
}

/// Each piece is centred on its own object, so that it tumbles about its middle.
void WriteRuin(Job& job, const std::string& path, const Ruin& ruin) {
  // A ruin that leaves a stump is set up as a building, and one without as an airplane.
  const bool is_building = !ruin.stump.empty();
  Model model;
  Json children = Json::array(), names = Json::array();
  const auto add = [&](const std::string& name, const Surface& surface, Vec3 center) -> Json& {
    // The shift in the mesh and the child's position cancel out, so the pieces together still form
    // the whole model.
    Append(model.nodes[name], surface, PoseMatrix(-center, kNoRotation));
    Json& child = children.emplace_back(MeshObject(name, path + "#" + name));
    child["position"] = ToJson(center);
    // Filled in from the template's "materials" parameter, which `wreck` declares below.
    child["components"]["MeshRenderer"]["materials"] = "$materials";
    return child["components"];
  };
  if (is_building) add("stump", ruin.stump, kZero);
  for (const Surface& piece : ruin.pieces) {
    // This refers into `children`, so it is valid only until the next `add` makes that array grow.
    const Bounds bounds = BoundsOf(piece);
    Json& components = add(names.emplace_back(fmt::format("piece{}", names.size() + 1)), piece, bounds.center);
    if (!is_building) continue;
    components["BoxCollider"] = {{"trigger", true}, {"size", ToJson(bounds.Size() * 0.6f)}};
    components["FallingBuildingPart"] = Json::object();
    // Held still until it breaks loose, and then thrown clear of the walls.
    const Vec3 outwards = Normalized(WithY(bounds.center, 0));
    // A piece centred on (3, 6, 4) has outwards (0.6, 0, 0.8) and flies off at (4.8, 5, 6.4),
    // while its top tips outwards.
    components["Body"] = {{"kinematic", true},
                          {"velocity", ToJson(outwards * kThrowOut + kUp * kThrowUp)},
                          {"angular_velocity", ToJson(Cross(kUp, outwards) * kTumble)}};
  }

  Json wreck = {{"parameters", {{"materials", nullptr}}}, {"name", "Ruin"}, {"active", false}, {"children", children}};
  if (is_building) {
    wreck["components"]["FallingBuildingRoot"] = {{"falling_part_type", "FBPT_VOLUMETRIC_ROOT"},
                                                  {"falling_parts", names},
                                                  {"falling_parts_delay", 0.12},
                                                  {"falling_parts_pause_count", names.size() + 1}};
  } else {
    // The names were added in the order of the pieces, so the index fits both. There must be at
    // least one piece.
    const auto largest = std::ranges::max_element(ruin.pieces, {}, Area) - ruin.pieces.begin();
    wreck["components"]["FallingPartsAirplane"] = {{"main_destroyed_tr", names[largest]}};
  }
  job.Write("models/" + path + ".glb", WriteGlb(model));
  job.Write("templates/" + path + ".json", wreck.dump(1));
}

}  // namespace

void BakeModels(Job& job) {
  if (job.Extension() != ".json" && job.Extension() != ".glb") job.Fail("a model is a .json recipe or a .glb file");
  ModelLibrary library(job);
  for (const std::string& path : library.PathsIn(job.Source())) {
    const std::string file = "models/" + path + ".glb";
    const Model model = library.Build(path);
    // A hand-made file is built above too, which checks that it can be read, but its own bytes are
    // written and not an encoding of the result.
    job.Write(file, job.Exists(file) ? job.Read(file) : WriteGlb(model));
    // Either an object with settings or a plain true asks for a ruin. The pieces are cut from the
    // finished model, so they carry its occlusion in their colours.
    if (const Recipe ruin = library.Setting(path, "ruin"); ruin.IsObject() || ruin.Flag()) {
      WriteRuin(job, "ruins/" + path, Demolish(model.Merged(), ruin));
    }
  }
  library.RejectUnusedKeys();
}

}  // namespace vantora::bake
