/*
 * Builds a model from its path: `Find` picks the file and entry that describe it, `Assemble`
 * joins, paints and scales the parts, and `Finish` drops hidden undersides, simplifies and shades.
 * Parts nest, since `BuildBody` goes back to `BuildParts` for a group and to `Find` and `Assemble`
 * for an include. A recipe's keys count as used once they are read, so some are looked up only for
 * that, and branches that are skipped are ignored explicitly.
 */
#include "bake/models/library.h"

#include "bake/models/gltf.h"
#include "bake/models/occlusion.h"
#include "bake/models/paint.h"
#include "bake/models/shapes.h"
#include "bake/models/simplify.h"
#include "bake/pictures/noise.h"

namespace vantora::bake {
namespace {

constexpr int kMaxIncludeDepth = 16;
/// Less than markings float above their surface.
constexpr float kTolerance = 0.022f;
constexpr Color kPrimer = Color::Grey(0.7f);
/// The node of the triangles that no part has named.
const std::string kBody = "body";

/// One number turns about y.
Quat ReadTurn(const Recipe& turn) {
  return turn.IsList() ? FromEuler(turn.Vector3()) : FromEuler(0, turn.Number(0), 0);
}

Vec3 ReadScale(const Recipe& scale) {
  const Vec3 factors = scale.Vector3(kOne);
  // One zero factor would flatten the model and leave it without usable normals. Negative factors
  // pass, and mirror it.
  if (factors.x * factors.y * factors.z == 0) scale.Fail("must not be 0");
  return factors;
}

// Coats go on in the order of the list, each over all nodes, so a later one covers an earlier one.
void PaintAll(Model& model, const Recipe& coats) {
  for (const Recipe& coat : coats.Items()) {
    if (!coat["if"].Flag(true)) {
      coat.Ignore();
      continue;
    }
    for (auto& [name, surface] : model.nodes) Paint(surface, coat);
  }
}

/// Gives each flat face a brightness of its own.
void Mottle(Model& model, float amount, std::uint32_t seed) {
  for (auto& [name, surface] : model.nodes) {
    for (Triangle& triangle : surface) {
      // The hash depends on the direction alone, so the triangles of a flat face stay alike, as do
      // parallel faces elsewhere in the body.
      const auto [x, y, z] = GridKey(glm::normalize(triangle.Facing()) * 0.02f);
      // With an amount of 0.1, a hash of 0.75 gives a brightness of 1.05.
      const float brightness = 1 + amount * (2 * Hash(x, y, seed + z) - 1);
      for (Corner& corner : triangle.corners) corner.color = Shaded(corner.color, brightness);
    }
  }
}

void Mirror(Model& model, const Recipe& mirror, bool by_default) {
  const std::string axes = mirror.IsText() ? mirror.Text() : mirror.Flag(by_default) ? "x" : "";
  for (const char axis : axes) {
    if (axis < 'x' || axis > 'z') mirror.Fail("must be true, or axes such as \"z\" or \"xz\"");
    Vec3 flip = kOne;
    flip[axis - 'x'] = -1;
    // Each axis doubles what is there so far: "x" gives two copies and "xz" four. The model is
    // copied first because it is itself what grows.
    model.Add(Model(model), PoseMatrix(kZero, kNoRotation, flip));
  }
}

}  // namespace

/// Where a model is described: a hand-made file, or a recipe file and perhaps one of its "models".
struct ModelLibrary::Source {
  /// An entry with parts of its own shares only the file's parameters; one without is a variant of the file's model.
  Recipe operator[](std::string_view key) const {
    // Looked up in either case, so that the key counts as used in the file too.
    const Recipe shared = file[key];
    return entry["parts"] ? entry[key] : entry[key].Or(shared);
  }

