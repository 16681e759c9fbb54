/*
 * Paints a level's ground into one canvas, each pass laying its colour over what is already there.
 * PaintGround goes first: it washes or ploughs the layers in list order, then adds waters, verges
 * and roads. PaintShadows then multiplies the result darker, and PaintStains lays its spots on top
 * unshaded. Areas and heights act as signed distances, negative inside or under water, and colour
 * fades out around zero. Landscape may call PaintGround on a canvas that only pretends, and then
 * again on a real one, so a run must depend on nothing but the recipes, their seeds and the
 * terrain.
 */
#include "bake/levels/ground_paint.h"

namespace vantora::bake {
namespace {

/// Evenly spaced colours over 0..1.
Color Ramp(const std::vector<Color>& colors, float t) {
  // With three colours, t = 0.75 gives place 1.5, halfway between the second and the third. At t =
  // 1 the index is already the last, so its neighbour is clamped to stay within the list.
  const float place = Clamp01(t) * (colors.size() - 1);
  const std::size_t index = ToInt(place);
  return Lerp(colors[index], colors[std::min(index + 1, colors.size() - 1)], place - index);
}

/// 0..1..0 once in each period.
float Wave(float place, float period) { return std::abs(2 * (place / period - std::floor(place / period)) - 1); }

void PaintWash(Canvas& canvas, const Recipe& layer, const Field& area, const Field& heights) {
  const std::vector<Color> colors = layer["color"].Colours();
  const float size = layer["size"].Positive(90), edge = layer["edge"].Positive(4), ragged = layer["ragged"].Number(4);
  const float opacity = layer["opacity"].Number(1), grain = layer["grain"].Number(0.05f);
  const float lines = layer["lines"].Positive(0), paving = layer["paving"].Positive(0),
              strata = layer["strata"].Positive(0);
  const Vec2 across = Turned({1, 0}, -layer["turn"].Number(0));
  // Moves the noise by the layer's seed, so that layers with different seeds need not show the
  // same blotches.
  const Vec2 shift(layer.Seed() % 997, layer.Seed() % 991);
  // The margin is half the soft edge plus `ragged`, as the grain can push the border outwards by
  // about that much.
  canvas.Fill(area, edge / 2 + ragged, [&](Vec2 point, float distance) {
    const float fine = Canvas::Grain((point + shift) / 7.f), broad = Canvas::Grain(point / size + shift);
    float brightness = 1 + grain * fine;
    // `broad` bends the lines so that they don't run dead straight. Brightness swings by 0.07
    // either way.
    if (lines > 0) brightness += 0.14f * (Wave(Dot(point, across) + broad * lines * 2, lines) - 0.5f);
    // The wave runs over height instead of across the ground, so the bands follow the contours of
    // a slope.
    if (strata > 0) brightness += 0.2f * (Wave(heights.At(point) + broad * strata, strata) - 0.5f);
    // Wave is 1 at multiples of the period, so this picks points within 0.4 of a joint in either
    // direction. With paving 4 the threshold is 0.8, which is reached 0.4 from the joint; dividing
    // by `paving` keeps joints 0.8 wide for slabs of any size.
    if (paving > 0 &&
        std::max(Wave(Dot(point, across), paving), Wave(Cross2(point, across), paving)) > 1 - 0.8f / paving)
      brightness -= 0.12f;
    const Color color = Shaded(Ramp(colors, 0.5f + 0.75f * broad + 0.1f * fine), brightness);
    // With an edge of 4 and no grain, the wash is full 2 inside the border, half on it and gone 2
    // outside.
    return color.WithAlpha(color.a * opacity * Clamp01(0.5f - (distance + fine * ragged) / edge));
  });
}

/// One crop: furrows along the plot's first side, and a darker headland around it.
void PaintCrop(Canvas& canvas, const std::array<Vec2, 4>& plot, const Field& area, Color color, float furrows,
               Canvas::Rows rows) {
  const Vec2 size(Distance(plot[0], plot[1]), Distance(plot[0], plot[3]));
  // Stretches the furrows so that a whole number fits the plot: a depth of 85 gives 24 furrows of
  // about 3.54. At least one is kept, which avoids a division by zero on a very narrow strip.
  const float period = size.y / std::max(1.f, Round(size.y / 3.6f));
  canvas.FillQuad(
      plot, {{{0, 0}, {size.x, 0}, size, {0, size.y}}},
      [&](Vec2 point, Vec2 place) {
        const float fine = Canvas::Grain(point / 6.f);
        // Distance to the nearest side of the plot or to the border of the area, whichever is
        // closer; `area` is negative inside, hence the sign.
        const float inset =
            std::min({place.x, place.y, size.x - place.x, size.y - place.y, -area.At(point)}) + 0.6f * fine;
        const float brightness = 1 + 0.04f * fine + 0.07f * Canvas::Grain(point / 45.f) +
                                 furrows * (Wave(place.y, period) - 0.5f) - 0.12f * Clamp01(1 - inset / 7);
        // The crop ends about 1.1 short of its border, so a strip of the ground painted earlier
        // stays visible between neighbours.
        return Shaded(color, brightness).WithAlpha(color.a * canvas.Cover(1.1f - inset));
      },
      rows);
}

void PaintFields(Canvas& canvas, const Recipe& layer, const Field& area, Layout& layout) {
  const std::vector<Color> crops = layer["fields"].Colours();
  const Lattice lattice(layer, layer["size"].Vector2({110, 85}), 0.45f, area);
  const float furrows = layer["furrows"].Number(0.16f);
  RandomSource random(layer.Seed());
  struct Strip {
    std::array<Vec2, 4> corners;
    Color color;
    float furrows;
  };
  // All random draws happen here, before the bands are shared out, so each band paints the same
  // strips. One more draw in the loop would change every later strip.
  std::vector<Strip> strips;
  for (std::array<Vec2, 4> plot : lattice.plots) {
    // Turns the plot by one corner, which makes another side the first and so lets the furrows run
    // the other way.
    if (random.Value() < 0.5f) std::ranges::rotate(plot, plot.begin() + 1);
    const int count = random.Int(1, 4);
    for (int i = 0; i < count; ++i) {
      const float from = float(i) / count, to = float(i + 1) / count;
      const Color crop = crops[random.Int(0, std::ssize(crops))];
      const float brightness = random.Real(0.94f, 1.06f), depth = random.Real(0.1f, 1);
      // Corners keep the plot's order, so each strip's first side still runs along the plot's.
      // With two strips, the second goes from the middle to the side between plot[3] and plot[2].
      strips.push_back({{Lerp(plot[0], plot[3], from), Lerp(plot[1], plot[2], from), Lerp(plot[1], plot[2], to),
                         Lerp(plot[0], plot[3], to)},
                        Shaded(crop, brightness),
                        furrows * depth});
    }
  }
  canvas.InBands([&](Canvas::Rows rows) {
    for (const Strip& strip : strips) PaintCrop(canvas, strip.corners, area, strip.color, strip.furrows, rows);
  });
  // The borders are named whether or not the canvas really paints, as later steps may look them
  // up.
  std::vector<Path> borders;
  for (const auto& [from, to] : lattice.borders) borders.push_back(Path::Straight(from, to, 0));
  layout.Name(layer, borders);
}

void PaintWaters(Canvas& canvas, const Recipe& water, const Terrain& terrain) {
  constexpr float kShoreHeight = 1.3f;
  const std::vector<Color> colors =
      water["color"] ? water["color"].Colours()
                     : std::vector<Color>{{0.36f, 0.54f, 0.5f}, {0.2f, 0.39f, 0.45f}, {0.13f, 0.28f, 0.38f}};
  const Color shore = water["shore"].Colour({0.72f, 0.66f, 0.48f}),
              foam = water["foam"].Colour({0.9f, 0.95f, 0.92f, 0.55f});
  const float waves = water["waves"].Number(0.1f);
  // A copy, turned into height above the water, so that the fill can treat the waterline as a
  // border at zero.
  Field above = terrain.Heights();
  above.Update([&](Vec2, float height) { return height - terrain.WaterLevel(); });
  canvas.Fill(above, 2 * kShoreHeight, [&](Vec2 point, float height) {
    const float fine = Canvas::Grain(point / 8.f);
    // Without grain, sand is opaque up to a height of 0.9 and gone at 1.3. Grain moves that limit,
    // which is why the fill reaches to twice the shore height.
    const Color sand = Shaded(shore, 0.82f + 0.18f * Clamp01(height * 2) + 0.05f * fine)
                           .WithAlpha(shore.a * Clamp01((kShoreHeight * (1 + 0.6f * fine) - height) * 2.5f));
    if (height > 0.1f) return sand;
    const float depth = -height, ripple = Canvas::Grain(point / Vec2(15, 4.5f));
    Color color = Ramp(colors, depth / 11 + 0.1f * Canvas::Grain(point / 70.f));
    color = Shaded(color, 1 + waves * (0.4f * ripple + 2.5f * Clamp01(ripple - 0.45f)));
    // Two lines of foam: one at the waterline, gone at a depth of 0.36 without grain, and a broken
    // one around a depth of 1.1.
    const float surf = std::max(Clamp01(1.2f - depth / (0.3f + 0.2f * fine)),
                                Clamp01(fine + 0.4f - 5 * std::abs(depth - 1.1f - 0.3f * fine)));
    // Water takes over from sand between heights of 0.083 and -0.083, so the early return at 0.1
    // cuts nothing off. Deeper down the factor goes far beyond 1 and relies on Lerp to clamp it.
    return Lerp(sand, Lerp(color, foam, surf * foam.a).WithAlpha(1), 0.5f - height * 6);
  });
}

Color RoadSurface(const Canvas& canvas, const Road& road, Vec2 point, float across, float along, float half_width) {
  const float fine = Canvas::Grain(point / 5.f);
  Color color = Shaded(road.color, 1 + 0.04f * fine + 0.06f * Canvas::Grain(point / 40.f));
  float cover = canvas.Cover(across - half_width);
  if (road.kind == Road::kRoad) {
    // Dashes 0.7 wide along the middle, 5.5 long with gaps of 5.5.
    color = Lerp(color, {0.9f, 0.87f, 0.76f}, 0.7f * canvas.Cover(across - 0.35f) * (Wave(along, 11) > 0.5f));
  } else if (road.kind == Road::kTrack) {
    // The middle is only about half covered, so the ground shows through between the wheel marks.
    cover = canvas.Cover(across - half_width + fine) * (1 - 0.5f * Clamp01(1 + 0.5f * fine - across));
  } else if (road.kind == Road::kRail) {
    // Sleepers come every 3 units; the two rails are drawn after them so that they lie on top.
    color = Lerp(color, {0.24f, 0.18f, 0.14f},
                 canvas.Cover(across - half_width * 0.68f) * SmoothStep(Wave(along, 3) * 2 - 0.5f));
    color = Lerp(color, {0.74f, 0.75f, 0.78f}, canvas.Cover(std::abs(across - half_width * 0.42f) - 0.36f));
  }
  return color.WithAlpha(cover * road.color.a);
}

/// The rows of them that lie in a band.
void PaintRoadBand(Canvas& canvas, const Terrain& terrain, const std::vector<Color>& verges, Canvas::Rows rows) {
  constexpr float kVerge = 2.6f, kHeadroom = 4;
  // Tested at each point, so a path loses its paint only where it crosses water or runs more than
  // 4 above the ground.
  const auto is_aloft = [&](const Path& path, Vec2 point, float along) {
    return terrain.IsWater(point) || path.At(along).height > terrain.Heights().At(point) + kHeadroom;
  };
  for (std::size_t i = 0; i < terrain.Roads().size(); ++i) {
    const Road& road = terrain.Roads()[i];
    const bool paved = road.kind == Road::kStreet;
    // `verges` must hold one colour for each road, in the order of Roads().
    const Color verge = verges[i];
    for (const Path& path : road.paths) {
      canvas.Stroke(
          path, 2 * kVerge,
          [&](Vec2 point, float across, float along, float half_width) {
            const float beyond = across - half_width - kVerge;
            // Where the grain is 1, an unpaved verge fades out at 4.6 from the road's edge, which
            // still lies within the stroke's margin of 5.2.
            const float cover = paved ? canvas.Cover(beyond) : Clamp01(Canvas::Grain(point / 5.f) - beyond / 2);
            return verge.WithAlpha(is_aloft(path, point, along) ? 0 : verge.a * cover);
          },
          rows);
    }
  }
  for (const Road& road : terrain.Roads()) {
    for (const Path& path : road.paths) {
      canvas.Stroke(
          path, 1,
          [&](Vec2 point, float across, float along, float half_width) {
            return is_aloft(path, point, along) ? kClear : RoadSurface(canvas, road, point, across, along, half_width);
          },
          rows);
    }
  }
}

/// All verges go first, so that none runs across a junction. The recipes are read before the bands are painted,
/// as they are for one thread only.
void PaintRoads(Canvas& canvas, const Terrain& terrain) {
  std::vector<Color> verges;
  for (const Road& road : terrain.Roads()) {
    const bool paved = road.kind == Road::kStreet;
    verges.push_back(road.recipe["verge"].Colour(paved ? Shaded(road.color, 1.4f) : Color{0.62f, 0.58f, 0.42f, 0.7f}));
  }
  canvas.InBands([&](Canvas::Rows rows) { PaintRoadBand(canvas, terrain, verges, rows); });
}

/// A byte for each texel of a canvas.
class Mask {
 public:
  // Keeps a reference, so the canvas must outlive the mask. The sizes are declared before
  // `m_values`, which needs them.
  explicit Mask(const Canvas& canvas)
      : m_canvas(canvas),
        m_width(canvas.Pixels().width),
        m_height(canvas.Pixels().height),
        m_values(m_width * m_height) {}

