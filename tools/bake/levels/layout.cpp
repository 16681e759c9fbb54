/*
 * Turns recipes into places on the map: paths as chains of points, lattices of plots, and areas as
 * fields of signed distance. Areas combine by arithmetic on those distances: the greater of two
 * values intersects them, the lesser joins them, and a change of sign gives the complement. Layout
 * keeps named areas and paths, and builds a named area when it is first asked for, from its recipe
 * or else from the paths of that name. A river or road therefore has to be named before something
 * asks for it, and an area reflects the heights at the moment it is built.
 */
#include "bake/levels/layout.h"

#include "bake/pictures/noise.h"

namespace vantora::bake {
namespace {

constexpr float kPathStep = 8;
/// Distances from a path are worked out this far; beyond it they all count as this.
constexpr float kPathReach = 260;
// The start for an intersection, where the greater value wins and so the first condition replaces
// it. Negated, it is the start for a join, where the lesser wins.
constexpr float kEverywhere = -1e6f;

// Negative within the range, and the nearer end decides: for 10 to 20, a value of 15 gives -5, 5
// gives 5 and 26 gives 6.
float OutsideRange(float value, Vec2 range) { return std::max(range.x - value, value - range.y); }

template <class Distance>
void Intersect(Field& area, Distance distance) {
  area.Update([&](Vec2 point, float value) { return std::max(value, distance(point)); });
}

void Measure(Path& path) {
  // The first point keeps its distance of 0 and the others add up from it, so this has to run
  // again whenever points have moved.
  for (std::size_t i = 1; i < path.points.size(); ++i) {
    path.points[i].distance = path.points[i - 1].distance + Distance(path.points[i - 1].at, path.points[i].at);
  }
}

/// x, z and width of each point that a recipe's "path" names.
std::vector<Vec3> ReadKnots(const Recipe& recipe, float width) {
  std::vector<Vec3> knots;
  for (const Recipe& item : recipe["path"].Items()) {
    const std::vector<float> numbers = item.Numbers(2, 3);
    knots.emplace_back(numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : width);
    // Two equal points would make a stretch of length 0, for which Rounded would count 0 steps and
    // then divide by them.
    if (knots.size() > 1 && Vec2(knots.back()) == Vec2(knots.end()[-2])) item.Fail("repeats the point before it");
  }
  if (knots.size() < 2) recipe["path"].Or(recipe).Fail("a path needs at least two points");
  return knots;
}

/// Through the knots in steps of about `kPathStep`; a roundness of 0 joins them with straight lines.
Path Rounded(const std::vector<Vec3>& knots, float roundness) {
  const int last = std::ssize(knots) - 1;
  // The direction at a knot is that from the knot before it to the one after; an end knot stands
  // in for its missing neighbour.
  const auto heading = [&](int i) {
    return Normalized(Vec2(knots[std::min(i + 1, last)] - knots[std::max(i - 1, 0)])) * roundness;
  };
  Path path;
  for (int i = 0; i < last; ++i) {
    const float length = Distance(Vec2(knots[i]), Vec2(knots[i + 1]));
    // A stretch leaves its end point to the next one, and only the last adds it. A length of 20
    // gives 3 steps, at t = 0, 1/3 and 2/3, and also 1 in the last stretch.
    for (int step = 0, steps = CeilToInt(length / kPathStep); step < steps + (i + 1 == last); ++step) {
      const float t = float(step) / steps;
      // A cubic Hermite curve whose tangents are as long as the stretch. With a roundness of 0 the
      // headings vanish and t is not eased, which leaves even steps along a straight line.
      const Vec3 eased = Lerp(knots[i], knots[i + 1], Lerp(t, SmoothStep(t), roundness));
      path.points.push_back(
          {Vec2(eased) + (heading(i) * (1 - t) - heading(i + 1) * t) * (t * (1 - t) * length), eased.z / 2});
    }
  }
  Measure(path);
  return path;
}

/// Sways the path from side to side and swells and narrows it, by noise along its length.
Path Wandering(const Path& path, float wander, std::uint32_t seed) {
  Path bent = path;
  // Sides and distances come from the unbent path, so a point that has moved does not disturb
  // those after it.
  for (std::size_t i = 0; wander > 0 && i < path.points.size(); ++i) {
    const auto wave = [&](float row) {
      return 2 * Noise({path.points[i].distance / (90 + 4 * wander), row}, seed) - 1;
    };
    // A wander of 10 sways by up to about 20 and changes the width by up to about a tenth; the
    // change of width stops growing at a wander of 40. The two rows of noise lie apart so that
    // sway and width vary independently.
    bent.points[i].at += path.Side(i) * (2 * wander * wave(0.5f));
    bent.points[i].half_width *= 1 + std::min(0.4f, wander / 100) * wave(7.5f);
  }
  Measure(bent);
  return bent;
}

float DistanceToOutline(const Outline& outline, Vec2 point) {
  float nearest = kInfinity;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    nearest = std::min(nearest, DistanceToSegment(point, outline[i], outline[(i + 1) % outline.size()]));
  }
  return Encloses(outline, point) ? -nearest : nearest;
}

}  // namespace

