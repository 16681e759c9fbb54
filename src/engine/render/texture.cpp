#include "engine/render/texture.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "engine/base/class_state.h"
#include "engine/render/gpu.h"
#include "engine/render/held_scene.h"
#include "engine/world/clock.h"
#include "engine/world/frame.h"
#include "engine/world/object.h"

namespace vantora {
namespace {

struct Spare {
  Ref<RenderTexture> texture;
  std::int64_t returned_in_frame;
};

constexpr int kFramesToKeepSpares = 120;
std::vector<Spare> s_spares;

// Sizes go out of use when the window is resized.
const bool kHooked = Frame::Hook(Phase::kInput, [] {
  std::erase_if(s_spares, [](const Spare& spare) {
    if (Clock::FrameCount() - spare.returned_in_frame > kFramesToKeepSpares) DestroyNow(spare.texture);
    return !spare.texture;
  });
});

// Pictures read from files, which can let the card's copy go and read the file again.
std::vector<Texture*> s_from_files;

/// For a thread that decodes ahead of need: a fault is left for the caller, who reads the file again and names it.
std::optional<Image> DecodeInBackground(const std::string& file) {
  try {
    return Image::Decode(Resources::ReadFile(file));
  } catch (const ContentError&) {
    return std::nullopt;
  }
}

/// A picture from outside being decoded, to be handed over in an input step after the frame it was given in.
struct AsideDecoding {
  std::future<std::optional<Image>> image;
  std::function<void(std::optional<Image>)> done;
  std::int64_t given_in_frame;
};
std::vector<AsideDecoding> s_aside;
bool s_fixed_hand_over = false;

const bool kHandsOverAside = Frame::Hook(Phase::kInput, [] {
  std::vector<AsideDecoding> due;
  for (auto decoding = s_aside.begin(); decoding != s_aside.end();) {
    // In the game only finished ones are due, so `get` below never waits; a fixed hand-over waits there for each.
    const bool finished =
        s_fixed_hand_over || decoding->image.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    const bool is_due = decoding->given_in_frame < Clock::FrameCount() && finished;
    if (is_due) due.push_back(std::move(*decoding));
    decoding = is_due ? s_aside.erase(decoding) : decoding + 1;
  }
  // Taken out first: `done` may give another. In the order they were given.
  for (AsideDecoding& decoding : due) decoding.done(decoding.image.get());
});

// Pictures of the scene's own whose names differ only in the number at their end ("part_12.jpg") are a series, and
// the one after a picture is the next number. This gives that number, or -1.
int NumberInName(const std::string& file) {
  const std::string stem = std::filesystem::path(file).stem().string();
  const std::size_t digits = stem.find_last_not_of("0123456789") + 1;
  if (digits == stem.size()) return -1;
  return std::stoi(stem.substr(digits));
}

// A flight begins at the start of each series, and so draws its first few pictures in its first frame; the rest are
// decoded as they come into view (see `PrefetchNext`). Decoded at load, the whole series held some thirty megabytes
// more through the first frame than the frame draws.
constexpr int kSeriesDecodedAtLoad = 3;

bool IsDecodedAtLoad(const std::string& file) { return NumberInName(file) < kSeriesDecodedAtLoad; }

/// The pictures of one folder of the scene's own that are decoded at load (`IsDecodedAtLoad`), side by side on a few
/// threads from when the first of them is asked for. Decoded one by one, they took a good part of the loading.
class FolderDecoding {
 public:
  explicit FolderDecoding(const std::filesystem::path& folder) : m_folder(folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
      const std::filesystem::path extension = entry.path().extension();
      const bool is_picture = extension == ".png" || extension == ".jpg";
      if (is_picture && IsDecodedAtLoad(entry.path().string())) m_pictures.push_back({entry.path().string()});
    }
    std::ranges::sort(m_pictures, {}, &Picture::file);
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kMostThreads);
    for (int i = 0; i < std::min(threads, static_cast<int>(m_pictures.size())); ++i) {
      m_threads.emplace_back([this] { DecodeAll(); });
    }
  }

  const std::filesystem::path& Folder() const { return m_folder; }

  /// Waits for the picture of that file. Nothing if this folder does not hold it, or if it could not be read or
  /// decoded: the caller then reads it itself, and names the fault.
  std::optional<Image> Take(const std::string& file) {
    const auto picture = std::ranges::find(m_pictures, file, &Picture::file);
    if (picture == m_pictures.end()) return std::nullopt;
    std::unique_lock lock(m_mutex);
    m_decoded.wait(lock, [&] { return picture->done; });
    return std::exchange(picture->image, std::nullopt);
  }

