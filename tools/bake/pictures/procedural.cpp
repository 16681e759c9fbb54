/*
 * Turns a picture recipe into pixels, one frame after another, on a shared sheet. Within a frame,
 * layers are drawn one at a time as full-frame pictures and blended in list order, so each sees
 * the result of those before it. A layer with a drawing or model is placed as an image; other
 * layers turn a point into a value through shapes, noise and levels, and a ramp turns that value
 * into a colour. Their settings are read once into closures before the pixel loops.
 */
#include "bake/pictures/procedural.h"

#include "bake/models/library.h"
#include "bake/models/polygon.h"
#include "bake/models/preview.h"
#include "bake/pictures/noise.h"

namespace vantora::bake {
namespace {

constexpr int kMaxSide = 4096;

/// A value for each point of a frame, which runs from (0, 0) at the top left to (1, 1).
using Shade = std::function<float(Vec2)>;

/// The factors whose product is a layer's value, taking points in the layer's own space.
std::vector<Shade> ReadShapes(const Recipe& layer) {
  std::vector<Shade> shapes;
  if (const Recipe radial = layer["radial"]) {
    shapes.push_back([radius = radial.Positive()](Vec2 p) { return Clamp01(1 - Length(p) / radius); });
  }
  if (const Recipe ring = layer["ring"]) {
    // The value peaks at distance size.x and falls to zero size.y away from it: with [0.3, 0.1], a
    // distance of 0.35 gives 0.5.
    shapes.push_back([size = ring.Vector2()](Vec2 p) { return Clamp01(1 - std::abs(Length(p) - size.x) / size.y); });
  }
  if (const Recipe linear = layer["linear"]) {
    // Points are measured from the layer's centre, so adding 0.5 makes an unmoved layer's span run
    // from 0 at the top to 1 at the bottom.
    shapes.push_back([span = linear.Vector2()](Vec2 p) { return InverseLerp(span.x, span.y, p.y + 0.5f); });
  }
  if (const Recipe rays = layer["rays"]) {
    shapes.push_back([form = rays.Vector2()](Vec2 p) {
      // Swapping the arguments and negating y puts angle zero straight up. A form.x of 6 puts
      // peaks 60 degrees apart, and a larger form.y narrows them.
      return std::pow(0.5f + 0.5f * std::cos(std::atan2(p.x, -p.y) * form.x), form.y);
    });
  }
  return shapes;
}

Shade ReadShade(const Recipe& layer) {
  const Vec2 center = layer["at"].Vector2(Vec2(0.5f));
  const Vec2 stretch = layer["stretch"].Vector2(Vec2(1));
  const float turn = layer["turn"].Number(0);
  const int cells = layer["noise"].Count(0, 1, 256);
  const int octaves = layer["octaves"].Count(4, 1, 8);
  // The salts 0, 100 and 200 leave remainders 0, 4 and 8 when divided by 16, so grain and warp
  // never share a number, whichever seeds two layers use.
  const auto seed = static_cast<std::uint32_t>(layer["seed"].Count(1, 0, 1'000'000)) * 16;
  const Vec2 drift = layer["drift"].Vector2({});
  const float warp = layer["warp"].Number(0);
  const float amount = layer["amount"].Number(1);
  const bool billow = layer["billow"].Flag();
  const Vec2 levels = layer["levels"].Vector2({0, 1});
  const float power = layer["power"].Positive(1);
  // Warp takes its offsets from the layer's noise, and with zero cells every point would sample
  // the same spot.
  if (warp != 0 && !cells) layer["warp"].Fail("needs \"noise\"");

  return [=, shapes = ReadShapes(layer)](Vec2 point) {
    const auto noise = [&](std::uint32_t salt) {
      return FractalNoise((point + drift) * float(cells), seed + salt, octaves, cells);
    };
    Vec2 local = point - center;
    if (warp != 0) local += (Vec2(noise(100), noise(200)) - 0.5f) * warp;
    // Turning comes before stretching, so the stretch follows the layer's own turned axes. Noise
    // is sampled from the untouched frame point and does not turn with the shapes.
    local = Turned(local, turn) / stretch;
    float value = 1;
    for (const Shade& shape : shapes) value *= shape(local);
    if (cells && value > 0) {
      const float grain = noise(0);
      // An amount of 0 ignores the grain, and one above 1 exaggerates it. Billow folds the grain
      // around its middle: 0.5 gives 0.25, while 0 and 1 both give 1.35.
      value *= LerpUnclamped(1, billow ? 0.25f + 2.2f * std::abs(grain - 0.5f) : grain, amount);
    }
    return std::pow(InverseLerp(levels.x, levels.y, value), power);
  };
}

/// Evenly spaced colours, or [value, colour] stops. A single colour fades in with the value.
std::function<Color(float)> ReadRamp(const Recipe& layer) {
  std::vector<std::pair<float, Color>> stops;
  const std::vector<Recipe> items = layer["colors"].Items();
  for (const Recipe& item : items) {
    const std::vector<Recipe> stop = item.Items();
    // Without a value of its own, a colour is placed by the number of stops before it: three
    // colours land at 0, 0.5 and 1. The maximum avoids dividing by zero for a single one.
    stops.emplace_back(stop.size() == 2 ? stop[0].Number() : float(stops.size()) / std::max(1, int(items.size()) - 1),
                       (stop.size() == 2 ? stop[1] : item).Colour());
  }
  if (stops.empty()) {
    const Color color = layer["color"].Colour(kWhite);
    stops = {{0, color.WithAlpha(0)}, {1, color}};
  }
  return [stops](float value) {
    Color color = stops[0].second;
    // Each pass overwrites the colour until a stop is reached that the value does not exceed, so
    // stops must be listed in ascending order. A value at or below the first stop takes its
    // colour.
    for (std::size_t i = 1; i < stops.size() && value > stops[i - 1].first; ++i) {
      color = Lerp(stops[i - 1].second, stops[i].second, InverseLerp(stops[i - 1].first, stops[i].first, value));
    }
    return color;
  };
}

Picture DrawShaded(const Recipe& layer, int width, int height) {
  constexpr Vec2 kTowardsLight{-0.012f, -0.016f};
  const Shade shade = ReadShade(layer);
  const auto ramp = ReadRamp(layer);
  const float relief = layer["relief"].Number(0);
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Vec2 point((x + 0.5f) / width, (y + 0.5f) / height);
      const float value = shade(point);
      const Color color = ramp(value);
      // Relief treats the value as height and compares it with a point up and to the left. With a
      // relief of 1, standing 0.05 higher than that point gives a brightness of 1.2. The second
      // sample is skipped where it could not show.
      const float light = relief != 0 && color.a > 0 ? 1 + 4 * relief * (value - shade(point + kTowardsLight)) : 1;
      picture.At(x, y) = (color * Clamp(light, 0.4f, 1.5f)).WithAlpha(color.a);
    }
  }
  return picture;
}