Path Path::Read(const Recipe& recipe, float default_width) {
  const std::vector<Vec3> knots = ReadKnots(recipe, recipe["width"].Number(default_width));
  const Path path = Rounded(knots, recipe["straight"].Flag() ? 0 : 1);
  return Wandering(path, recipe["wander"].Number(0), recipe.Seed());
}

Path Path::Straight(Vec2 from, Vec2 to, float width) {
  Path path;
  // At least one step, so that equal ends still give two points and no division by zero. Both ends
  // are included: a length of 20 gives 4 points.
  for (int step = 0, steps = std::max(1, CeilToInt(Distance(from, to) / kPathStep)); step <= steps; ++step) {
    path.points.push_back({Lerp(from, to, float(step) / steps), width / 2});
  }
  Measure(path);
  return path;
}

Path::Point Path::At(float distance) const {
  // The first and last points are left out of the search, so there is a point on either side of
  // the result even for a distance beyond the ends. The path needs at least two points. With
  // points at 0, 8, 16 and 24, a distance of 8 falls in the stretch from 8 to 16, and 30 in the
  // last.
  const auto after = std::ranges::upper_bound(points.begin() + 1, points.end() - 1, distance, {}, &Point::distance);
  const Point &a = after[-1], &b = *after;
  const float t = InverseLerp(a.distance, b.distance, distance);
  return {Lerp(a.at, b.at, t), Lerp(a.half_width, b.half_width, t), distance, Lerp(a.height, b.height, t)};
}

Vec2 Path::Side(std::size_t index) const {
  const Vec2 way = Normalized(points[std::min(index + 1, points.size() - 1)].at - points[index ? index - 1 : 0].at);
  return {way.y, -way.x};
}