 private:
  static constexpr int kMostThreads = 4;

  struct Picture {
    std::string file;
    std::optional<Image> image;
    bool done = false;
  };

  void DecodeAll() {
    for (std::size_t i = m_next++; i < m_pictures.size(); i = m_next++) {
      std::optional<Image> image = DecodeInBackground(m_pictures[i].file);
      const std::lock_guard lock(m_mutex);
      m_pictures[i].image = std::move(image);
      m_pictures[i].done = true;
      m_decoded.notify_all();
    }
    Image::EndDecodingThread();
  }

  std::filesystem::path m_folder;
  std::vector<Picture> m_pictures;  ///< Fixed before the threads start.
  std::atomic<std::size_t> m_next = 0;
  std::mutex m_mutex;
  std::condition_variable m_decoded;
  std::vector<std::jthread> m_threads;  ///< Last, so that they end before the rest goes.
};

/// A picture of the scene's own, decoded in the background before it comes into view.
struct Prefetch {
  std::string file;
  std::future<std::optional<Image>> image;
};
std::vector<Prefetch> s_prefetches;

// The scene's first frame drops what it did not ask for.
std::unique_ptr<FolderDecoding> s_decoding;

// Smaller pictures cost little to keep, and reading one again in the middle of a scene would cost a frame.
constexpr int kPixelsWorthDropping = 1024 * 1024;
// An earlier scene's picture this large takes a megabyte and a half on the card with its mip maps. Those of effects,
// which are smaller, stay: decoding one again in the middle of a flight took up to 19 ms.
constexpr int kPixelsWorthDroppingLater = 512 * 1024;
// A picture drawn this recently is still in use, on the loading screen at least.
constexpr int kFramesStillInUse = 2;

// Pictures last drawn before it are another scene's, such as the menu's and the loading screen's.
std::int64_t s_scene_began_in_frame = 0;
// Those in which a held world was shown from its copy, which pictures do not age in.
std::int64_t s_frames_held = 0;
std::int64_t AgingNow() { return Clock::FrameCount() - s_frames_held; }

// Before the next scene is read, whose own pictures are decoded as it is read.
const bool kDropsBetweenScenes = Frame::Hook(Phase::kSceneEnded, Texture::DropLargeCardCopies);

const bool kDropsOnNewScene = Frame::Hook(Phase::kAnimation, [] {
  if (!Frame::LoadedScene()) return;
  s_scene_began_in_frame = AgingNow();
  s_decoding.reset();
  s_prefetches.clear();
});

// A scene's own pictures may be a series that comes into view one after another. Once the first frame of a scene is
// drawn, those that it did not draw give their pixels back to their files (held decoded, a long series took some
// thirty megabytes), and the next one in the series is decoded in the background before it comes into view. What has
// not been drawn for a while lets the card's copy go: by the end of a long scene the card would otherwise hold the
// whole series with mip maps, some fifty megabytes.
constexpr int kFramesLeftBehind = 600;
// Another scene's large pictures are not drawn again in this one, unless it shows them in its first moments (a menu
// that keeps its art), so they go sooner: held into a flight, the loading screen's was part of its highest memory.
constexpr int kFramesIntoTheSceneForEarlierOnes = 120;

const bool kReleasesGround = Frame::Hook(Phase::kCommit, [] {
  if (HeldScene::WasShown()) ++s_frames_held;
  if (Frame::LoadedScene()) Texture::ReleaseScenePicturesAhead();
  Texture::DropScenePicturesBehind();
});

std::vector<std::string>& ReadWhenDrawn() {
  static std::vector<std::string> folders;
  return folders;
}

bool IsReadWhenDrawn(std::string_view path) {
  return std::ranges::any_of(ReadWhenDrawn(), [&](const std::string& folder) { return path.starts_with(folder); });
}

bool IsPowerOfTwo(int side) { return std::has_single_bit(static_cast<unsigned>(side)); }

}  // namespace

// The folders are set as the program starts, which a case may change. What a case left to decode goes with it, and
// is handed to no other: the spares and the pictures' copies go with the assets.
VANTORA_CLASS_STATE(Texture,
                    ClassState::Reset(Lasting::kProcess,
                                      [] {
                                        s_aside.clear();
                                        s_prefetches.clear();
                                        s_decoding.reset();
                                        s_spares.clear();
                                        s_scene_began_in_frame = s_frames_held = 0;
                                        s_fixed_hand_over = false;
                                      }),
                    ClassState::StartingValues(ReadWhenDrawn()));

