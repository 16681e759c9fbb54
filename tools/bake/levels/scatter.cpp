/*
 * Puts a level's props on its terrain. Entries of "place" go exactly where they say and are not
 * tested for room, while those of "scatter" try many random spots and keep the ones that suit.
 * Both mark the ground they take in one Occupancy, which starts with the roads, so the placed
 * props have to come first for the scattered ones to keep clear of them. Models are built unshaded
 * as the entries are read, and TakeProps shades them all at the end, which finishes the
 * Scatterer's work.
 */
#include "bake/levels/scatter.h"

#include "bake/models/occlusion.h"

#include <cstring>

namespace vantora::bake {
namespace {

/// One of the things that a rule chooses from.
struct Choice {
  Prop prop;
  Bounds bounds;
  float weight = 1;
};

/// The ground that a prop takes.
struct Footprint {
  // A rectangle turned with the prop. The share shrinks it about its centre, so a share below 1
  // lets neighbours overlap.
  Footprint(const Bounds& bounds, Vec2 at, float turn, float scale, float share)
      : x_axis(Turned({1, 0}, -turn)),
        center(at + Turned(OnMap(bounds.center), -turn) * scale),
        half(OnMap(bounds.extents) * scale * share) {}

  Vec2 Point(Vec2 local) const { return center + x_axis * local.x + Vec2(-x_axis.y, x_axis.x) * local.y; }
  // In order around the rectangle, as Visit needs to split it into two triangles.
  std::array<Vec2, 4> Corners() const {
    return {Point(-half), Point({half.x, -half.y}), Point(half), Point({-half.x, half.y})};
  }

  Vec2 x_axis;
  Vec2 center;
  Vec2 half;
};

/// Which squares of one unit are taken.
class Occupancy {
 public:
  explicit Occupancy(const Grid& grid)
      : m_origin(grid.origin), m_size(grid.End() - grid.origin), m_taken(m_size.x * m_size.y) {}

  bool IsFree(const std::array<Vec2, 4>& corners) {
    bool free = true;
    // The visit runs on after a taken square is found; only the look-up is skipped.
    Visit(corners, [&](int square) { free = free && !m_taken[square]; });
    return free;
  }
  void Take(const std::array<Vec2, 4>& corners) {
    Visit(corners, [&](int square) { m_taken[square] = true; });
  }
  void Take(const Path& path, float margin) {
    for (std::size_t i = 1; i < path.points.size(); ++i) {
      const Path::Point &a = path.points[i - 1], &b = path.points[i];
      // Neighbouring quads use the same side at the point they share, so a bend leaves no gap
      // between them.
      const Vec2 from = path.Side(i - 1) * (a.half_width + margin), to = path.Side(i) * (b.half_width + margin);
      Take({a.at - from, a.at + from, b.at + to, b.at - to});
    }
  }

 private:
  template <class Action>
  void Visit(const std::array<Vec2, 4>& corners, Action action) {
    // The triangles 0 1 2 and 0 2 3, which fill a convex shape. A square on the diagonal may come
    // up twice, which changes nothing for either caller.
    for (const int i : {1, 2}) {
      Rasterize(corners[0] - m_origin, corners[i] - m_origin, corners[i + 1] - m_origin, m_size.x, m_size.y,
                [&](int x, int y, Vec3) { action(y * m_size.x + x); });
    }
  }

  Vec2 m_origin;
  glm::ivec2 m_size;
  std::vector<bool> m_taken;
};

/// An entry of "scatter".
struct Rule {
  const Choice& Pick() {
    // Weights are taken off a random share of the total until it falls below zero. With weights 1,
    // 2 and 1 and a draw of 0.5, 2 becomes 1 and then -1, which picks the second. The search stops
    // short of the last choice, which is the answer if no other is, so rounding cannot run past
    // the end. There has to be at least one choice.
    float left = random.Value() * total_weight;
    return *std::find_if(choices.begin(), choices.end() - 1,
                         [&](const Choice& choice) { return (left -= choice.weight) < 0; });
  }
  float Draw(Vec2 range) { return random.Real(range.x, range.y); }

