#pragma once

#include "bake/job.h"
#include "engine/render/image.h"

namespace vantora::bake {

/// Pixels being worked on. Unlike an `Image`, row 0 is the top one. Alpha is not multiplied in.
struct Picture {
  Picture() = default;
  Picture(int columns, int rows, Color fill = kClear) : width(columns), height(rows), pixels(columns * rows, fill) {}
  explicit Picture(const Image& image);
  /// `scale` is pixels for each of the drawing's units. Throws `ContentError`, naming `file`.
  static Picture FromSvg(const std::string& svg, float scale, const std::string& file);

  Color& At(int x, int y) { return pixels[y * width + x]; }
  const Color& At(int x, int y) const { return pixels[y * width + x]; }
  /// Lays `top` over this with its top left corner at (x, y).
  void Draw(const Picture& top, int x, int y);
  /// Each new pixel is the mean of the old ones under it.
  Picture Shrunk(int columns, int rows) const;
  /// Clear pixels take the colour of their neighbours, so that filtering draws no dark fringe.
  std::string EncodePng() const;

  int width = 0;
  int height = 0;
  std::vector<Color> pixels;
};

/// A picture on a contact sheet.
struct Figure {
  std::string caption;
  Picture picture;
};

Color Over(Color top, Color bottom);

/// The numbers in an attribute of a drawing's <svg> element; none if it lacks the attribute.
std::vector<float> SvgNumbers(std::string_view svg, std::string_view attribute);

}  // namespace vantora::bake
