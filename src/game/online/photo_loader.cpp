/*
 * Finds a photo for each player: first in the cache folder on the device, then in the object
 * store, and failing both the shared default picture. LoadPlayersPhotos runs these stages in order
 * over several frames and writes what it downloaded back to the cache for the next time. The rank
 * pictures come from the component in the scene, so they need a live instance, whereas the photo
 * methods are static and work without one.
 */
#include "game/online/photo_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/base/class_state.h"
#include "engine/platform/device.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_language_table.h"
#include "engine/world/type.h"
#include "game/online/connection_checker.h"
#include "game/online/parse_db_adapter.h"
#include "game/online/pending.h"
#include "game/progress/social_player_info.h"

namespace vantora {
namespace {

constexpr std::size_t kRankCount = 20;

// Passes a failed decode on as a null texture, which callers treat like a photo that was not
// found.
Ref<Texture> MakePhoto(std::optional<Image> image) {
  return image ? Resources::Make<Texture>("photo", std::move(*image)) : nullptr;
}

/// The bytes of the last row with that id; nothing if there is none.
const Bytes* FindPhoto(const ParseDBAdapter::Rows& rows, const std::string& photo_id) {
  const auto row =
      std::find_if(rows.rbegin(), rows.rend(), [&](const DBObject& r) { return r.Text("photo_id") == photo_id; });
  // The empty id is ruled out here because a row without a photo_id could otherwise match a player
  // who has none.
  return photo_id.empty() || row == rows.rend() ? nullptr : row->Value("photo").As<Bytes>();
}

}  // namespace

VANTORA_COMPONENT(PhotoLoader);
VANTORA_CLASS_STATE(PhotoLoader, ClassState::StartingValues(PhotoLoader::s_instance, PhotoLoader::default_photo,
                                                            PhotoLoader::saved_photos));

void PhotoLoader::Describe(Type<PhotoLoader>& type) { type.Field("ranks_icons", &PhotoLoader::ranks_icons); }

void PhotoLoader::OnCreate() { s_instance = this; }

void PhotoLoader::OnDestroy() {
  // An older loader that is destroyed after a newer one was created must not clear the newer one's
  // registration.
  if (s_instance == this) s_instance = nullptr;
}

void PhotoLoader::CheckContent(std::vector<std::string>& problems) const {
  if (ranks_icons.size() != kRankCount) problems.push_back("ranks_icons needs one picture for each of the 20 ranks");
}

/// Empty when the photo cannot be cached. Ids come from other players' rows, so one must never spell a path.
std::string PhotoLoader::CacheFile(const std::string& photo_id, int version) {
  const auto is_safe = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  };
  if (Device::DataFolder().empty() || photo_id.empty() || !std::ranges::all_of(photo_id, is_safe)) return {};
  // Id "ab-1" in version 3 gives "photos/ab-1-v3.jpg" under the data folder. With the version in
  // the name, a changed photo misses the old file and is downloaded anew.
  return fmt::format("{}/photos/{}-v{}{}", Device::DataFolder(), photo_id, version, photo_type);
}

Ref<Texture> PhotoLoader::LoadPhoto(const std::string& photo_id, int version) {
  // An empty path fails to open, so an id that cannot be cached ends as a plain miss.
  std::ifstream file(CacheFile(photo_id, version), std::ios::binary);
  return file ? MakePhoto(Image::Decode(std::string(std::istreambuf_iterator(file), {}), kPhotoLimits)) : nullptr;
}

void PhotoLoader::SavePhoto(const std::string& photo_id, int version, Ref<Texture> photo) {
  const std::filesystem::path file = CacheFile(photo_id, version);
  const std::string bytes = photo && !file.empty() ? photo->Pixels().EncodeJpeg() : "";
  if (bytes.empty()) return;
  std::error_code ignored;  // A photo that is not cached is only downloaded again.
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream(file, std::ios::binary) << bytes;
  ++saved_photos;
}

Ref<Texture> PhotoLoader::GetDefaultPhoto() {
  if (!default_photo) default_photo = Resources::Load<Texture>("Player_avatar_default");
  return default_photo;
}