  std::vector<Choice> choices;
  float total_weight = 0;
  Field area;
  RandomSource random;
  Vec2 scale;
  // The steepest slope is held as a tangent, to compare with the length of a gradient directly.
  float chance, tint, share, steepest, lift;
  bool afloat, detail;
};

/// Of all that decides how open to the sky a model's corners are.
std::uint64_t DigestOfShape(const Surface& surface, bool grounded) {
  std::string bytes(1, grounded);
  // Colours are left out, so a model that is only repainted keeps its digest. The order of the
  // triangles counts, because openness is stored corner by corner in that order.
  for (const Triangle& triangle : surface) {
    bytes += char(triangle.decal);
    for (const Corner& corner : triangle.corners) {
      bytes.append(reinterpret_cast<const char*>(&corner.position), sizeof(corner.position));
      bytes.append(reinterpret_cast<const char*>(&corner.normal), sizeof(corner.normal));
    }
  }
  return Digest(bytes);
}

std::string WriteOpenness(const std::map<std::uint64_t, std::vector<float>>& shapes) {
  std::string bytes;
  // Each shape is written as an 8-byte digest, an 8-byte count and then the floats; a single
  // triangle takes 16 + 12 = 28 bytes. The map's order makes the bytes independent of the order in
  // which models were built.
  for (const auto& [shape, openness] : shapes) {
    const std::uint64_t size = openness.size();
    bytes.append(reinterpret_cast<const char*>(&shape), sizeof(shape));
    bytes.append(reinterpret_cast<const char*>(&size), sizeof(size));
    bytes.append(reinterpret_cast<const char*>(openness.data()), size * sizeof(float));
  }
  return bytes;
}

/// What is left of a damaged file is read as nothing.
std::map<std::uint64_t, std::vector<float>> ReadOpenness(const std::optional<std::string>& bytes) {
  std::map<std::uint64_t, std::vector<float>> shapes;
  for (std::size_t at = 0; bytes && at + 16 <= bytes->size();) {
    std::uint64_t shape = 0, size = 0;
    std::memcpy(&shape, bytes->data() + at, 8);
    std::memcpy(&size, bytes->data() + at + 8, 8);
    at += 16;
    // Dividing the bytes that are left, rather than multiplying the count, keeps a huge count from
    // overflowing. Shapes read before this point are kept.
    if (size > (bytes->size() - at) / sizeof(float)) break;
    std::vector<float>& openness = shapes[shape];
    openness.resize(size);
    std::memcpy(openness.data(), bytes->data() + at, size * sizeof(float));
    at += size * sizeof(float);
  }
  return shapes;
}

class Scatterer {
 public:
  Scatterer(Terrain& terrain, ModelLibrary& models)
      : m_terrain(terrain), m_models(models), m_occupancy(terrain.GetGrid()) {
    // Roads are taken with 1 unit to spare on either side, before any prop asks for room.
    for (const Road& road : terrain.Roads()) {
      for (const Path& path : road.paths) m_occupancy.Take(path, 1);
    }
  }

  void Place(const Recipe& entry) {
    const Choice choice = ReadChoice(entry);
    const Recipe at = entry["at"];
    // Either one place, as x, z and perhaps a turn, or a list of such places; the first item tells
    // which.
    const bool several = at.IsList() && !at.Items().empty() && at.Items()[0].IsList();
    for (const Recipe& place : several ? at.Items() : std::vector{at}) {
      const std::vector<float> numbers = place.Numbers(2, 3);
      const Vec2 point(numbers[0], numbers[1]);
      Prop prop = choice.prop;
      // The two turns add up: 45 for the entry and 90 for the place give 135.
      prop.turn = entry["turn"].Number(0) + (numbers.size() == 3 ? numbers[2] : 0);
      prop.scale = entry["scale"].Positive(1);
      const Footprint footprint(choice.bounds, point, prop.turn, prop.scale, 1);
      // A "y" replaces both the seat on the ground and the "lift".
      prop.position = {point.x, entry["y"].Number(Seat(footprint) + entry["lift"].Number(0)), point.y};
      Footprint cleared = footprint;
      // Widens the ground kept free on every side, after the seat has been worked out from the
      // true size. By default a prop of 6 by 4 takes 10 by 8.
      cleared.half += entry["clear"].Number(2);
      Add(prop, cleared);
    }
  }

