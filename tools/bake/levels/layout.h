#pragma once

#include "bake/levels/description.h"
#include "bake/levels/field.h"
#include "bake/models/polygon.h"

namespace vantora::bake {

/// A line over the ground, in short steps.
struct Path {
  struct Point {
    Vec2 at;
    float half_width = 0;
    float distance = 0;  ///< From the start.
    float height = 0;    ///< Of a road's surface.
  };

  /// A curve through a recipe's "path", with its "width" and "wander".
  static Path Read(const Recipe& recipe, float default_width);
  static Path Straight(Vec2 from, Vec2 to, float width);

  float Length() const { return points.back().distance; }
  Point At(float distance) const;
  /// Of length 1, to the right of the way that it runs.
  Vec2 Side(std::size_t index) const;

  std::vector<Point> points;
};

/// A skewed lattice of four-sided plots, for fields and for streets.
struct Lattice {
  /// The plots of about `size` whose middle lies in `area`; the recipe gives "turn" and "jitter".
  Lattice(const Recipe& recipe, Vec2 size, float default_jitter, const Field& area);

  std::vector<std::array<Vec2, 4>> plots;  ///< Anticlockwise.
  std::vector<std::pair<Vec2, Vec2>> borders;
};

/// Where things are. An area is a field of distances from its edge, negative inside.
class Layout {
 public:
  /// `heights` is looked at as it is whenever an area is read.
  Layout(const Description& description, const Field& heights);

  /// A name, an object of conditions that must all hold, or a list of areas to join. Absent means everywhere.
  Field Area(const Recipe& where);
  const std::vector<Path>& Paths(const Recipe& name) const;
  /// Makes the paths known by the recipe's "name", if it has one, as paths and as an area.
  void Name(const Recipe& recipe, const std::vector<Path>& paths);
  void Name(const Recipe& recipe, const Field& area);
  void Name(const std::string& name, Field area) { m_areas[name] = std::move(area); }
  Field AreaOf(const std::vector<Path>& paths) const;
  /// Counts the keys of the named areas that nothing used as known.
  void ReadUnusedAreas();

 private:
  const Field& NamedArea(const std::string& name, const Recipe& asker);
  void ApplyShapes(const Recipe& where, Field& area) const;
  void ApplyRelations(const Recipe& where, Field& area);

  const Field& m_heights;
  std::map<std::string, Recipe> m_unread;
  std::map<std::string, Field> m_areas;
  std::map<std::string, std::vector<Path>> m_paths;
};

}  // namespace vantora::bake
