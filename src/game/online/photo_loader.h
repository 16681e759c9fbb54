#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/world/component.h"

namespace vantora {

struct IPlayerInfo;
class Texture;

/// Players' photos, from the device's cache or the object store, and the pictures and names of the ranks.
class PhotoLoader : public Component {
 public:
  static void Describe(Type<PhotoLoader>& type);

  /// Any client may write a photo row, so a photo is held to what a real one needs: some sixteen times its size.
  static constexpr ImageLimits kPhotoLimits{.bytes = 4 * 1024 * 1024, .pixels = 800 * 800};

  std::vector<Ref<Texture>> ranks_icons;  ///< From rank 1 up to 20.

  static inline Ref<PhotoLoader> s_instance;

  /// A new texture from the cache, or none.
  static Ref<Texture> LoadPhoto(const std::string& photo_id, int version);
  static void SavePhoto(const std::string& photo_id, int version, Ref<Texture> photo);
  /// Photos written to the cache so far: one that was not there is not there until this or its version changes.
  static int SavedPhotos() { return saved_photos; }
  static Ref<Texture> GetDefaultPhoto();
  /// Gives each player without a photo their own or else the default one, with a single request for all of them.
  static Routine LoadPlayersPhotos(std::vector<std::shared_ptr<IPlayerInfo>> players,
                                   std::function<void()> callback = {});

  static Ref<Texture> GetRankPhoto(int rank);
  static std::string GetRankName(int rank);

  /// False only when `offered` is an improvement: a photo in place of none, or a real one in place of the default.
  static bool Equals(Ref<Texture> current, Ref<Texture> offered);
  static void DestroyPhotoTexture(Ref<Texture> photo);
  /// Spares the default photo.
  static void DestroyPlayerPhoto(IPlayerInfo& player, bool leaveActiveChallUntouched = true);

  void OnCreate() override;
  void OnDestroy() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  static constexpr char photo_type[] = ".jpg";

  static std::string CacheFile(const std::string& photo_id, int version);

  static inline Ref<Texture> default_photo;
  static inline int saved_photos = 0;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.
};

}  // namespace vantora