Lattice::Lattice(const Recipe& recipe, Vec2 size, float default_jitter, const Field& area) {
  if (std::min(size.x, size.y) < 10) recipe.Fail("plots must be at least 10 across");
  const float turn = -recipe["turn"].Number(0), jitter = recipe["jitter"].Number(default_jitter);
  const std::uint32_t seed = recipe.Seed();
  const auto corner = [&](int i, int j) {
    // A corner follows from i and j alone, so neighbouring plots meet exactly. The sway drifts
    // smoothly across the lattice, while the lanes shift a whole row or column together.
    const Vec2 sway(Noise({i * 0.37f, j * 0.31f}, seed) - 0.5f, Noise({i * 0.31f, j * 0.37f}, seed + 1) - 0.5f);
    const Vec2 lanes(Hash(i, 0, seed) - 0.5f, Hash(0, j, seed + 1) - 0.5f);
    return Turned((Vec2(i, j) + (sway * 1.8f + lanes * 0.8f) * jitter) * size, turn);
  };
  const Grid& grid = area.GetGrid();
  const auto is_plot = [&](int i, int j) {
    const Vec2 middle = (corner(i, j) + corner(i + 1, j + 1)) / 2.f;
    // The range is tested first, so the area is not asked about points more than one plot outside
    // the grid.
    return middle == glm::clamp(middle, grid.origin - size, grid.End() + size) && area.At(middle) < 0;
  };
  // Enough plots to reach the farthest corner of the grid whichever way the lattice is turned, and
  // two more for the jitter. For a grid of 400 by 300 either side of zero and plots of 50, that is
  // 500 / 50 + 2 = 12.
  const Vec2 reach = Length(glm::max(-grid.origin, grid.End())) / size + 2.f;
  for (int j = -reach.y; j < reach.y; ++j) {
    for (int i = -reach.x; i < reach.x; ++i) {
      if (!is_plot(i, j)) continue;
      const auto& plot =
          plots.emplace_back(std::array{corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)});
      // Each plot gives the two sides at its first corner. The far sides are added only where no
      // plot follows, so a side that two plots share is listed once.
      borders.emplace_back(plot[0], plot[1]);
      borders.emplace_back(plot[0], plot[3]);
      if (!is_plot(i + 1, j)) borders.emplace_back(plot[1], plot[2]);
      if (!is_plot(i, j + 1)) borders.emplace_back(plot[3], plot[2]);
    }
  }
}

Layout::Layout(const Description& description, const Field& heights) : m_heights(heights) {
  for (const auto& [name, where] : description.Members("areas")) m_unread[name] = where;
}

Field Layout::Area(const Recipe& where) {
  if (where.IsText()) return NamedArea(where.Text(), where);
  // An empty list stays at the far positive value and so covers nothing, while an absent recipe
  // stays at the negative one and covers everything.
  Field area(m_heights.GetGrid(), where.IsList() ? -kEverywhere : kEverywhere);
  if (where.IsList()) {
    for (const Recipe& item : where.Items()) {
      area.Update([part = Area(item)](Vec2 point, float value) { return std::min(value, part.At(point)); });
    }
  } else if (where) {
    ApplyShapes(where, area);
    ApplyRelations(where, area);
    // Roughness comes before "not", so the edge of the area that is taken out stays as that area
    // has it.
    if (const Recipe rough = where["rough"]) {
      area.Update([depth = rough.Positive(), seed = rough.Seed()](Vec2 point, float value) {
        return value + (FractalNoise(point / (20 + 4 * depth), seed, 3) - 0.5f) * 3 * depth;
      });
    }
    if (const Recipe other = where["not"])
      Intersect(area, [taken = Area(other)](Vec2 point) { return -taken.At(point); });
  }
  return area;
}

void Layout::ApplyShapes(const Recipe& where, Field& area) const {
  if (const Recipe x = where["x"]) Intersect(area, [range = x.Vector2()](Vec2 p) { return OutsideRange(p.x, range); });
  if (const Recipe z = where["z"]) Intersect(area, [range = z.Vector2()](Vec2 p) { return OutsideRange(p.y, range); });
  if (const Recipe circle = where["circle"]) {
    Intersect(area, [c = circle.Vector3()](Vec2 p) { return Distance(p, Vec2(c)) - c.z; });
  }
  if (const Recipe polygon = where["polygon"]) {
    Intersect(area, [outline = polygon.Points(3)](Vec2 p) { return DistanceToOutline(outline, p); });
  }
  if (where["path"]) Intersect(area, [strip = AreaOf({Path::Read(where, 40)})](Vec2 p) { return strip.At(p); });
  if (const Recipe patches = where["patches"]) {
    // Noise below the threshold is inside, so more cover means more ground: 0.4 gives 0.445, and 0
    // to 1 becomes 0.225 to 0.775. Multiplying by the size brings the noise roughly to the scale
    // of a distance.
    const float size = patches.Positive(), threshold = 0.5f + (where["cover"].Number(0.4f) - 0.5f) * 0.55f;
    Intersect(area,
              [=, seed = patches.Seed()](Vec2 p) { return (FractalNoise(p / size, seed, 3) - threshold) * size; });
  }
}