  void Scatter(const Recipe& entry) {
    Rule rule = ReadRule(entry);
    if (const Recipe along = entry["along"]) {
      for (const Recipe& name : along.Items()) LineUp(rule, entry, m_terrain.GetLayout().Paths(name));
    } else {
      Strew(rule, entry);
    }
  }

  /// Each corner is shaded by itself, so shading a model's parts one by one or all merged comes to the same. How open
  /// each corner is depends on the model's shape alone, and what the last bake found is taken again for each shape
  /// that it had, as when a model is only painted anew.
  std::vector<Prop> TakeProps() {
    Job& job = m_models.GetJob();
    const std::map<std::uint64_t, std::vector<float>> known = ReadOpenness(job.Recall("openness", 0));
    // Sized beforehand, so that each parallel task writes to its own element.
    std::vector<std::pair<std::uint64_t, std::vector<float>>> found(m_unshaded.size());
    ParallelFor(std::ssize(m_unshaded), [&](int i) {
      auto& [surface, shading] = m_unshaded[i];
      found[i].first = DigestOfShape(*surface, shading.grounded);
      const auto kept = known.find(found[i].first);
      // The stored values need one number for each corner; otherwise they are worked out anew.
      found[i].second = kept != known.end() && kept->second.size() == 3 * surface->size()
                            ? kept->second
                            : Openness(*surface, shading.grounded);
      // Props share their model's surface, so this shades every copy at once. It must happen once
      // for each surface, or the darkening would add up.
      Darken(*surface, found[i].second, shading.strength);
    });
    // Only the shapes of this bake are kept, so those no longer in use drop out.
    job.Keep("openness", 0, WriteOpenness({found.begin(), found.end()}));
    m_unshaded.clear();
    return std::move(m_props);
  }

 private:
  Choice ReadChoice(const Recipe& item) {
    const Recipe options = item.IsText() ? Recipe() : item;
    Choice choice;
    Recipe model = item.IsText() ? item : item["model"], with = options["with"];
    if (options["template"]) {
      choice.prop.instance = item;
      // A template may name its model directly or among the values in "with". Those values belong
      // to the template, so they are not passed on to the model.
      model = model.Or(with["model"]);
      with = {};
      // Without a model, this box stands for the template's size; with one, the model's own bounds
      // replace it below.
      const float radius = item["radius"].Positive(5);
      choice.bounds = {kZero, Vec3(radius)};
      // Looked up only so that these keys count as used, since the level rejects unused ones at
      // the end.
      for (const char* key : {"name", "object"}) item[key];
      item["with"].Ignore();
    }
    if (model || !choice.prop.instance) {
      std::optional<ModelLibrary::Shading> shading;
      auto surface = std::make_shared<Surface>(
          (choice.prop.instance ? m_models.BuildAsBaked(model, &shading) : m_models.Build(model, with, &shading))
              .Merged());
      if (shading) m_unshaded.emplace_back(surface, *shading);
      choice.prop.surface = surface;
      choice.bounds = BoundsOf(*surface);  // Shading changes only the colours.
    }
    choice.prop.casts_shadow = options["shadow"].Flag(true);
    if (const Recipe stain = options["stain"]) {
      choice.prop.stain = stain["color"].Colour();
      choice.prop.stain_radius = stain["radius"].Positive();
    }
    return choice;
  }