std::unique_ptr<Texture> Texture::Load(const std::string& path) {
  const std::string file = Resources::Locate(kFolder, path, {".png", ".jpg"});
  if (file.empty()) return nullptr;
  const bool of_scene = Resources::IsOfScene(path);
  if (of_scene) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!s_decoding || s_decoding->Folder() != folder) s_decoding = std::make_unique<FolderDecoding>(folder);
  }
  const bool later = (of_scene && !IsDecodedAtLoad(file)) || IsReadWhenDrawn(path);
  auto texture = later ? UndecodedFromFile(file) : FromFile(file);
  texture->m_of_scene = of_scene;
  if (IsPowerOfTwo(texture->m_width) && IsPowerOfTwo(texture->m_height)) texture->wrap = TextureWrap::Repeat;
  return texture;
}

std::unique_ptr<Texture> Texture::FromFile(const std::string& file) {
  std::optional<Image> image = s_decoding ? s_decoding->Take(file) : std::nullopt;
  if (!image) image = Image::Decode(Resources::ReadFile(file));
  if (!image) throw ContentError(file + ": not a sound PNG or JPEG picture");
  auto texture = std::make_unique<Texture>(std::move(*image));
  texture->mip_maps = true;
  texture->m_file = file;
  s_from_files.push_back(texture.get());
  return texture;
}

std::unique_ptr<Texture> Texture::UndecodedFromFile(const std::string& file) {
  std::optional<Image> shape = Image::ReadShape(Resources::ReadFile(file));
  if (!shape) throw ContentError(file + ": not a sound PNG or JPEG picture");
  auto texture = std::make_unique<Texture>(std::move(*shape));
  texture->mip_maps = true;
  texture->m_file = file;
  s_from_files.push_back(texture.get());
  return texture;
}

void Texture::DropLargeCardCopies() {
  for (Texture* texture : s_from_files) {
    if (texture->m_file.empty() || texture->m_width * texture->m_height < kPixelsWorthDropping) continue;
    if (AgingFrame() - texture->m_drawn_in_frame > kFramesStillInUse) texture->m_gpu.reset();
  }
}

void Texture::ReleaseScenePicturesAhead() {
  for (Texture* texture : s_from_files) {
    if (texture->m_of_scene && !texture->m_gpu) texture->ReleasePixels();
  }
  for (const Texture* texture : s_from_files) {
    if (texture->m_gpu) texture->PrefetchNext();
  }
}

void Texture::DropScenePicturesBehind() {
  for (Texture* texture : s_from_files) {
    if (!texture->m_gpu || texture->m_file.empty()) continue;
    const bool of_earlier_scene = texture->m_drawn_in_frame < s_scene_began_in_frame &&
                                  texture->m_width * texture->m_height >= kPixelsWorthDroppingLater;
    if (!texture->m_of_scene && !of_earlier_scene) continue;
    const std::int64_t since =
        of_earlier_scene ? AgingFrame() - s_scene_began_in_frame : AgingFrame() - texture->m_drawn_in_frame;
    if (since > (of_earlier_scene ? kFramesIntoTheSceneForEarlierOnes : kFramesLeftBehind)) texture->m_gpu.reset();
  }
}

void Texture::PrefetchNext() const {
  const int number = m_of_scene ? NumberInName(m_file) : -1;
  if (number < 0) return;
  const std::filesystem::path folder = std::filesystem::path(m_file).parent_path();
  for (const Texture* next : s_from_files) {
    if (!next->m_of_scene || next->HoldsPixels() || next->m_gpu || next->m_file.empty()) continue;
    if (std::filesystem::path(next->m_file).parent_path() != folder || NumberInName(next->m_file) != number + 1)
      continue;
    if (std::ranges::find(s_prefetches, next->m_file, &Prefetch::file) != s_prefetches.end()) return;
    s_prefetches.push_back({next->m_file, std::async(std::launch::async, [file = next->m_file] {
                              std::optional<Image> image = DecodeInBackground(file);
                              Image::EndDecodingThread();
                              return image;
                            })});
    return;
  }
}

std::int64_t Texture::AgingFrame() { return AgingNow(); }

void Texture::SetReadWhenDrawn(std::vector<std::string> folders) { ReadWhenDrawn() = std::move(folders); }

void Texture::DecodeAside(std::string bytes, const ImageLimits& limits,
                          std::function<void(std::optional<Image>)> done) {
  DecodeAside([bytes = std::move(bytes), limits] { return Image::Decode(bytes, limits); }, std::move(done));
}

