#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace vantora {

/// A colour in four bytes, as pixels and vertices hold it. Starts opaque white.
struct Color32 {
  constexpr Color32() = default;
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr Color32(Color color) : Color32(Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)) {}

  constexpr Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  bool operator==(const Color32&) const = default;

  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

 private:
  static constexpr std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); }
};

/// How much a picture to be decoded may hold. Pictures from outside, such as players' photos, are held to much less
/// than the game's own, since a few bytes of header can ask for any size.
struct ImageLimits {
  /// No side may be longer, whatever else allows.
  static constexpr std::uint32_t kLongestSide = 8192;

  std::size_t bytes = SIZE_MAX;  ///< Of the file.
  std::int64_t pixels = std::int64_t{kLongestSide} * kLongestSide;
};

/// Pixels in memory. Row 0 is the bottom one, and alpha is not multiplied in.
struct Image {
  Image() = default;
  Image(int columns, int rows, Color32 fill = {});

  /// From the bytes of a PNG or JPEG file; nothing if they are neither, are damaged or cut short, or are beyond
  /// `limits`. It never reads past the bytes, and allocates for the pixels only once the header fits. Several threads
  /// may decode at once.
  static std::optional<Image> Decode(std::string_view bytes, const ImageLimits& limits = {});
  /// The sides that the header of a PNG or JPEG file gives, with no pixels; nothing if the header is not sound. The
  /// rest of the file is not looked at.
  static std::optional<Image> ReadShape(std::string_view bytes);
  /// For a thread of our own that decoded, as it ends: frees what the decoders kept for it, such as their last error.
  static void EndDecodingThread();
  /// The bytes of a file.
  std::string EncodePng() const;
  std::string EncodeJpeg(int quality = 75) const;

  Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  /// Bilinear, at 0..1 across the image, clamped at its edges.
  Color Sample(Vec2 uv) const;
  /// Averages when it shrinks and interpolates when it grows.
  Image Resized(int new_width, int new_height) const;
  /// The next smaller mip level: each side halves, rounded down, to no less than 1, and each pixel is a bilinear
  /// sample at its centre, interpolated in steps of 1/256 and rounded at each step, as the software rasteriser makes
  /// them itself, to the bit.
  Image NextMipLevel() const;
  /// Copies `source` in with its bottom left corner at (x, y); what falls outside is dropped.
  void Paste(const Image& source, int x, int y);

  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
};

}  // namespace vantora
