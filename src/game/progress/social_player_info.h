#pragma once

#include <memory>
#include <string_view>

#include "engine/base/ref.h"
#include "game/progress/sync_item.h"

namespace vantora {

class DBObject;
class Texture;

/// What the photo loader needs of a player.
struct IPlayerInfo {
  std::string PhotoID;  ///< The photo's row on the server.
  int PhotoVersion = 0;
  Ref<Texture> Photo;
};

/// A player's profile: this device's own, or one read from the server. Answers of the server write to it frames later,
/// so hold it by `std::shared_ptr`.
struct SocialPlayerInfo : SyncItem, IPlayerInfo {
  SocialPlayerInfo() = default;
  /// Without the marks of synchronisation and the photo requests.
  SocialPlayerInfo(const SocialPlayerInfo& other);
  SocialPlayerInfo& operator=(const SocialPlayerInfo&) = delete;
  /// A column that is missing or does not parse leaves its field empty.
  explicit SocialPlayerInfo(const DBObject& row);

  static std::shared_ptr<SocialPlayerInfo> LoadFromDevice(std::string_view preFix);
  void SaveOnDevice(std::string_view preFix, bool saveAfterWrite);
  /// Its row for the server, without "objectId".
  DBObject ToDBObject() const;

  /// The account of the platform's games service.
  const std::string& PMS_id() const { return GP_2023_id; }
  void SetPMS_id(std::string id) { GP_2023_id = std::move(id); }
  bool HasSocialID() const { return !GP_2023_id.empty(); }
  /// 1 to 20.
  int Rank() const;

  std::string ID;
  std::string Name;
  int Score = 0;  ///< For leaderboards; not stored.
  std::string FB_id;
  std::string GC_2023_id;
  std::string GP_2023_id;
  std::string CountryCode;
  bool UploadPhoto = false;
  bool DownloadPhoto = false;
  float XP = 0;  ///< The rank, and the way to the next as its fraction.
};

}  // namespace vantora