Routine PhotoLoader::LoadPlayersPhotos(std::vector<std::shared_ptr<IPlayerInfo>> players,
                                       std::function<void()> callback) {
  std::vector<std::string> wanted;
  for (const auto& player : players) {
    if (player->Photo || player->PhotoID.empty()) continue;
    player->Photo = LoadPhoto(player->PhotoID, player->PhotoVersion);
    // Players who share a photo ask for it once. With nothing left to ask for, no request is sent.
    if (!player->Photo && std::ranges::count(wanted, player->PhotoID) == 0) wanted.push_back(player->PhotoID);
  }

  const Pending<ParseDBAdapter::Rows> rows;
  if (!wanted.empty() && ConnectionChecker::Connected()) {
    ParseDBAdapter::GetAllDBObjects(Query(kPlayerPhotoClass).WhereAmong("photo_id", wanted), rows);
    while (!rows.Ready()) co_await NextFrame();
  }

  // Downloaded photos are decoded on threads of their own: any client can write a photo row, and a damaged one must
  // not hold up the frames.
  std::vector<Pending<std::optional<Image>>> decoded(players.size());
  // Every slot must get an answer, even an empty one, because the wait below ends only when all
  // are ready. The slots are constructed one by one, so each has its own answer; copies of a
  // single Pending would share one.
  for (std::size_t i = 0; i < players.size(); ++i) {
    // `rows` is not ready here only when no request was made, and reading it then would throw.
    const Bytes* bytes = players[i]->Photo || !rows.Ready() ? nullptr : FindPhoto(*rows, players[i]->PhotoID);
    if (!bytes) decoded[i](std::nullopt);
    if (bytes) Texture::DecodeAside(std::string(bytes->begin(), bytes->end()), kPhotoLimits, decoded[i]);
  }
  while (!std::ranges::all_of(decoded, [&](const auto& image) { return image.Ready(); })) co_await NextFrame();
  for (std::size_t i = 0; i < players.size(); ++i) {
    IPlayerInfo& player = *players[i];
    // Checked again because frames have passed, and a photo that was set meanwhile must not be
    // replaced.
    if (player.Photo) continue;
    const Ref<Texture> downloaded = MakePhoto(std::move(*decoded[i]));
    // Does nothing for a null texture, so the default photo is never written to the cache under a
    // player's id.
    SavePhoto(player.PhotoID, player.PhotoVersion, downloaded);
    player.Photo = downloaded ? downloaded : GetDefaultPhoto();
  }
  if (callback) callback();
}

Ref<Texture> PhotoLoader::GetRankPhoto(int rank) {
  // Ranks count from 1 and the list from 0: rank 1 reads entry 0, and with 20 pictures rank 21
  // gives null.
  if (!s_instance || rank < 1 || rank > std::ssize(s_instance->ranks_icons)) return nullptr;
  return s_instance->ranks_icons[rank - 1];
}

// The number is padded to two digits, so rank 3 looks up SID_Rank_03.
std::string PhotoLoader::GetRankName(int rank) { return UILanguageTable::Get(fmt::format("SID_Rank_{:02}", rank)); }

bool PhotoLoader::Equals(Ref<Texture> current, Ref<Texture> offered) {
  // Not a comparison of pictures: two different real photos count as equal, so a real photo
  // already in place is kept.
  return !offered || (current && (current != GetDefaultPhoto() || offered == GetDefaultPhoto()));
}

// Does not spare the default photo, which players share; DestroyPlayerPhoto makes that check.
void PhotoLoader::DestroyPhotoTexture(Ref<Texture> photo) { DestroyNow(photo); }

void PhotoLoader::DestroyPlayerPhoto(IPlayerInfo& player, bool leaveActiveChallUntouched) {
  if (player.Photo && !player.PhotoID.empty() && player.Photo != GetDefaultPhoto()) {
    // The player's reference is cleared as the texture goes, so LoadPlayersPhotos will later load
    // the photo again.
    DestroyPhotoTexture(std::exchange(player.Photo, nullptr));
  }
}

}  // namespace vantora