  Rule ReadRule(const Recipe& entry) {
    // Angles are kept below 90 degrees, where the tangent has no bound; the default of 32 becomes
    // about 0.62. The area is built here and stays as it is for the whole rule.
    Rule rule{.area = m_terrain.GetLayout().Area(entry["in"]),
              .random = RandomSource(entry.Seed()),
              .scale = entry["scale"].Vector2(Vec2(1)),
              .chance = entry["chance"].Number(1),
              .tint = entry["tint"].Number(0.1f),
              .share = entry["room"].Number(1),
              .steepest = std::tan(Clamp(entry["steepest"].Number(32), 0, 89) * kDegToRad),
              .lift = entry["lift"].Number(0),
              .afloat = entry["afloat"].Flag(),
              .detail = entry["detail"].Flag()};
    const int variety = entry["variety"].Count(4, 1, 32);
    for (const Recipe& item : entry["models"].Items()) {
      const float weight = item.IsText() ? 1 : item["weight"].Positive(1);
      // A template gives the same object whatever the variant, so it is read once.
      const int variants = item.IsObject() && item["template"] ? 1 : variety;
      for (int variant = 1; variant <= variants; ++variant) {
        rule.choices.push_back(ReadChoice(item.Variant(entry.Seed() + variant)));
        // The variants divide their model's weight, so variety does not make a model more
        // frequent: a weight of 1 over 4 variants is 0.25 each, and the total still grows by 1.
        rule.choices.back().weight = weight / variants;
      }
      rule.total_weight += weight;
    }
    if (rule.choices.empty()) entry.Fail("needs \"models\"");
    return rule;
  }

  void Strew(Rule& rule, const Recipe& entry) {
    const Vec2 spacing = entry["spacing"].Vector2();
    // Also keeps the loops below moving, which a spacing of 0 would not.
    if (std::min(spacing.x, spacing.y) < 2) entry["spacing"].Fail("must be at least 2");
    const float jitter = entry["jitter"].Number(0.45f);
    const Vec2 turn = entry["turn"].Vector2({0, 360});
    const Grid& grid = m_terrain.GetGrid();
    for (float z = grid.origin.y; z < grid.End().y; z += spacing.y) {
      for (float x = grid.origin.x + spacing.x / 2; x < grid.End().x; x += spacing.x) {
        // With the default jitter and a spacing of 10, a point moves by up to 4.5, so neighbours
        // stay at least 1 apart. The rule's one random source is drawn from in a fixed order, and
        // a changed order would alter everything after it.
        const Vec2 at = Vec2(x, z) + rule.random.InsideUnitCircle() * spacing * jitter;
        const Choice& choice = rule.Pick();
        const float scale = rule.Draw(rule.scale);
        if (rule.random.Value() <= rule.chance) TryAt(rule, choice, at, rule.Draw(turn), scale);
      }
    }
  }

  /// Props stand shoulder to shoulder with their front, the side at -z, towards the path.
  void LineUp(Rule& rule, const Recipe& entry, const std::vector<Path>& paths) {
    constexpr float kRetryStep = 2;
    const Vec2 gap = entry["gap"].Vector2({1, 4}), offset = entry["offset"].Vector2(Vec2(3)),
               turn = entry["turn"].Vector2({});
    // In the order of the names given to Choice below.
    enum Sides { kBoth, kLeft, kRightOnly, kMiddle };
    const int sides = entry["side"].Choice({"both", "left", "right", "on"}, kBoth);
    for (const Path& path : paths) {
      for (const float side : sides == kBoth ? std::vector{-1.f, 1.f} : std::vector{sides == kLeft ? -1.f : 1.f}) {
        for (float distance = 0; distance < path.Length();) {
          const Choice& choice = rule.Pick();
          const float scale = rule.Draw(rule.scale), width = choice.bounds.Size().x * scale * rule.share;
          // The middle of a prop has to lie on the path, so the last one may overhang the end by
          // up to half its width.
          if (distance + width / 2 > path.Length()) break;
          const Path::Point point = path.At(distance + width / 2);
          // Taken over about 4 units around the middle, which evens out small bends.
          const Vec2 way = Normalized(path.At(point.distance + 2).at - path.At(point.distance - 2).at);
          const Vec2 outwards = Vec2(way.y, -way.x) * side;
          // Brings the front, not the middle, to the offset from the path's edge. With a half
          // width of 5, an offset of 3 and a front at z -3, the middle stands 11 from the line.
          const float away =
              sides == kMiddle ? 0 : point.half_width + rule.Draw(offset) - choice.bounds.Min().z * scale;
          const float facing = std::atan2(outwards.x, outwards.y) * kRadToDeg + rule.Draw(turn);
          const bool done =
              rule.random.Value() > rule.chance || TryAt(rule, choice, point.at + outwards * away, facing, scale);
          // A spot skipped by chance counts as done and leaves a gap as wide as the prop, while
          // one that does not suit is tried again 2 units on. For a width of 6 and a gap of 2 that
          // is 8 against 2. The minimum also keeps the loop moving.
          distance += std::max(kRetryStep, done ? width + rule.Draw(gap) : 0);
        }
      }
    }
  }