/// A drawing or a view of a model, centred on "at".
Picture DrawPlaced(const Recipe& layer, int width, int height, ModelLibrary& models) {
  const float scale = layer["scale"].Positive(1);
  Picture subject;
  if (const Recipe svg = layer["svg"]) {
    const std::string file = "pictures/" + svg.Text() + ".svg";
    const std::string text = models.GetJob().Read(file);
    // The first parse only finds the natural width. A drawing 64 wide in a frame 256 wide, at
    // scale 0.5, is then drawn at factor 2.
    subject = Picture::FromSvg(text, scale * width / Picture::FromSvg(text, 1, file).width, file);
  } else {
    const Model model =
        layer["with"] ? models.Build(layer["model"], layer["with"]) : models.BuildAsBaked(layer["model"]);
    subject = DrawPortrait(model.Merged(), layer["view"].Vector3({35, 145, 0}), CeilToInt(width * scale),
                           CeilToInt(height * scale));
  }
  if (const Recipe color = layer["color"]) {
    const Color paint = color.Colour();
    for (Color& pixel : subject.pixels) pixel = paint.WithAlpha(paint.a * pixel.a);
  }
  const Vec2 corner = layer["at"].Vector2(Vec2(0.5f)) * Vec2(width, height) - Vec2(subject.width, subject.height) / 2.f;
  Picture picture(width, height);
  picture.Draw(subject, RoundToInt(corner.x), RoundToInt(corner.y));
  return picture;
}