  float At(int x, int y) const { return m_values[y * m_width + x] / 255.f; }

  /// Covers the texels on which a prop falls when it is pushed along `direction` down to the ground.
  void Cast(const Prop& prop, Vec3 direction, const Terrain& terrain) {
    for (const Triangle& triangle : *prop.surface) {
      if (triangle.decal) continue;
      std::array<Vec2, 3> pixels;
      for (int i = 0; i < 3; ++i) {
        const Vec3 point = TransformPoint(prop.matrix, triangle.corners[i].position);
        // A point below the ground stays where it is instead of being pushed back up against the
        // light.
        const float drop = std::max(0.f, point.y - terrain.SurfaceY(OnMap(point)));
        // `direction` must point downwards, or this divides by zero or casts the wrong way. A
        // point 10 above ground with direction (0.6, -0.8, 0) moves 12.5 times that, so 7.5 along
        // x. The drop is measured beneath the point itself, not where the shadow lands.
        pixels[i] = m_canvas.ToPixels(OnMap(point + direction * (drop / -direction.y)));
      }
      Rasterize(pixels[0], pixels[1], pixels[2], m_width, m_height,
                [&](int x, int y, Vec3) { m_values[y * m_width + x] = 255; });
    }
  }

  /// A box of 2 * radius + 1 texels a side, with nothing beyond the edges.
  void Blur(int radius) {
    ParallelFor(m_height, [&](int y) { BlurRow(&m_values[y * m_width], m_width, radius); });
    BlurColumns(radius);
  }

