#include "engine/render/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <SDL_image.h>
#include <jpeglib.h>
#include <png.h>

namespace vantora {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

// Neither decoder is ever given less than it asks for: a reader that answered short and let it go on made a damaged
// picture loop for good. Their faults jump back to where the reading began, so everything of C++ is made outside the
// functions that set the jump.

/// The size that a header claims, before anything is allocated for its pixels.
struct Shape {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

bool Fits(const Shape& shape, const ImageLimits& limits) {
  return shape.width > 0 && shape.height > 0 && shape.width <= ImageLimits::kLongestSide &&
         shape.height <= ImageLimits::kLongestSide &&
         static_cast<std::int64_t>(shape.width) * shape.height <= limits.pixels;
}

/// With `shape_only`, its sides without pixels.
Image ShapedImage(const Shape& shape, bool shape_only) {
  if (!shape_only) return Image(static_cast<int>(shape.width), static_cast<int>(shape.height));
  Image image;
  image.width = static_cast<int>(shape.width);
  image.height = static_cast<int>(shape.height);
  return image;
}

/// Row pointers for a decoder, which writes the top row first; none for an image without pixels.
std::vector<std::uint8_t*> RowsTopFirst(Image& image) {
  if (image.pixels.empty()) return {};
  std::vector<std::uint8_t*> rows(image.height);
  for (int y = 0; y < image.height; ++y) {
    rows[y] = reinterpret_cast<std::uint8_t*>(&image.At(0, image.height - 1 - y));
  }
  return rows;
}

struct PngInput {
  std::string_view bytes;
  std::size_t read = 0;
};

void ReadPngBytes(png_structp png, png_bytep into, png_size_t count) {
  auto& input = *static_cast<PngInput*>(png_get_io_ptr(png));
  if (count > input.bytes.size() - input.read) png_error(png, "the picture ends early");
  std::memcpy(into, input.bytes.data() + input.read, count);
  input.read += count;
}

[[noreturn]] void PngFault(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings are about ancillary chunks, which are dropped; printing them cost more than the decoding.
void PngWarning(png_structp, png_const_charp) {}

// Chunks that we do not use are skipped, and those kept may take this much once inflated.
constexpr png_uint_32 kMostPngChunks = 64;
constexpr png_alloc_size_t kMostPngChunkBytes = 256 * 1024;

/// Reads the header and sets the decoder to give our four bytes a pixel; false at a fault.
bool ReadPngShape(png_structp png, png_infop info, Shape& shape) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, ImageLimits::kLongestSide, ImageLimits::kLongestSide);
  png_set_chunk_cache_max(png, kMostPngChunks);
  png_set_chunk_malloc_max(png, kMostPngChunkBytes);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  shape = {png_get_image_width(png, info), png_get_image_height(png, info)};
  return png_get_rowbytes(png, info) == shape.width * sizeof(Color32);
}

bool ReadPngRows(png_structp png, std::uint8_t** rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

std::optional<Image> DecodePng(std::string_view bytes, const ImageLimits& limits, bool shape_only) {
  PngInput input{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFault, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::optional<Image> image;
  Shape shape;
  if (info) {
    png_set_read_fn(png, &input, ReadPngBytes);
    if (ReadPngShape(png, info, shape) && Fits(shape, limits)) {
      image = ShapedImage(shape, shape_only);
      std::vector<std::uint8_t*> rows = RowsTopFirst(*image);
      if (!shape_only && !ReadPngRows(png, rows.data())) image.reset();
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

/// What a decoder of JPEG is given besides its own state.
struct JpegFault {
  jpeg_error_mgr manager;
  jpeg_progress_mgr progress;
  jpeg_source_mgr* source;
  std::jmp_buf jump;
};

[[noreturn]] void JpegExit(j_common_ptr jpeg) { std::longjmp(reinterpret_cast<JpegFault*>(jpeg->err)->jump, 1); }
// Level -1 is damaged data, through which the decoder would otherwise go on as best it could.
void JpegMessage(j_common_ptr jpeg, int level) {
  if (level < 0) JpegExit(jpeg);
}

// A progressive picture goes over all its pixels once a scan, and a few bytes make a scan.
constexpr int kMostJpegScans = 100;

void JpegProgress(j_common_ptr jpeg) {
  if (jpeg->is_decompressor && reinterpret_cast<j_decompress_ptr>(jpeg)->input_scan_number > kMostJpegScans) {
    JpegExit(jpeg);
  }
}

// All the bytes are in memory from the start, so a decoder that asks for more has come to their end.
void JpegNothing(j_decompress_ptr) {}
[[noreturn]] boolean JpegEnded(j_decompress_ptr jpeg) { JpegExit(reinterpret_cast<j_common_ptr>(jpeg)); }
void JpegSkip(j_decompress_ptr jpeg, long count) {
  jpeg_source_mgr& source = *jpeg->src;
  if (count <= 0) return;
  if (static_cast<unsigned long>(count) > source.bytes_in_buffer) JpegEnded(jpeg);
  source.next_input_byte += count;
  source.bytes_in_buffer -= count;
}

bool ReadJpegShape(jpeg_decompress_struct& jpeg, JpegFault& fault, Shape& shape) {
  if (setjmp(fault.jump)) return false;
  jpeg_create_decompress(&jpeg);
  jpeg.src = fault.source;
  jpeg.progress = &fault.progress;
  jpeg_read_header(&jpeg, TRUE);
  jpeg.out_color_space = JCS_EXT_RGBA;
  jpeg_calc_output_dimensions(&jpeg);
  shape = {jpeg.output_width, jpeg.output_height};
  return jpeg.out_color_components == sizeof(Color32);
}

bool ReadJpegRows(jpeg_decompress_struct& jpeg, JpegFault& fault, std::uint8_t** rows) {
  if (setjmp(fault.jump)) return false;
  jpeg_start_decompress(&jpeg);
  while (jpeg.output_scanline < jpeg.output_height) {
    jpeg_read_scanlines(&jpeg, rows + jpeg.output_scanline, jpeg.output_height - jpeg.output_scanline);
  }
  return true;
}

std::optional<Image> DecodeJpeg(std::string_view bytes, const ImageLimits& limits, bool shape_only) {
  jpeg_decompress_struct jpeg{};
  JpegFault fault{};
  jpeg.err = jpeg_std_error(&fault.manager);
  fault.manager.error_exit = JpegExit;
  fault.manager.emit_message = JpegMessage;
  fault.progress.progress_monitor = JpegProgress;
  jpeg_source_mgr source{};
  source.next_input_byte = reinterpret_cast<const JOCTET*>(bytes.data());
  source.bytes_in_buffer = bytes.size();
  source.init_source = JpegNothing;
  source.fill_input_buffer = JpegEnded;
  source.skip_input_data = JpegSkip;
  source.resync_to_restart = jpeg_resync_to_restart;
  source.term_source = JpegNothing;
  fault.source = &source;
  std::optional<Image> image;
  Shape shape;
  if (ReadJpegShape(jpeg, fault, shape) && Fits(shape, limits)) {
    image = ShapedImage(shape, shape_only);
    std::vector<std::uint8_t*> rows = RowsTopFirst(*image);
    if (!shape_only && !ReadJpegRows(jpeg, fault, rows.data())) image.reset();
  }
  jpeg_destroy_decompress(&jpeg);
  return image;
}

// Readied before any thread can decode, so that several can at once.
const bool kDecodersReady = IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG) != 0;

// SDL shares one description of each pixel format among all surfaces, counted, and frees it with the last of them:
// on whichever thread that is, under a lock of its own that the thread sanitizer cannot see. Held here for the life of
// the process, the formats that encoding uses (ours, and the JPEG writer's three bytes a pixel) are never freed.
const std::array<SDL_PixelFormat*, 2> kHeldFormats = {SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32),
                                                      SDL_AllocFormat(SDL_PIXELFORMAT_RGB24)};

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

std::optional<Image> Image::Decode(std::string_view bytes, const ImageLimits& limits) {
  if (bytes.size() > limits.bytes) return std::nullopt;
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return DecodePng(bytes, limits, false);
  if (bytes.starts_with("\xff\xd8\xff")) return DecodeJpeg(bytes, limits, false);
  return std::nullopt;
}

std::optional<Image> Image::ReadShape(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return DecodePng(bytes, {}, true);
  if (bytes.starts_with("\xff\xd8\xff")) return DecodeJpeg(bytes, {}, true);
  return std::nullopt;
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