void Texture::DecodeAside(std::function<std::optional<Image>()> decode,
                          std::function<void(std::optional<Image>)> done) {
  s_aside.push_back({std::async(std::launch::async,
                                [decode = std::move(decode)] {
                                  std::optional<Image> image = decode();
                                  Image::EndDecodingThread();
                                  return image;
                                }),
                     std::move(done), Clock::FrameCount()});
}

void Texture::SetFixedHandOver(bool fixed) { s_fixed_hand_over = fixed; }

Texture::Texture(Image image) { SetPixels(std::move(image)); }

Texture::~Texture() { std::erase(s_from_files, this); }

Texture::Texture(int width, int height) : m_width(std::max(1, width)), m_height(std::max(1, height)) {}

const Image& Texture::Pixels() const {
  if (!HoldsPixels() && !m_file.empty()) {
    std::optional<Image> image;
    if (const auto prefetch = std::ranges::find(s_prefetches, m_file, &Prefetch::file);
        prefetch != s_prefetches.end()) {
      image = prefetch->image.get();
      s_prefetches.erase(prefetch);
    }
    if (!image) image = Image::Decode(Resources::ReadFile(m_file));
    if (!image) throw ContentError(m_file + ": not a sound PNG or JPEG picture");
    m_image = std::move(*image);
    PrefetchNext();
  }
  return m_image;
}

void Texture::ReleasePixels() {
  // The card keeps a copy of every picture that is drawn, and a scene's own series alone takes tens of megabytes.
  if (!m_file.empty()) m_image = {};
}

void Texture::SetPixels(Image image) {
  m_file.clear();
  m_image = std::move(image);
  m_width = m_image.width;
  m_height = m_image.height;
  m_gpu.reset();
}

void Texture::Paste(const Image& part, int x, int y) {
  Pixels();
  m_file.clear();  // The file no longer holds what the card is given.
  m_image.Paste(part, x, y);
  MarkRowsChanged(y, y + part.height);
}

void Texture::Reshape(int width, int height) {
  m_width = std::max(1, width);
  m_height = std::max(1, height);
  m_end_changed_row = 0;
  m_gpu.reset();
}

void Texture::MarkRowsChanged(int first, int end) {
  first = Clamp(first, 0, m_height);
  end = Clamp(end, 0, m_height);
  if (end <= first) return;
  m_first_changed_row = m_end_changed_row > 0 ? std::min(m_first_changed_row, first) : first;
  m_end_changed_row = std::max(m_end_changed_row, end);
}

RenderTexture::RenderTexture(int width, int height, int depth_bits, PixelFormat format, int samples)
    : Texture(width, height), m_depth_bits(depth_bits), m_format(format), m_samples(std::max(1, samples)) {}

Ref<RenderTexture> RenderTexture::Borrow(int width, int height, int depth_bits, PixelFormat format, int samples) {
  const auto spare = std::ranges::find_if(s_spares, [&](const Spare& candidate) {
    const RenderTexture* texture = candidate.texture;
    return texture && texture->Width() == std::max(1, width) && texture->Height() == std::max(1, height) &&
           texture->m_depth_bits == depth_bits && texture->m_format == format && texture->m_samples == samples;
  });
  if (spare == s_spares.end())
    return Resources::Make<RenderTexture>("Borrowed", width, height, depth_bits, format, samples);
  const Ref<RenderTexture> texture = spare->texture;
  s_spares.erase(spare);
  return texture;
}

void RenderTexture::Return(RenderTexture* texture) {
  if (texture) s_spares.push_back({texture, Clock::FrameCount()});
}

CoverageTexture::CoverageTexture(int width, int height) : Texture(width, height) { Clear(width, height); }

void CoverageTexture::Clear(int width, int height) {
  Reshape(width, height);
  m_values.assign(static_cast<std::size_t>(Width()) * Height(), 0);
}

void CoverageTexture::Paste(std::span<const std::uint8_t> part, int width, int x, int y) {
  if (width <= 0) return;
  const int height = static_cast<int>(part.size()) / width;
  const int first_column = std::max(0, -x);
  const int end_column = std::min(width, Width() - x);
  if (end_column <= first_column) return;
  for (int row = std::max(0, -y); row < std::min(height, Height() - y); ++row) {
    const auto source = part.begin() + static_cast<std::ptrdiff_t>(row) * width;
    std::copy(source + first_column, source + end_column,
              m_values.begin() + static_cast<std::ptrdiff_t>(y + row) * Width() + x + first_column);
  }
  MarkRowsChanged(y, y + height);
}

Image RenderTexture::ReadBack() { return Gpu::Exists() ? Gpu::Read(*this) : Image(Width(), Height(), kBlack); }

}  // namespace vantora
