/*
 * Compares the profile on the device with the account signed in to the games service and brings
 * the two together. Where the ids differ, SettleAccountCR reads the account from the server and
 * either changes the profile silently or opens the chooser through ShowConflict. The answer
 * arrives in one of the OnSelect handlers or in MergeAccountsCR, which work from the conflict
 * flags and data kept in playerSelector, so EndConflict, which clears the flags, has to come last.
 * GlobalEx::player must hold the right profile before scores and progress are tied to it.
 */
#include <fmt/format.h>

#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "game/menus/select_player_gui.h"
#include "game/online/connection_checker.h"
#include "game/online/global_ex.h"
#include "game/online/guid_maker.h"
#include "game/online/parse_db_adapter.h"
#include "game/online/pending.h"
#include "game/online/photo_loader.h"
#include "game/online/qyr_analytics.h"
#include "game/online/qyr_logger.h"
#include "game/online/social_ex.h"
#include "game/online/social_wrapper.h"
#include "game/progress/cloud_list.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/score_prefs.h"
#include "game/progress/social_player_info.h"
#include "services/games_service.h"
#include "services/services.h"

// What happens when the device's profile and the signed-in account's turn out to be two different players.

namespace vantora {
namespace {

using Player = SocialEx::Player;

// The two services, as analytics name them.
constexpr char kGames[] = "Gamecenter";
constexpr char kSocialNetwork[] = "Facebook";

/// An id that many users share, so it must not be attached to a profile unasked.
constexpr char kPlaceholderAccount[] = "1000";

bool IsGuest(const SocialPlayerInfo& player) { return ToLower(player.Name) == ToLower(SocialEx::GuestName); }

// One sign is enough: a name other than the guest's, a cloud version above 1, or a single score. A
// guest at version 1 without scores gives false, and SettleAccountCR may then replace such a
// profile without asking.
bool DeviceHoldsProgress() {
  return !IsGuest(*GlobalEx::player) || CloudPrefsWrapper::Version() > 1 || !ScorePrefs::Current->Items.empty();
}

bool IsSamePerson(const SocialPlayerInfo& a, const SocialPlayerInfo& b) {
  return (a.HasSocialID() && a.PMS_id() == b.PMS_id()) || (!a.FB_id.empty() && a.FB_id == b.FB_id) || a.ID == b.ID;
}

// Compares with the profile in use at the time of the call, so OnSelectServerAccount has to
// replace GlobalEx::player first. An account with no loaded Player does not count as another
// player.
bool HoldsOtherPlayer(const SocialWrapper* account, std::string SocialPlayerInfo::*id) {
  return account && account->Player && (*account->Player).*id != (*GlobalEx::player).*id;
}

void LogOut(SocialWrapper* account, std::string_view network) {
  QyrAnalytics::SocialNetworkLogIn(network, "LogOut");
  if (account) account->LogOut();
}

Player ProfileForAccount(const SocialPlayerInfo& account) {
  const auto player = std::make_shared<SocialPlayerInfo>(account);
  player->UploadPhoto = account.UploadPhoto;
  player->DownloadPhoto = account.DownloadPhoto;
  player->Downloaded = true;
  // An account the server has no profile for arrives as the player LoadPlayerInfo built, which was
  // given no ID. It becomes a new player here, with a photo still to be uploaded.
  if (player->ID.empty()) {
    player->ID = GuidMaker::GetUniqueID();
    player->CountryCode = GlobalEx::player ? GlobalEx::player->CountryCode : "";
    player->UploadPhoto = true;
  }
  return player;
}

/// Without a list the device starts from nothing, and the next pass asks the server.
void ReplaceProgress(const std::shared_ptr<CloudList>& progress) {
  const std::shared_ptr<CloudList> list = progress ? progress : CloudList::Temporary();
  // The list gets the ID of the current profile, so callers must have switched the profile to the
  // new player by now.
  list->SetPlayerId(GlobalEx::player->ID);
  CloudPrefsWrapper::ReplaceData(list);
  if (!progress) CloudPrefsWrapper::SetDownloaded(false);
}

/// Returns the ids of the server's rows that the device has a row of its own for.
std::vector<std::string> MergeScores(const ScoreList& server) {
  ScoreList& device = *ScorePrefs::Current;
  std::vector<std::string> duplicates;
  // Saving is switched off for the loop; SaveItemsOnDevice writes once at the end, after the
  // earlier setting is put back.
  const bool auto_save = std::exchange(device.AutoSaveOnDevice, false);
  for (const auto& [name, score] : server.Items) {
    // Asked before SetInt, which adds a missing name. With A and B on the server and only B on the
    // device, A takes over the server's row id, while the id of B's server row is returned for
    // MergeAccountsCR to delete.
    const bool known = device.HasKey(name);
    device.SetInt(name, score->score_type, score->value);
    if (!known) {
      device.Items.at(name)->ObjectId = score->ObjectId;
    } else if (!score->ObjectId.empty()) {
      duplicates.push_back(score->ObjectId);
    }
  }
  device.AutoSaveOnDevice = auto_save;
  device.PlayerObjectId = GlobalEx::player->ObjectId;
  device.SaveItemsOnDevice();
  ScorePrefs::OnScoreDataReloaded();
  return duplicates;
}

}  // namespace

Routine SocialEx::CheckSocialConflicts() {
  co_await NextFrame();
  if (!ConnectionChecker::Connected()) co_return;
  co_await CheckGamecenterConflict();
  co_await NextFrame();
}

Routine SocialEx::CheckGamecenterConflict() {
  const std::shared_ptr<SocialWrapper> games = GlobalEx::socialWrapper;
  if (!games || !GlobalEx::player) co_return;
  if (!games->IsLoggedIn() && games->Player) {
    LogOut(games.get(), kGames);
    ResetFriends();
  }
  // Both questions are needed. GooglePlayWrapper::IsLoggedOut is true while the service still has
  // its user but the player has logged out in the game, and it returns false once nobody is signed
  // in.
  if (games->IsLoggedOut() || !games->IsLoggedIn()) co_return;

  if (games->Player && games->Player->PMS_id() != Services::Games().CurrentUser()->id) {
    // The service now has another user. With Player emptied by LogOut, the block below loads the
    // new user's profile. LogOut also sets the logged-out flag, which would end the next check
    // early if it stayed up.
    games->LogOut();
    games->SetLoggedOut(false);
    const Pending<> signed_in;
    games->LogIn(signed_in);
    while (!signed_in.Ready()) co_await NextFrame();
    ResetFriends();
  }

  // Noted now because Player is set by the time this is used again. It limits copying the name and
  // photo to the pass that loaded them.
  const bool just_loaded = !games->Player;
  if (just_loaded) {
    const Pending<> image;
    // LoadPlayerInfo uses the image only if the service already has it, so the image is awaited
    // first.
    Services::Games().LoadImage(image);
    while (!image.Ready()) co_await NextFrame();
    const Pending<Player> loaded;
    games->LoadPlayerInfo(loaded);
    while (!loaded.Ready()) co_await NextFrame();
    ResetFriends();
  }

  const Player platform = games->Player;
  if (!platform) co_return;
  if (platform->PMS_id() != GlobalEx::player->PMS_id()) {
    if (Clock::RealTime() >= m_next_account_lookup) co_await SettleAccountCR(platform);
  } else if (just_loaded) {
    QyrLogger::LogInfo("............................. justLoggedIn");
    SetSocialNameAndPhoto(*GlobalEx::player, *platform, SocialTypes::PlatformMainSocial);
  }
}

void SocialEx::PostponeAccountLookup() { m_next_account_lookup = Clock::RealTime() + kRetryDelay; }

/// A read that fails settles nothing: taken for an empty account, it would have a merge delete that account's progress.
Routine SocialEx::SettleAccountCR(Player platform) {
  const Player local = GlobalEx::player;
  const Pending<std::pair<Player, std::shared_ptr<ScoreList>>> account;
  ParseDBAdapter::GetScoreListWithPlayerInfo(platform->PMS_id(), SocialTypes::PlatformMainSocial, account);
  while (!account.Ready()) co_await NextFrame();
  const Player server = account->first;
  // A null score list means the read failed. A null profile next to a valid list means the account
  // has no profile yet.
  if (!account->second) co_return PostponeAccountLookup();
  if (server) {
    // SetSocialNameAndPhoto compares the two photos, so the server's must be in memory before it
    // runs.
    co_await LoadPhotoCR(server);
    SetSocialNameAndPhoto(*server, *platform, SocialTypes::PlatformMainSocial);
  }

  // There are three ways on. A server profile facing a device with progress goes to the chooser
  // with scores and progress. A local profile already tied to an account, or the shared
  // placeholder id, goes there without lists. Otherwise the device adopts the server's profile or,
  // where there is none, attaches the account's id to its own.
  if (server && DeviceHoldsProgress()) {
    if (server->ID == local->ID) co_return PostponeAccountLookup();
    const Pending<std::optional<CloudItemMap>> progress;
    CloudList::LoadItemsFromDB(server->ID, progress);
    while (!progress.Ready()) co_await NextFrame();
    if (!*progress) co_return PostponeAccountLookup();
    // A profile has one field for each kind of id, so a merge is offered only if none would be
    // overwritten. A local Facebook id and a server profile without one can merge; if both have
    // one, even the same, they cannot.
    const bool can_merge = !local->HasSocialID() && (local->FB_id.empty() || server->FB_id.empty());
    FixGameCenterConflict(local, server, account->second, CloudList::Temporary(**progress), can_merge);
  } else if (local->HasSocialID() || platform->PMS_id() == kPlaceholderAccount) {
    const bool can_merge = !local->HasSocialID() && (!server || server->FB_id.empty());
    FixGameCenterConflict(local, server ? server : platform, nullptr, nullptr, can_merge);
  } else {
    if (server) {
      co_await AdoptAccountCR(server);
    } else {
      local->SetPMS_id(platform->PMS_id());
      SetSocialNameAndPhoto(*local, *platform, SocialTypes::PlatformMainSocial);
    }
    MarkChanged(*local);
    ReloadData();
  }
}

/// The device has nothing worth asking about, so it becomes the account's player.
Routine SocialEx::AdoptAccountCR(Player server) {
  QyrAnalytics::SelectAccount("Silent_Merge", kGames);
  const Pending<std::optional<CloudItemMap>> progress;
  CloudList::LoadItemsFromDB(server->ID, progress);
  while (!progress.Ready()) {
    CloudDataChanged(false);
    co_await NextFrame();
  }

  // All in one frame, so that the device never holds one player's profile with another's progress.
  SocialPlayerInfo& local = *GlobalEx::player;
  // The old row ids, and whether the IDs match, are noted before the assignments below overwrite
  // them; the deletions at the end depend on them.
  const std::string old_profile_row = std::exchange(local.ObjectId, server->ObjectId);
  const std::string old_progress_row = CloudPrefsWrapper::ObjectId();
  const bool same_player = local.ID == server->ID;
  // Comes before the ids are copied. Afterwards IsSamePerson would match every time and mark the
  // server's own photo for upload.
  SetSocialNameAndPhoto(local, *server, SocialTypes::PlatformMainSocial);
  local.ID = server->ID;
  local.FB_id = server->FB_id;
  local.GC_2023_id = server->GC_2023_id;
  local.GP_2023_id = server->GP_2023_id;
  local.XP = server->XP;
  ReplaceProgress(*progress ? CloudList::Temporary(**progress) : nullptr);
  CloudDataChanged(true);
  ScorePrefs::ClearAllItems();
  ScorePrefs::SetPlayerObjectId(local.ObjectId);
  ScorePrefs::SaveItemsOnDevice();
  SavePlayerInfoOnDevice(local, "");

  // When the IDs match, the old rows belong to the player still in use and must stay.
  if (same_player) co_return;
  if (!old_profile_row.empty()) DeletePlayerInfoFromDB(old_profile_row);
  if (!old_progress_row.empty()) DeleteCloudDataFromDB(old_progress_row);
}

void SocialEx::SetSocialNameAndPhoto(SocialPlayerInfo& player, const SocialPlayerInfo& platform, SocialTypes) const {
  // A guest's name gives way even when Facebook has priority for names; another name gives way
  // only when Facebook has not.
  if (IsGuest(player) || (player.Name != platform.Name && NamePriority != SocialDataPriority::Facebook)) {
    player.Name = platform.Name;
    MarkChanged(player);
  }
  const bool keeps_photo =
      PhotoPriority == SocialDataPriority::Facebook || PhotoLoader::Equals(player.Photo, platform.Photo);
  // A player without a PhotoID takes the photo in any case. With one, the old photo stays if
  // Facebook has priority or the two images are equal.
  if (!player.PhotoID.empty() && keeps_photo) return;
  player.Photo = platform.Photo;
  if (!platform.PhotoID.empty()) {
    player.PhotoID = platform.PhotoID;
    player.PhotoVersion = platform.PhotoVersion;
  }
  player.UploadPhoto = IsSamePerson(player, platform) || platform.UploadPhoto;
  player.DownloadPhoto = false;
  MarkChanged(player);
}

void SocialEx::FixGameCenterConflict(Player local, Player server, std::shared_ptr<ScoreList> scores,
                                     std::shared_ptr<CloudList> progress, bool can_merge) {
  QyrLogger::LogInfo("FixGameCenterConflict");
  // Just one of the two flags is set. PostChoice, OnSelectLocalAccount and MergeProfiles read them
  // later to know which account the question was about.
  playerSelector->gamecenterConflict = true;
  playerSelector->facebookConflict = false;
  ShowConflict("Google Play", local, server, scores, progress, can_merge);
}

void SocialEx::FixFacebookConflict(Player local, Player server, std::shared_ptr<ScoreList> scores,
                                   std::shared_ptr<CloudList> progress, bool can_merge) {
  QyrLogger::LogInfo("FixFacebookConflict");
  playerSelector->gamecenterConflict = false;
  playerSelector->facebookConflict = true;
  ShowConflict("Facebook", local, server, scores, progress, can_merge);
}

void SocialEx::ShowConflict(const std::string& service, Player local, Player server, std::shared_ptr<ScoreList> scores,
                            std::shared_ptr<CloudList> progress, bool can_merge) {
  SelectPlayerGUI& chooser = *playerSelector;
  SetText(chooser.SocialTypeLabel, service);
  chooser.SetLocalPlayer(std::move(local));
  chooser.SetServerPlayer(std::move(server));
  chooser.scoreData = std::move(scores);
  chooser.cloudData = std::move(progress);
  chooser.versionConflict = false;
  SetShown(&chooser, true);
  SetShown(chooser.MergeButton, can_merge);
  resolvingConflict = true;
}

void SocialEx::PostChoice(const std::string& choice) const {
  if (playerSelector->facebookConflict) QyrAnalytics::SelectAccount(choice, kSocialNetwork);
  if (playerSelector->gamecenterConflict) QyrAnalytics::SelectAccount(choice, kGames);
}

void SocialEx::EndConflict() {
  playerSelector->gamecenterConflict = playerSelector->facebookConflict = playerSelector->versionConflict = false;
  resolvingConflict = m_merging = false;
  ReloadData();
}

void SocialEx::ResetFriends() {
  friendsDataLoaded = allFriendsDataLoaded = false;
  LoadFriends();
}

// Keeps the profile and logs out of the account in conflict. The logged-out state makes
// CheckGamecenterConflict return early, so the same question is not put again on the next pass.
// The other network is logged out too if it is signed in with a different player.
void SocialEx::OnSelectLocalAccount() {
  if (!AwaitsChoice()) return;
  PostChoice("Local");
  QyrLogger::LogInfo("OnSelectLocalAccount clicked");
  SocialWrapper* const network = GlobalEx::facebook.get();
  SocialWrapper* const games = GlobalEx::socialWrapper.get();
  if (playerSelector->facebookConflict ||
      (HoldsOtherPlayer(network, &SocialPlayerInfo::FB_id) && network->IsLoggedIn())) {
    LogOut(network, kSocialNetwork);
  }
  if (playerSelector->gamecenterConflict ||
      (HoldsOtherPlayer(games, &SocialPlayerInfo::GP_2023_id) && !games->IsLoggedOut() && games->IsLoggedIn())) {
    LogOut(games, kGames);
  }
  EndConflict();
}

void SocialEx::OnSelectServerAccount() {
  if (!AwaitsChoice()) return;
  SelectPlayerGUI& chooser = *playerSelector;
  PostChoice("Server");
  QyrLogger::LogInfo(
      fmt::format("OnSelectServerAccount clicked, playerSelector.versionConflict {}", chooser.versionConflict));

  // Comes first, as the score list, ReplaceProgress and HoldsOtherPlayer take their ids from the
  // new GlobalEx::player.
  GlobalEx::player = ProfileForAccount(*chooser.serverPlayer);
  const std::shared_ptr<ScoreList> scores = chooser.scoreData ? chooser.scoreData : ScoreList::Temporary();
  scores->PlayerObjectId = GlobalEx::player->ObjectId;
  ScorePrefs::ReplaceData(scores);
  ReplaceProgress(chooser.cloudData);
  CloudDataChanged(true);

  if (HoldsOtherPlayer(GlobalEx::socialWrapper.get(), &SocialPlayerInfo::GP_2023_id)) {
    LogOut(GlobalEx::socialWrapper.get(), kGames);
  } else if (HoldsOtherPlayer(GlobalEx::facebook.get(), &SocialPlayerInfo::FB_id)) {
    LogOut(GlobalEx::facebook.get(), kSocialNetwork);
  }
  ResetFriends();
  EndConflict();
}

void SocialEx::SelectMergeAccountsInternal() {
  if (AwaitsChoice()) StartRoutine(MergeAccountsCR());
}

Routine SocialEx::MergeAccountsCR() {
  m_merging = true;
  const Player local = GlobalEx::player;
  const Player server = playerSelector->serverPlayer;
  if (playerSelector->gamecenterConflict) QyrAnalytics::SelectAccount("Merge", kGames);
  // Logged before MergeProfiles changes local, so the log gets both profiles as they were.
  ParseDBAdapter::SaveMergeLog(*local, *server);
  co_await NextFrame();

  // The device takes everything over, in one frame, before the server is told to forget any of it.
  const std::string old_photo = local->PhotoID;
  MergeProfiles(*local, *server);
  SavePlayerInfoOnDevice(*local, "");
  std::vector<std::string> duplicate_scores;
  if (playerSelector->scoreData) duplicate_scores = MergeScores(*playerSelector->scoreData);
  if (playerSelector->cloudData) MergeProgress(playerSelector->cloudData);

  if (!old_photo.empty() && old_photo != local->PhotoID) StartRoutine(ParseDBAdapter::DeletePhoto(old_photo));
  // Local keeps its own row, which leaves the server's surplus. An account without a stored
  // profile has no ObjectId and nothing to delete.
  if (!server->ObjectId.empty()) DeletePlayerInfoFromDB(server->ObjectId);
  for (const std::string& row : duplicate_scores) {
    co_await NextFrame();
    ParseDBAdapter::DeleteDBObject(kGameScoreClass, row, {});
  }
  ResetFriends();
  EndConflict();
}

// The ids are set before SetSocialNameAndPhoto runs, which lets IsSamePerson match, so a photo
// taken from the server is marked for upload. XP becomes the larger value, not the sum: 120 and 80
// give 120.
void SocialEx::MergeProfiles(SocialPlayerInfo& local, const SocialPlayerInfo& server) const {
  if (playerSelector->facebookConflict) {
    local.FB_id = server.FB_id;
    if (server.HasSocialID()) local.SetPMS_id(server.PMS_id());
    SetSocialNameAndPhoto(local, server, SocialTypes::Facebook);
  } else if (playerSelector->gamecenterConflict) {
    local.SetPMS_id(server.PMS_id());
    if (!server.FB_id.empty()) local.FB_id = server.FB_id;
    SetSocialNameAndPhoto(local, server, SocialTypes::PlatformMainSocial);
  }
  local.XP = std::max(local.XP, server.XP);
  local.Downloaded = true;
  MarkChanged(local);
}

void SocialEx::MergeProgress(const std::shared_ptr<CloudList>& server) {
  if (CloudPrefsWrapper::MergeData(server)) {
    CloudDataChanged(true);
    CloudPrefsWrapper::OnCloudDataReloaded();
  }
  const std::string row = server->ObjectId();
  // The merged progress lives on in the device's row, so the server's is deleted, unless both are
  // the same row.
  if (!row.empty() && row != CloudPrefsWrapper::ObjectId()) DeleteCloudDataFromDB(row);
}

void SocialEx::DeletePlayerInfoFromDB(const std::string& object_id) {
  ParseDBAdapter::DeleteDBObject(kPlayerInfoClass, object_id, {});
}

void SocialEx::DeleteCloudDataFromDB(const std::string& object_id) {
  ParseDBAdapter::DeleteDBObject(kCloudPrefsClass, object_id, {});
}

}  // namespace vantora