  bool TryAt(Rule& rule, const Choice& choice, Vec2 at, float turn, float scale) {
    const Grid& grid = m_terrain.GetGrid();
    // The grid is tested before the area is asked. An area's edge, at 0, still counts as inside.
    if (at != glm::clamp(at, grid.origin, grid.End()) || rule.area.At(at) > 0) return false;
    const Footprint footprint(choice.bounds, at, turn, scale, rule.share);
    const auto suits = [&](Vec2 point) { return m_terrain.IsWater(point) == rule.afloat; };
    // The middle and all corners have to be on water for a floating prop and on land for any
    // other, so nothing straddles a shore.
    if (!suits(at) || !std::ranges::all_of(footprint.Corners(), suits) || !m_occupancy.IsFree(footprint.Corners()))
      return false;
    if (!rule.afloat && Length(m_terrain.Heights().Gradient(at)) > rule.steepest) return false;

    Prop prop = choice.prop;
    prop.position = {at.x, Seat(footprint) + rule.lift, at.y};
    prop.turn = turn;
    prop.scale = scale;
    prop.detail = rule.detail;
    // With a tint of 0.1, brightness runs from 0.9 to 1.1 and warmth from -0.05 to 0.05. A
    // brightness of 1.05 and a warmth of 0.04 give red 1.09, green 1.05 and blue 1.01.
    const float brightness = 1 + rule.Draw({-rule.tint, rule.tint}), warmth = rule.Draw({-rule.tint, rule.tint}) / 2;
    prop.tint = {brightness + warmth, brightness, brightness - warmth};
    Add(prop, footprint);
    return true;
  }

  /// On a slope it is sunk until no corner hangs in the air.
  float Seat(const Footprint& footprint) const {
    // The lowest of the centre and four points 0.8 of the way to the corners. On a slope of 0.5, a
    // corner 5 units straight downhill lowers the prop by 5 * 0.8 * 0.5 = 2.
    float y = m_terrain.SurfaceY(footprint.center);
    for (const Vec2 corner : footprint.Corners())
      y = std::min(y, m_terrain.SurfaceY(Lerp(footprint.center, corner, 0.8f)));
    return y;
  }

  void Add(Prop prop, const Footprint& footprint) {
    // Position, turn and scale have to be final here, since the matrix is made from them once.
    prop.matrix = PoseMatrix(prop.position, FromEuler(0, prop.turn, 0), Vec3(prop.scale));
    m_occupancy.Take(footprint.Corners());
    m_props.push_back(std::move(prop));
  }

  Terrain& m_terrain;
  ModelLibrary& m_models;
  Occupancy m_occupancy;
  std::vector<Prop> m_props;
  std::vector<std::pair<std::shared_ptr<Surface>, ModelLibrary::Shading>> m_unshaded;
};

}  // namespace

std::vector<Prop> PlaceProps(const Description& description, Terrain& terrain, ModelLibrary& models) {
  Scatterer scatterer(terrain, models);
  for (const Recipe& entry : description.List("place")) scatterer.Place(entry);
  for (const Recipe& entry : description.List("scatter")) scatterer.Scatter(entry);
  return scatterer.TakeProps();
}

}  // namespace vantora::bake