 private:
  static void BlurRow(std::uint8_t* row, int count, int radius) {
    // Running totals let any radius cost the same, and let the row be overwritten while it is
    // still needed.
    std::vector<int> sums(count + 1);
    for (int i = 0; i < count; ++i) sums[i + 1] = sums[i] + row[i];
    for (int i = 0; i < count; ++i) {
      // Always divides by the full width, so values fade at the edges: with radius 1, a row that
      // starts 255, 255 gets 170 first.
      row[i] = (sums[std::min(count, i + radius + 1)] - sums[std::max(0, i - radius)]) / (2 * radius + 1);
    }
  }

  /// Whole rows are added up, as walking down each column in turn would miss the cache at every texel.
  void BlurColumns(int radius) {
    // Threads write rows that others still have to read, so they all read from a copy.
    const std::vector<std::uint8_t> source = m_values;
    ParallelFor(m_height, [&](int y) {
      std::vector<int> sums(m_width, 0);
      for (int row = std::max(0, y - radius); row <= std::min(m_height - 1, y + radius); ++row) {
        const std::uint8_t* values = &source[row * m_width];
        for (int x = 0; x < m_width; ++x) sums[x] += values[x];
      }
      for (int x = 0; x < m_width; ++x) m_values[y * m_width + x] = sums[x] / (2 * radius + 1);
    });
  }