void Blend(const Recipe& layer, const Picture& top, Picture& frame) {
  enum Mode { kOver, kAdd, kMultiply, kMask, kErase };
  // Choice returns a position in this list, so the names must stay in the order of Mode. The loop
  // below pairs pixels by index, which needs both pictures to be of one size.
  const int mode = layer["blend"].Choice({"over", "add", "multiply", "mask", "erase"}, kOver);
  const float opacity = Clamp01(layer["opacity"].Number(1));
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    Color& below = frame.pixels[i];
    const Color above = top.pixels[i].WithAlpha(top.pixels[i].a * opacity);
    const Color over = Over(above, below);
    switch (mode) {
      case kOver: below = over; break;
      case kAdd:
        // Pixels hold colour that is not multiplied by alpha, so both sides are weighted by their
        // alpha, and the sum is divided by the combined one.
        below = over.a > 0 ? ((below * below.a + above * above.a) * (1 / over.a)).WithAlpha(over.a) : over;
        break;
      case kMultiply: below = Lerp(below, below * above.WithAlpha(1), above.a); break;
      case kMask: below.a *= above.a; break;
      case kErase: below.a *= 1 - above.a; break;
    }
  }
}

/// Reads brightness as height. Green points up the picture, and the edges wrap.
Picture ToNormals(const Picture& heights, float strength) {
  const auto height = [&](int x, int y) {
    const Color pixel = heights.At((x + heights.width) % heights.width, (y + heights.height) % heights.height);
    // The width factor keeps slopes alike at other resolutions: at twice the width, neighbours
    // differ by half as much.
    return pixel.g * pixel.a * strength * heights.width / 32;
  };
  Picture normals(heights.width, heights.height);
  for (int y = 0; y < heights.height; ++y) {
    for (int x = 0; x < heights.width; ++x) {
      // Rows count downwards, so the row below minus the row above makes y point up. Level ground
      // gives (0, 0, 1), which packs to (0.5, 0.5, 1).
      const Vec3 slope(height(x - 1, y) - height(x + 1, y), height(x, y + 1) - height(x, y - 1), 1);
      const Vec3 packed = Normalized(slope) * 0.5f + 0.5f;
      normals.At(x, y) = {packed.x, packed.y, packed.z};
    }
  }
  return normals;
}

Picture DrawFrame(const Recipe& recipe, int width, int height, ModelLibrary& models) {
  Picture frame(width, height, recipe["background"].Colour(kClear));
  for (const Recipe& entry : recipe["layers"].Items()) {
    for (int i = 0, count = entry["repeat"].Count(1, 1, 1000); i < count; ++i) {
      // Reseeding lets each copy pick its own colour from a list, and "i" lets expressions differ
      // too. The noise is seeded from the "seed" key instead.
      const Recipe layer = entry.Reseeded(i).WithNumber("i", i);
      const bool placed = layer["svg"] || layer["model"];
      Blend(layer, placed ? DrawPlaced(layer, width, height, models) : DrawShaded(layer, width, height), frame);
    }
  }
  return recipe["normals"] ? ToNormals(frame, recipe["normals"].Number()) : frame;
}

}  // namespace

Picture DrawProcedural(Job& job, const std::string& path) {
  RecipeBook book(job);
  ModelLibrary models(job);
  Recipe recipe = book.Open(path).WithParameters({});
  // The base replaces this recipe entirely, and just "with" carries over, as overrides of the
  // base's parameters. Any other key beside it is reported as unused at the end.
  if (const Recipe base = recipe["include"]) {
    recipe = book.Open("pictures/" + base.Text() + ".json").WithParameters({recipe["with"]});
  }
  const glm::ivec2 size = recipe["size"].Vector2();
  const glm::ivec2 frames = recipe["frames"].Vector2(Vec2(1));
  if (std::min({size.x, size.y, frames.x, frames.y}) < 1 || std::max(size.x * frames.x, size.y * frames.y) > kMaxSide) {
    recipe["size"].Fail(fmt::format("the whole picture's sides must be from 1 to {}", kMaxSide));
  }
  Picture sheet(size.x * frames.x, size.y * frames.y);
  for (int i = 0, count = frames.x * frames.y; i < count; ++i) {
    // Both ends are reached: five frames get 0, 0.25, 0.5, 0.75 and 1. A single frame gets 0.
    const Recipe frame = recipe.WithNumber("frame", i).WithNumber("t", float(i) / std::max(1, count - 1));
    sheet.Draw(DrawFrame(frame, size.x, size.y, models), i % frames.x * size.x, i / frames.x * size.y);
  }
  // Keys are noted as they are read, so this must wait until all frames are drawn.
  book.RejectUnusedKeys();
  return sheet;
}

}  // namespace vantora::bake
