#include "engine/render/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <SDL_image.h>

namespace vantora {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

constexpr std::uint32_t kMaxSide = 8192;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = at; i < at + count && i < bytes.size(); ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes[i]);
  }
  return value;
}

/// The longer side that the header claims; 0 for anything but PNG and JPEG. Photos come from the network, and the
/// decoder would allocate whatever a few bytes ask for.
std::uint32_t ClaimedSide(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG")) return std::max(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
  if (!bytes.starts_with("\xff\xd8")) return 0;
  for (std::size_t at = 2; at < bytes.size(); at += 2 + BigEndian(bytes, at + 2, 2)) {
    const std::uint32_t marker = BigEndian(bytes, at, 2);
    const bool starts_frame = marker >= 0xffc0 && marker <= 0xffc2;
    if (starts_frame) return std::max(BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 7, 2));
  }
  return 0;
}

// Readied before any thread can decode, so that several can at once.
const bool kDecodersReady = IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG) != 0;

void* RowOf(const SDL_Surface& surface, int y_from_bottom) {
  return static_cast<char*>(surface.pixels) + static_cast<std::size_t>(surface.h - 1 - y_from_bottom) * surface.pitch;
}

template <class Save>
std::string Encode(const Image& image, Save save) {
  const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface || image.pixels.empty()) return {};
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(RowOf(*surface, y), &image.pixels[static_cast<std::size_t>(y) * image.width],
                image.width * sizeof(Color32));
  }
  std::string bytes;
  SDL_RWops sink{};
  sink.hidden.unknown.data1 = &bytes;
  sink.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  return save(surface.get(), &sink) == 0 ? bytes : std::string();
}

}  // namespace

Image::Image(int columns, int rows, Color32 fill)
    : width(std::max(0, columns)), height(std::max(0, rows)), pixels(static_cast<std::size_t>(width) * height, fill) {}

std::optional<Image> Image::Decode(std::string_view bytes) {
  if (const std::uint32_t side = ClaimedSide(bytes); side == 0 || side > kMaxSide) return std::nullopt;
  const Surface read(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
  if (!read) return std::nullopt;
  // Photos and the levels' ground come as three bytes a pixel, and most other pictures as our four: those two are
  // copied here, which takes a fraction of the time of the general conversion.
  const Uint32 format = read->format->format;
  const bool is_rgb = format == SDL_PIXELFORMAT_RGB24;
  const bool is_ours = format == SDL_PIXELFORMAT_RGBA32;
  const Surface converted(is_rgb || is_ours ? nullptr
                                            : SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!is_rgb && !is_ours && !converted) return std::nullopt;
  const SDL_Surface& surface = converted ? *converted : *read;
  Image image(surface.w, surface.h);
  for (int y = 0; y < image.height; ++y) {
    Color32* row = &image.At(0, y);
    if (!is_rgb) {
      std::copy_n(static_cast<const Color32*>(RowOf(surface, y)), image.width, row);
      continue;
    }
    const auto* rgb = static_cast<const std::uint8_t*>(RowOf(surface, y));
    for (int x = 0; x < image.width; ++x, rgb += 3) row[x] = {rgb[0], rgb[1], rgb[2]};
  }
  return image;
}

std::string Image::EncodePng() const {
  return Encode(*this, [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); });
}

std::string Image::EncodeJpeg(int quality) const {
  return Encode(*this,
                [=](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SaveJPG_RW(surface, sink, 0, quality); });
}

Color Image::Sample(Vec2 uv) const {
  if (pixels.empty()) return kClear;
  const Vec2 place = Vec2(Clamp01(uv.x), Clamp01(uv.y)) * Vec2(width, height) - 0.5f;
  const Vec2 corner = glm::floor(place);
  const Vec2 share = place - corner;
  const auto at = [&](int right, int up) {
    return At(Clamp(ToInt(corner.x) + right, 0, width - 1), Clamp(ToInt(corner.y) + up, 0, height - 1)).ToColor();
  };
  return Lerp(Lerp(at(0, 0), at(1, 0), share.x), Lerp(at(0, 1), at(1, 1), share.x), share.y);
}

Image Image::Resized(int new_width, int new_height) const {
  Image resized(new_width, new_height);
  if (resized.pixels.empty()) return resized;
  const int columns = std::max(1, (width + new_width - 1) / new_width);
  const int rows = std::max(1, (height + new_height - 1) / new_height);
  for (int y = 0; y < new_height; ++y) {
    for (int x = 0; x < new_width; ++x) {
      Color sum = kClear;
      for (int i = 0; i < columns * rows; ++i) {
        const Vec2 within = (Vec2(i % columns, i / columns) + 0.5f) / Vec2(columns, rows);
        sum = sum + Sample((Vec2(x, y) + within) / Vec2(new_width, new_height));
      }
      resized.At(x, y) = sum * (1.f / static_cast<float>(columns * rows));
    }
  }
  return resized;
}

namespace {

/// Where a pixel of the smaller level samples along one side: two neighbours and the weight of the second, of 256.
struct Tap {
  int first;
  int second;
  int weight;
};

std::vector<Tap> TapsAlong(int side, int smaller_side) {
  std::vector<Tap> taps(smaller_side);
  for (int i = 0; i < smaller_side; ++i) {
    const float place =
        (static_cast<float>(i) + 0.5f) * static_cast<float>(side) / static_cast<float>(smaller_side) - 0.5f;
    const int first = static_cast<int>(std::floor(place));
    taps[i] = {std::clamp(first, 0, side - 1), std::clamp(first + 1, 0, side - 1),
               static_cast<int>((place - static_cast<float>(first)) * 256 + 0.5f)};
  }
  return taps;
}

std::uint8_t Mix(int from, int to, int weight) {
  return static_cast<std::uint8_t>((from * (256 - weight) + to * weight + 128) >> 8);
}

Color32 Mix(Color32 from, Color32 to, int weight) {
  return {Mix(from.r, to.r, weight), Mix(from.g, to.g, weight), Mix(from.b, to.b, weight), Mix(from.a, to.a, weight)};
}

}  // namespace

Image Image::NextMipLevel() const {
  Image smaller(std::max(1, width / 2), std::max(1, height / 2));
  if (pixels.empty()) return smaller;
  const std::vector<Tap> columns = TapsAlong(width, smaller.width);
  const std::vector<Tap> rows = TapsAlong(height, smaller.height);
  for (int y = 0; y < smaller.height; ++y) {
    const Tap& row = rows[y];
    const Color32* below = &pixels[static_cast<std::size_t>(row.first) * width];
    const Color32* above = &pixels[static_cast<std::size_t>(row.second) * width];
    Color32* out = &smaller.pixels[static_cast<std::size_t>(y) * smaller.width];
    for (const Tap& column : columns) {
      const Color32 lower = Mix(below[column.first], below[column.second], column.weight);
      const Color32 upper = Mix(above[column.first], above[column.second], column.weight);
      *out++ = Mix(lower, upper, row.weight);
    }
  }
  return smaller;
}

void Image::EndDecodingThread() { SDL_TLSCleanup(); }

void Image::Paste(const Image& source, int x, int y) {
  for (int row = std::max(0, -y); row < std::min(source.height, height - y); ++row) {
    for (int column = std::max(0, -x); column < std::min(source.width, width - x); ++column) {
      At(x + column, y + row) = source.At(column, row);
    }
  }
}

}  // namespace vantora
