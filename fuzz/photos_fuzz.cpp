// Players' photos, as the object store or the device's cache hands them over: decoding, scaling down to an avatar or
// to any size, and the encoding that caches them again.
#include "engine/render/texture.h"
#include "engine/world/asset.h"
#include "engine/world/object.h"
#include "fuzz_world.h"
#include "game/online/photo_loader.h"
#include "game/online/social_wrapper.h"
#include "game/online/texture_scale.h"

using namespace vantora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartFuzzWorld();
  // The first two bytes pick a size to scale to.
  if (size < 2) return 0;
  const int new_width = data[0] % 80 + 1;
  const int new_height = data[1] % 80 + 1;
  const std::optional<Image> image = Image::Decode(TextOf(data + 2, size - 2), PhotoLoader::kPhotoLimits);
  if (!image) return 0;
  image->Resized(new_width, new_height);
  image->Sample({0.5f, 0.5f});
  const Ref<Texture> photo = Resources::Make<Texture>("photo", *image);
  TextureScale::Bilinear(*photo, new_width, new_height);
  TextureScale::Bilinear(*photo, SocialWrapper::photoSize, SocialWrapper::photoSize);
  if (!Image::Decode(photo->Pixels().EncodeJpeg(75))) std::abort();
  // A texture's memory goes at the end of a frame.
  DestroyNow(photo.Get());
  RunFuzzFrame();
  return 0;
}