  const Canvas& m_canvas;
  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_values;
};

/// 1 where a hill hides the sun from ground that would otherwise face it.
Field HillShadows(const Terrain& terrain, Vec3 sun_direction) {
  constexpr float kStep = 7, kReach = 170, kSoftness = 5;
  Field shadows(terrain.GetGrid(), 0);
  shadows.Update([&](Vec2 point, float) {
    const Vec3 start(point.x, terrain.SurfaceY(point), point.y);
    float buried = 0;
    // Walks from the ground towards the sun in 24 steps, up to 168 away, and keeps the deepest
    // that the ray runs under the terrain. A depth of 2.5 gives half a shadow, 5 a full one.
    for (float distance = kStep; distance < kReach; distance += kStep) {
      const Vec3 probe = start - sun_direction * distance;
      buried = std::max(buried, terrain.SurfaceY(OnMap(probe)) - probe.y);
    }
    const Vec2 slope = terrain.IsWater(point) ? Vec2() : terrain.Heights().Gradient(point);
    // The second factor fades the shadow out on ground that is turned away from the sun. Water
    // counts as level, whatever the slope of its bed.
    return Clamp01(buried / kSoftness) * Clamp01(-2 * Dot(Normalized(Vec3(-slope.x, 1, -slope.y)), sun_direction));
  });
  return shadows;
}

}  // namespace

void PaintGround(Canvas& canvas, const Description& description, Terrain& terrain) {
  for (const Recipe& layer : description.List("ground")) {
    // Looked up inside the loop, when the layers before this one have already named their fields.
    const Field area = terrain.GetLayout().Area(layer["in"]);
    if (layer["fields"]) {
      PaintFields(canvas, layer, area, terrain.GetLayout());
    } else {
      PaintWash(canvas, layer, area, terrain.Heights());
    }
  }
  PaintWaters(canvas, description.Setting("water"), terrain);
  PaintRoads(canvas, terrain);
}

void PaintShadows(Canvas& canvas, const Terrain& terrain, const std::vector<Prop>& props, Vec3 sun_direction,
                  Color shade) {
  constexpr float kGloom = 0.55f;
  Mask cast(canvas), gloom(canvas);
  for (const Prop& prop : props) {
    // DigestOfFootprints in landscape.cpp uses the same conditions and covers what is read of a
    // prop here. If the painting comes to depend on anything else about props, add it there too,
    // or a kept ground will be reused when it is out of date.
    if (!prop.surface || !prop.casts_shadow) continue;
    cast.Cast(prop, sun_direction, terrain);
    gloom.Cast(prop, -kUp, terrain);
  }
  cast.Blur(1);
  // Two box blurs in a row give a softer falloff than one, reaching 7 texels out.
  gloom.Blur(4);
  gloom.Blur(3);
  const Field hills = HillShadows(terrain, sun_direction);
  canvas.Multiply([&](int x, int y) {
    // Taking the larger of the two keeps a prop's shadow from darkening ground that a hill already
    // shades. Gloom is multiplied on top: with a shade of 0.5, full shadow and full gloom leave
    // 0.5 * 0.725, about 0.36.
    const Color sunless = Lerp(kWhite, shade, std::max(cast.At(x, y), hills.At(canvas.ToPoint(x, y))));
    return sunless * Lerp(kWhite, shade, kGloom * gloom.At(x, y));
  });
}

void PaintStains(Canvas& canvas, const std::vector<Prop>& props) {
  constexpr std::array<Vec2, 4> kSquare = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  for (const Prop& prop : props) {
    if (prop.stain_radius <= 0) continue;
    std::array<Vec2, 4> corners = kSquare;
    for (Vec2& corner : corners) corner = OnMap(prop.position) + corner * prop.stain_radius * prop.scale;
    canvas.FillQuad(corners, kSquare, [&](Vec2 point, Vec2 place) {
      // `place` runs from -1 to 1, so the stain is round and its square's corners stay clear. The
      // factor above 1 keeps the centre solid, while the grain roughens the fading part.
      return prop.stain.WithAlpha(prop.stain.a *
                                  SmoothStep((1 - Length(place)) * (1.3f + 0.3f * Canvas::Grain(point / 8.f))));
    });
  }
}

}  // namespace vantora::bake