void Layout::ApplyRelations(const Recipe& where, Field& area) {
  if (const Recipe other = where["in"]) Intersect(area, [outer = Area(other)](Vec2 p) { return outer.At(p); });
  if (const Recipe other = where["near"]) {
    const Recipe within = where["within"];
    // A single number also accepts the inside of the other area. Two numbers make a band: 10 to 30
    // leaves out the area itself and the first 10 units around it.
    const Vec2 range = within.IsList() ? within.Vector2() : Vec2(kEverywhere, within.Number());
    Intersect(area, [range, near = Area(other)](Vec2 p) { return OutsideRange(near.At(p), range); });
  }
  // These two are scaled to about the distance on a common hillside.
  if (const Recipe height = where["height"]) {
    Intersect(area, [&, range = height.Vector2()](Vec2 p) { return OutsideRange(m_heights.At(p), range) * 3; });
  }
  if (const Recipe slope = where["slope"]) {
    Vec2 range = slope.Vector2();
    // Otherwise level ground would lie exactly on the edge of a range that starts at 0. For 0 to
    // 20 it now counts as 20 inside.
    if (range.x <= 0) range.x = -90;
    Intersect(area, [&](Vec2 p) { return OutsideRange(std::atan(Length(m_heights.Gradient(p))) * kRadToDeg, range); });
  }
}

const Field& Layout::NamedArea(const std::string& name, const Recipe& asker) {
  // The recipe is taken out before it is read, so an area that refers to itself ends in the
  // failure below instead of endless recursion.
  if (auto unread = m_unread.extract(name)) {
    Field area = Area(unread.mapped());
    m_areas[name] = std::move(area);
  }
  if (!m_areas.contains(name) && m_paths.contains(name)) m_areas[name] = AreaOf(m_paths[name]);
  if (!m_areas.contains(name)) asker.Fail(fmt::format("nothing is called \"{}\" at this stage", name));
  return m_areas[name];
}

// Each round takes out at least the first entry, so the loop ends. The key is copied because
// NamedArea still uses the name after the entry that held it is gone.
void Layout::ReadUnusedAreas() {
  while (!m_unread.empty()) NamedArea(std::string(m_unread.begin()->first), {});
}

const std::vector<Path>& Layout::Paths(const Recipe& name) const {
  const auto found = m_paths.find(name.Text());
  if (found == m_paths.end()) name.Fail(fmt::format("no river, road or fields are called \"{}\"", name.Text()));
  return found->second;
}

void Layout::Name(const Recipe& recipe, const std::vector<Path>& paths) {
  if (!recipe["name"]) return;
  // Recipes that share a name add to the same list. The area built from the earlier paths is
  // dropped, so that the next request builds it from all of them.
  std::ranges::copy(paths, std::back_inserter(m_paths[recipe["name"].Text()]));
  m_areas.erase(recipe["name"].Text());
}

void Layout::Name(const Recipe& recipe, const Field& area) {
  if (recipe["name"]) m_areas[recipe["name"].Text()] = area;
}

Field Layout::AreaOf(const std::vector<Path>& paths) const {
  // A lattice has hundreds of paths, none of them far from the next.
  const float reach = paths.size() > 16 ? kPathReach / 5 : kPathReach;
  Field area(m_heights.GetGrid(), reach);
  for (const Path& path : paths) {
    for (std::size_t i = 1; i < path.points.size(); ++i) {
      const Path::Point &a = path.points[i - 1], &b = path.points[i];
      const float margin = reach + b.half_width;
      area.Update(b.at - margin, b.at + margin, [&](Vec2 point, float value) {
        return std::min(value, DistanceToSegment(point, a.at, b.at) - (a.half_width + b.half_width) / 2);
      });
    }
  }
  return area;
}

}  // namespace vantora::bake
