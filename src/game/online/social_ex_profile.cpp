/*
 * Keeps the profile in step across memory, the device's storage and the server. SynchronizePlayer
 * runs the whole path: store, download and merge, upload, store again, then raise
 * PlayerInfoReloaded. Flags on the profile carry the state between the steps: MarkChanged clears
 * Saved and Uploaded, Downloaded ends the reading, and UploadPhoto protects a photo that is still
 * to be sent. The routines hold on to the profile they began with, since GlobalEx::player can be
 * replaced while they wait.
 */
#include "engine/math/scalar.h"
#include "engine/render/texture.h"
#include "game/online/connection_checker.h"
#include "game/online/global_ex.h"
#include "game/online/parse_db_adapter.h"
#include "game/online/pending.h"
#include "game/online/photo_loader.h"
#include "game/online/qyr_analytics.h"
#include "game/online/qyr_logger.h"
#include "game/online/social_ex.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/score_prefs.h"
#include "game/progress/social_player_info.h"

// The profile's way between memory, the device and the server. Answers are applied by the routine that waits for them,
// so one that comes after the menu was left changes nothing.

namespace vantora {
namespace {

using Player = SocialEx::Player;

void CachePhoto(const SocialPlayerInfo& player) {
  // The default photo may only be standing in for one that could not be downloaded.
  if (player.Photo == PhotoLoader::GetDefaultPhoto()) return;
  PhotoLoader::SavePhoto(player.PhotoID, player.PhotoVersion, player.Photo);
}

void StoreLocally(SocialPlayerInfo& player) {
  QyrAnalytics::player_id = player.ID;
  if (player.Saved) return;
  SocialEx::SavePlayerInfoOnDevice(player, "");
  CachePhoto(player);
}

Routine SendPhotoCR(Player player) {
  const Ref<Texture> photo = player->Photo ? player->Photo : PhotoLoader::GetDefaultPhoto();
  if (!photo) {
    // With no photo at all there is nothing to send. The flag must fall, or SendRowCR would never
    // set Uploaded.
    player->UploadPhoto = false;
    co_return;
  }
  const Pending<bool> sent;
  ParseDBAdapter::SavePlayerPhoto(player, photo, sent);
  while (!sent.Ready()) co_await NextFrame();
  // On failure UploadPhoto stays set, and SendRowCR then leaves Uploaded false, so a later
  // synchronisation tries again. The version rises only after a successful send.
  if (!*sent) co_return;
  player->PhotoVersion = ToInt(player->PhotoVersion + 1.);
  player->UploadPhoto = player->Saved = false;
}

Routine SendRowCR(Player player) {
  const std::string sent_as = player->ObjectId;
  const Pending<std::string> row_id;
  ParseDBAdapter::SavePlayerInfo(*player, row_id);
  while (!row_id.Ready()) co_await NextFrame();
  // The profile may have been given another account's row meanwhile.
  if (row_id->empty() || player->ObjectId != sent_as) co_return;
  player->ObjectId = *row_id;
  player->Uploaded = !player->UploadPhoto;
  player->Saved = false;
}

}  // namespace

Player SocialEx::LoadPlayerInfoFromDevice(const std::string& prefix) {
  try {
    return SocialPlayerInfo::LoadFromDevice(prefix);
  } catch (const std::exception& error) {
    QyrLogger::LogException(error);
    return nullptr;
  }
}

bool SocialEx::SavePlayerInfoOnDevice(SocialPlayerInfo& player, const std::string& prefix) {
  try {
    player.SaveOnDevice(prefix, true);
    return true;
  } catch (const std::exception& error) {
    QyrLogger::LogException(error);
    return false;
  }
}

void SocialEx::MarkChanged(SocialPlayerInfo& player) {
  player.Saved = player.Uploaded = false;
  // A running upload may already have sent the old values and can still set Uploaded when its
  // answer comes. UploadAgain outlasts that and makes the routine clear the flag again.
  if (player.Uploading) player.UploadAgain = true;
}

void SocialEx::SetPlayerNickName(std::string name) {
  if (!GlobalEx::player) return;
  GlobalEx::player->Name = std::move(name);
  MarkChanged(*GlobalEx::player);
}

Routine SocialEx::LoadPhotoCR(Player player) { return PhotoLoader::LoadPlayersPhotos({std::move(player)}); }

Routine SocialEx::SynchronizePlayer() {
  const Player player = GlobalEx::player;
  StoreLocally(*player);
  // The photo row holds only the newest photo, so one downloaded before the profile's row is read might be cached
  // under an older version. The download that follows fetches it once that is known, unless it is to be sent.
  const bool row_follows = !player->Downloaded && ConnectionChecker::Connected();
  if (row_follows && !player->UploadPhoto) {
    if (!player->Photo) player->Photo = PhotoLoader::LoadPhoto(player->PhotoID, player->PhotoVersion);
  } else {
    co_await LoadPhotoCR(player);
  }
  if (row_follows) co_await DownloadPlayerCR(player);
  // Uploading is tested here because UploadPlayerCR sets it without looking; of two uploads at
  // once, the first to end would clear the flag for both.
  if (!player->Uploaded && !player->Uploading && ConnectionChecker::Connected()) co_await UploadPlayerCR(player);
  // Choosing the server's account replaces the profile and starts a synchronisation of its own.
  if (player != GlobalEx::player) co_return;
  StoreLocally(*player);
  playerInfoLoaded = true;
  OnPlayerInfoReloaded();
}

Routine SocialEx::DownloadPlayerCR(Player player) {
  const Pending<Player> own_row;
  ParseDBAdapter::GetPlayerInfo(player->ID, own_row);
  while (!own_row.Ready()) co_await NextFrame();
  MergeLocalAndDBPlayer(player, *own_row);

  const bool found = *own_row || player->HasSocialID();
  if (!*own_row && player->HasSocialID()) {
    const Pending<Player> account_row;
    ParseDBAdapter::GetPlayerInfoBySocialID(SocialTypes::PlatformMainSocial, player->PMS_id(), account_row);
    while (!account_row.Ready()) co_await NextFrame();
    if (const Player& server = *account_row) {
      // Under the new id the server has none of this device's progress.
      if (player->ID != server->ID) {
        CloudPrefsWrapper::SetUploaded(false);
        CloudPrefsWrapper::SetDownloaded(false);
      }
      // Takes over the account's ID and row before merging, so that the upload goes to that row
      // and no second one is made.
      player->ID = server->ID;
      player->ObjectId = server->ObjectId;
      player->Saved = false;
      MergeLocalAndDBPlayer(player, server);
    }
  }

  // Skipped only for a photo waiting to be sent, which a download would replace.
  if (player->DownloadPhoto || !player->UploadPhoto) co_await LoadPhotoCR(player);
  player->DownloadPhoto = false;
  if (found) player->Downloaded = true;
}

// Fills gaps from the server and clears Uploaded where the device knows more. The server's name
// wins unless it is empty, and the higher XP wins: 50 against 80 becomes 80, while 90 against 80
// stays and has to be uploaded. Two different ids that are both set stay as they are.
void SocialEx::MergeLocalAndDBPlayer(const Player& local, const Player& server) {
  if (!local || !server) return;
  const auto take = [&](auto SocialPlayerInfo::*field) {
    (*local).*field = (*server).*field;
    local->Saved = false;
  };
  for (const auto id : {&SocialPlayerInfo::FB_id, &SocialPlayerInfo::GC_2023_id, &SocialPlayerInfo::GP_2023_id}) {
    if (((*local).*id).empty() && !((*server).*id).empty()) take(id);
    if (!((*local).*id).empty() && ((*server).*id).empty()) local->Uploaded = false;
  }
  if (!server->Name.empty() && local->Name != server->Name) take(&SocialPlayerInfo::Name);
  if (local->Name != server->Name) local->Uploaded = false;
  if (server->XP > local->XP) take(&SocialPlayerInfo::XP);
  if (server->XP < local->XP) local->Uploaded = false;

  // A photo waiting to be sent outranks the server's. Otherwise the old image is dropped, so that
  // it cannot be cached under the server's id and version before the download.
  if (!local->UploadPhoto && (local->PhotoID != server->PhotoID || local->PhotoVersion != server->PhotoVersion)) {
    local->Photo = nullptr;
    local->PhotoID = server->PhotoID;
    local->PhotoVersion = server->PhotoVersion;
    local->Saved = false;
    local->DownloadPhoto = true;
  }
}

Routine SocialEx::UploadPlayerCR(Player player) {
  player->Uploading = true;
  // The photo goes first, since a successful send raises PhotoVersion and the row has to carry the
  // new number.
  if (player->UploadPhoto) {
    co_await SendPhotoCR(player);
    if (!player->UploadPhoto) CachePhoto(*player);
  }
  co_await SendRowCR(player);
  // Scores and progress belong to the current profile, so a profile replaced during the wait must
  // not stamp its ids on them.
  if (player == GlobalEx::player && !player->ObjectId.empty()) {
    ScorePrefs::SetPlayerObjectId(player->ObjectId);
    if (CloudPrefsWrapper::PlayerId() != player->ID) CloudPrefsWrapper::SetPlayerId(player->ID);
  }
  // Something changed while the upload ran and may have missed it, so everything, photo included,
  // is due again.
  if (std::exchange(player->UploadAgain, false)) {
    player->UploadPhoto = true;
    player->Uploaded = player->Saved = false;
  }
  player->Uploading = false;
}

Routine SocialEx::SavePlayerInfoToDB(Player player) {
  // Tests and claims the upload in one step, so a second call returns at once while one is
  // running.
  if (std::exchange(player->Uploading, true)) co_return;
  if (player->UploadPhoto) co_await SendPhotoCR(player);
  co_await SendRowCR(player);
  if (std::exchange(player->UploadAgain, false)) player->Uploaded = player->Saved = false;
  player->Uploading = false;
}

void SocialEx::OnPlayerInfoReloaded() {
  QyrLogger::LogInfo("OnPlayerInfoReloaded event fired");
  PlayerInfoReloaded.Raise();
}

}  // namespace vantora