  // Set only for a hand-made model, whose two recipes then stay empty.
  std::string ready_made;
  Recipe file;
  Recipe entry;
};

// For "trees/oak" this tries models/trees/oak.glb, then models/trees/oak.json, and last the entry
// "oak" in models/trees.json. With `vary`, the random choices follow the asker instead of the
// file.
ModelLibrary::Source ModelLibrary::Find(const std::string& path, const Recipe& asker, const Recipe& with, bool vary) {
  const std::string by_hand = "models/" + path + ".glb";
  if (GetJob().Exists(by_hand)) return {by_hand};
  const auto open = [&](const std::string& name) {
    const Recipe file = m_book.Open("models/" + name + ".json");
    return vary ? file.SameVariantAs(asker).Reseeded(asker.Seed()) : file;
  };
  if (GetJob().Exists("models/" + path + ".json")) {
    const Recipe file = open(path);
    file["models"];
    if (!file["parts"]) asker.Or(file).Fail(fmt::format("models/{}.json has no \"parts\"", path));
    return {.file = file.WithParameters({with})};
  }
  const std::filesystem::path split(path);
  const std::string kit = split.parent_path(), name = split.filename();
  if (GetJob().Exists("models/" + kit + ".json")) {
    // Seeded by the entry's name, so that models of one file differ in their random choices.
    const Recipe file = open(kit).Reseeded(Digest(name));
    const Recipe models = file.WithParameters({})["models"];
    models.Ignore();
    if (const Recipe entry = models[name]) {
      // An entry with parts and parameters of its own binds `with` itself. Otherwise the
      // parameters belong to the file, and the entry must be looked up again in the bound file to
      // see their values.
      if (entry["parts"] && entry["parameters"]) {
        return {.file = file, .entry = entry.WithParameters({with})};
      }
      const Recipe bound = file.WithParameters({entry["with"], with});
      return {.file = bound, .entry = bound["models"][name]};
    }
  }
  asker.Fail(fmt::format("there is no model \"{}\"", path));
}

std::vector<std::string> ModelLibrary::PathsIn(const std::string& file) {
  // "models/trees.json" becomes "trees", and "models/planes/jet.json" becomes "planes/jet".
  const std::string path = std::filesystem::path(file.substr(file.find('/') + 1)).replace_extension();
  if (file.ends_with(".glb")) return {path};
  const Recipe recipe = m_book.Open(file);
  // `Find` prefers the hand-made file, so the recipe's keys would never be read and would be
  // reported as unused.
  if (GetJob().Exists("models/" + path + ".glb")) recipe.Ignore();
  std::vector<std::string> paths;
  if (recipe["parts"]) paths.push_back(path);
  for (const auto& [name, entry] : recipe["models"].Members()) paths.push_back(path + "/" + name);
  if (paths.empty()) recipe.Fail("needs \"parts\" or \"models\"");
  return paths;
}

Model ModelLibrary::Build(const std::string& path) { return Finish(Find(path, {}, {}, false)); }

Model ModelLibrary::Build(const Recipe& path, const Recipe& with, std::optional<Shading>* later) {
  return Finish(Find(path.Text(), path, with, true), later);
}

Model ModelLibrary::BuildAsBaked(const Recipe& path, std::optional<Shading>* later) {
  return Finish(Find(path.Text(), path, {}, false), later);
}

Recipe ModelLibrary::Setting(const std::string& path, std::string_view key) { return Find(path, {}, {}, false)[key]; }

Model ModelLibrary::Assemble(const Source& source, Color color) {
  if (!source.ready_made.empty()) return {{{kBody, ReadGlb(GetJob().Locate(source.ready_made))}}};
  // These belong to the finished model, and are no mistake in one that is only included.
  for (const char* key : {"occlusion", "grounded", "ruin"}) source[key];
  Model model = BuildParts(source["parts"], source["color"].Colour(color));
  PaintAll(model, source["paint"]);
  // Scaling comes after painting, so the measures of the coats are in the unscaled space of the
  // parts.
  Model scaled;
  scaled.Add(model, PoseMatrix(kZero, kNoRotation, ReadScale(source["scale"])));
  return scaled;
}

Model ModelLibrary::Finish(const Source& source, std::optional<Shading>* later) {
  Model model = Assemble(source, kPrimer);
  // A hand-made model keeps its triangles and colours as they are, and `later` stays empty.
  if (!source.ready_made.empty()) return model;
  const Surface all = model.Merged();
  if (all.empty()) source["parts"].Fail("makes no triangles");
  const Bounds bounds = BoundsOf(all);
  // Unless the recipe decides, a model is grounded if its lowest point is within 0.01 of y = 0 and
  // it rises above that. One that reaches from -2 to 3 is not.
  const bool grounded = source["grounded"].Flag(std::abs(bounds.Min().y) < 0.01f && bounds.Max().y > 0.01f);
  for (auto& [name, surface] : model.nodes) {
    // Faces that look down at or below the ground cannot be seen, so they go before the rest is
    // simplified and shaded.
    std::erase_if(surface, [&](const Triangle& triangle) {
      return grounded && triangle.Center().y < 0.01f && triangle.corners[0].normal.y < -0.99f;
    });
    Simplify(surface, kTolerance);
  }
  const Shading shading{source["occlusion"].Number(0.9f), grounded};
  if (later) {
    *later = shading;
  } else {
    BakeOcclusion(model, shading.strength, shading.grounded);
  }
  return model;
}

Model ModelLibrary::BuildParts(const Recipe& parts, Color color) {
  Model model;
  for (const Recipe& part : parts.Items()) model.Add(BuildPart(part, color));
  return model;
}

Model ModelLibrary::BuildPart(const Recipe& part, Color color) {
  // The keys that are read once for all copies may use "i" as well, and see it as 0.
  const Recipe first = part.WithNumber("i", 0);
  const int count = part["repeat"].Count(1, 0, 1000);
  Model all;
  bool built = false;
  for (int i = 0; i < count; ++i) {
    // Each copy has its own seed and "i", so its size, place or "if" can differ from the others.
    const Recipe copy = part["repeat"] ? part.Reseeded(i).WithNumber("i", i) : part;
    if (!copy["if"].Flag(true)) continue;
    built = true;
    const Model body = BuildBody(copy, color);
    const int around = copy["around"].Choice({"x", "y", "z"}, -1);
    const Quat orbit =
        around < 0 ? kNoRotation : AngleAxis(360.f * i / count, std::array{kRight, kUp, kForward}[around]);
    // The orbit acts after the placement below, so "at" sets the radius: with a "repeat" of 8
    // around y, copy 2 is swung by 90 degrees about the origin.
    const Mat4 repetition = PoseMatrix(copy["step"].Vector3(kZero) * float(i), orbit);
    const Recipe at = copy["at"];
    // [1, 0, 2] is one place, while [[1, 0, 2], [3, 0, 2]] is two, which share one body and so its
    // random choices.
    const bool several = at.IsList() && !at.Items().empty() && at.Items()[0].IsList();
    for (const Recipe& place : several ? at.Items() : std::vector{at}) {
      all.Add(body, repetition * PoseMatrix(place.Vector3(kZero), ReadTurn(copy["turn"]), ReadScale(copy["scale"])));
    }
  }
  if (!built) part.Ignore();
  // Mirrors the placed copies together, across the origin of the surrounding parts. A wing is
  // mirrored in x unless told otherwise.
  Mirror(all, first["mirror"], bool(first["wing"]));
  return all;
}

Model ModelLibrary::BuildBody(const Recipe& part, Color inherited) {
  const Color color = ReadPaint(part, inherited);
  Model body;
  if (const Recipe parts = part["parts"]) {
    body = BuildParts(parts, color);
  } else if (const Recipe include = part["include"]) {
    if (++m_include_depth > kMaxIncludeDepth) include.Fail("includes itself");
    body = Assemble(Find(include.Text(), include, part["with"], true), color);
    --m_include_depth;
  } else if (std::optional<Surface> shape = BuildShape(part, color)) {
    body.nodes[kBody] = std::move(*shape);
  } else {
    part.Fail(
        "needs a shape (box, prism, roof, lathe, cylinder, cone, sphere, dome, loft, wing, fin, tube or quad), "
        "\"parts\" or \"include\"");
  }
  // The body has not been placed yet, so the coats measure from the part's own origin.
  PaintAll(body, part["paint"]);
  if (const Recipe mottle = part["mottle"]) Mottle(body, mottle.Number(), mottle.Seed());
  // Merges everything inside, so an outer name replaces the names of inner parts.
  if (const Recipe name = part["name"]) body.nodes = {{name.Text(), body.Merged()}};
  return body;
}

}  // namespace vantora::bake
