#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "engine/base/enum.h"
#include "engine/render/gpu_handle.h"
#include "engine/render/image.h"
#include "engine/world/asset.h"

namespace vantora {

VANTORA_ENUM(TextureFilter, Point, Bilinear, Trilinear);
VANTORA_ENUM(TextureWrap, Repeat, Clamp);
VANTORA_ENUM(PixelFormat, Rgba8, Rgb565);

/// A picture for shaders to read; (0, 0) is its bottom left corner. A loaded one has mip maps, and repeats if both its
/// sides are powers of two. Make one at run time with `Resources::Make<Texture>(name, image)`.
class Texture : public Asset {
 public:
  static constexpr std::string_view kFolder = "pictures";
  static std::unique_ptr<Texture> Load(const std::string& path);
  /// A picture from this PNG or JPEG file, with mip maps, that can give its pixels back to the file like a loaded
  /// one. Throws `ContentError` if the file is not a sound picture.
  static std::unique_ptr<Texture> FromFile(const std::string& file);
  /// The same, but only the sides are read now, from the file's header: the pixels are decoded when first asked for,
  /// which is when it is first drawn. For a picture that may never be drawn, such as the prompts of a controller that
  /// is not there. Throws `ContentError` if the header is not sound.
  static std::unique_ptr<Texture> UndecodedFromFile(const std::string& file);
  /// Frees the card's copies of the large pictures that came from files and were not drawn in the last frames; each
  /// reads its file again when it is next drawn. Replacing the scene does this before the next scene is read, so that
  /// the menu's art does not stay through the next scene, while what the loading screen showed, such as the
  /// interface's sheet, stays.
  static void DropLargeCardCopies();
  /// Lets the scene's own pictures (those of `Resources::IsOfScene`) that are not on the card give their pixels back
  /// to their files, and begins decoding, in the background, the next one in its series after each that is on the
  /// card. The end of the first frame of every scene does this. Whenever one of them is read again, the next is
  /// decoded in the background, so that a series drawn in the order of its numbers is ready before it is needed.
  static void ReleaseScenePicturesAhead();
  /// Frees the card's copies of the pictures from files that are either the scene's own and have not been drawn for ten
  /// seconds (those that a series has left behind), or were last drawn before the scene began, two seconds into it,
  /// and are of half a million pixels or more (the menu's art, what the loading screen showed). Each frame does this;
  /// such a picture reads its file again if it is drawn again.
  static void DropScenePicturesBehind();

  /// Pictures whose paths begin with one of these, such as "icons/", are decoded when first drawn rather than at load:
  /// for the many that menus show a few at a time, which are small enough to decode in a frame. Others keep their
  /// pixels from load until drawn, so that no effect waits for its picture in the middle of a flight.
  static void SetReadWhenDrawn(std::vector<std::string> folders);

  /// Decodes a picture from outside, such as a player's photo, on a thread of its own, and gives it to `done` in the
  /// input step of the first frame after the decoding has ended, never in the frame that asked: nothing if the bytes
  /// are not a sound picture within `limits`. No frame waits for it, unless `SetFixedHandOver` asks for that. Those
  /// that are ready in the same step come in the order they were given.
  static void DecodeAside(std::string bytes, const ImageLimits& limits, std::function<void(std::optional<Image>)> done);
  /// The same for any way of decoding a picture: `decode` runs on a thread of its own.
  static void DecodeAside(std::function<std::optional<Image>()> decode, std::function<void(std::optional<Image>)> done);
  /// With `fixed`, each input step waits for the pictures from outside given in the frames before, so that each comes
  /// in the frame after it was given however busy the machine is. Off in the game, where a frame must not wait for a
  /// decoding; a run that must repeat, such as a play script's, turns it on.
  static void SetFixedHandOver(bool fixed);

  explicit Texture(Image image);
  ~Texture() override;

  int Width() const { return m_width; }
  int Height() const { return m_height; }

  /// Empty for a `RenderTexture`, which has `ReadBack`, and for a `CoverageTexture`, which has `Values`. A loaded
  /// picture leaves its pixels to the card once it is there, and reads them from its file again when they are asked
  /// for.
  const Image& Pixels() const;
  /// Whether they are in memory now, rather than on the card alone.
  bool HoldsPixels() const { return !m_image.pixels.empty(); }
  /// Replaces the picture, and its size with it.
  void SetPixels(Image image);
  /// Replaces the part whose bottom left corner is (x, y). Only the rows that changed are sent to the card.
  void Paste(const Image& part, int x, int y);

  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;
  bool mip_maps = false;

 protected:
  Texture(int width, int height);
  /// A new size, to be sent to the card whole.
  void Reshape(int width, int height);
  /// Rows from `first` to before `end` are to be sent to the card again.
  void MarkRowsChanged(int first, int end);

 private:
  friend class GpuTexture;

  /// The frames by which pictures age on the card. It stands still while a held world is shown from its copy: its
  /// pictures are still in view, and would otherwise leave the card and be read again as soon as the world moves on.
  static std::int64_t AgingFrame();
  /// After the first upload; `m_file` has them.
  void ReleasePixels();
  /// For a picture of the scene's own: the next in its series, if that is neither held nor on the card.
  void PrefetchNext() const;

  int m_width = 0;
  int m_height = 0;
  mutable Image m_image;
  std::string m_file;  ///< Where a loaded picture came from; empty for one made at run time.
  std::int64_t m_drawn_in_frame = -1;
  bool m_of_scene = false;  ///< One of the scene's own pictures.
  int m_first_changed_row = 0;
  int m_end_changed_row = 0;
  GpuHandle m_gpu;
};

/// A texture that cameras and blits draw into: `Resources::Make<RenderTexture>(name, width, height, depth_bits)`.
class RenderTexture : public Texture {
 public:
  /// Content cannot name one.
  static std::unique_ptr<RenderTexture> Load(const std::string&) { return nullptr; }

  /// Sides are at least 1. `depth_bits` is 0, 16 or 24.
  RenderTexture(int width, int height, int depth_bits = 0, PixelFormat format = PixelFormat::Rgba8, int samples = 1);

  /// One from a pool, with unknown contents; give it back with `Return`.
  static Ref<RenderTexture> Borrow(int width, int height, int depth_bits = 0, PixelFormat format = PixelFormat::Rgba8,
                                   int samples = 1);
  static void Return(RenderTexture* texture);

  int DepthBits() const { return m_depth_bits; }
  PixelFormat Format() const { return m_format; }
  int Samples() const { return m_samples; }
  /// What has been drawn; all black without a context.
  Image ReadBack();

 private:
  int m_depth_bits;
  PixelFormat m_format;
  int m_samples;
};

/// A picture of one channel, such as the coverage of letters: a byte a pixel both here and on the card, which shaders
/// read as white with that byte for its alpha, so that it draws as a picture of white pixels with that alpha would.
/// `Resources::Make<CoverageTexture>(name, width, height)`; it starts clear.
class CoverageTexture : public Texture {
 public:
  /// Content cannot name one.
  static std::unique_ptr<CoverageTexture> Load(const std::string&) { return nullptr; }

  CoverageTexture(int width, int height);

  /// Row by row from the bottom one.
  const std::vector<std::uint8_t>& Values() const { return m_values; }
  std::uint8_t At(int x, int y) const { return m_values[static_cast<std::size_t>(y) * Width() + x]; }
  /// All clear again, at this size.
  void Clear(int width, int height);
  /// Copies in `part`, rows of `width` values from the bottom one, with its bottom left corner at (x, y); what falls
  /// outside is dropped. Only the rows that changed are sent to the card.
  void Paste(std::span<const std::uint8_t> part, int width, int x, int y);

 private:
  std::vector<std::uint8_t> m_values;
};

}  // namespace vantora
