/*
 * Loads the profile, progress and scores from the device, then keeps them in step with the server
 * from one endless routine. `OnCreate` loads, `OnStart` signs in, synchronises the profile and
 * settles the account, and only then does `CoStart` begin to repeat `CoUpdate`. A pass checks for
 * account conflicts, reads progress, reads scores and uploads what changed. `playerInfoLoaded`,
 * `cloudDataLoaded` and `playerScoreLoaded` say how far this has come, and `ReloadData` clears
 * them to begin again. Progress and scores go up only after they count as read, so that older
 * local data does not replace newer data from elsewhere.
 */
#include "game/online/social_ex.h"

#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"
#include "game/menus/select_player_gui.h"
#include "game/online/billing_carrier_base.h"
#include "game/online/connection_checker.h"
#include "game/online/event_manager.h"
#include "game/online/global_ex.h"
#include "game/online/guid_maker.h"
#include "game/online/mission_manager.h"
#include "game/online/parse_wrapper.h"
#include "game/online/pending.h"
#include "game/online/photo_loader.h"
#include "game/online/qyr_ads.h"
#include "game/online/qyr_analytics.h"
#include "game/online/social_wrapper.h"
#include "game/progress/cloud_list.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/score_prefs.h"
#include "game/progress/social_player_info.h"
#include "services/services.h"

namespace vantora {
namespace {

constexpr float kSignInSeconds = 3;
constexpr float kWaitingPanelSeconds = 0.5f;
constexpr char kStoreNameKey[] = "cloud_store_name";
/// Set from the moment the scores are to be read until a read's answer was taken, so that no run that ends meanwhile
/// leaves them counted as read.
constexpr char kScoresUnreadKey[] = "cloud_scores_unread";

// A profile that lacks either its ID or its name also gets the default photo. Clearing both flags
// makes the callers below save it on the device and upload it later.
void CompleteProfile(SocialPlayerInfo& player) {
  if (!player.ID.empty() && !player.Name.empty()) return;
  if (player.ID.empty()) player.ID = GuidMaker::GetUniqueID();
  if (player.Name.empty()) player.Name = SocialEx::GuestName;
  player.Photo = PhotoLoader::GetDefaultPhoto();
  player.Uploaded = player.Saved = false;
}

/// What was uploaded to one store means nothing to the next, when the game is started with another `--cloud`.
void NoticeChangeOfStore(SocialPlayerInfo& player) {
  const std::string& name = Services::StoreName();
  if (name.empty()) return;
  // The current name is also the default, so on a first run, with nothing recorded yet, the two
  // are equal and nothing is reset.
  if (Stores::Plain().GetString(kStoreNameKey, name) != name) {
    // The profile is only marked here; `LoadAllDataFromDevice` writes it afterwards.
    player.Uploaded = player.Saved = false;
    player.UploadPhoto = !player.PhotoID.empty();
    CloudPrefsWrapper::Current->SetVersion(0);
    CloudPrefsWrapper::SetUploaded(false);
    CloudPrefsWrapper::Current->SaveItemsOnDevice(true);
    for (const auto& [key, score] : ScorePrefs::Current->Items) score->Uploaded = score->Saved = false;
    ScorePrefs::SetDownloaded(false);
    ScorePrefs::SaveItemsOnDevice();
  }
  Stores::Plain().SetString(kStoreNameKey, name);
}

// Returns early if nothing changes, so repeated failures to read do not flush the store each time.
void MarkScoresUnread(bool unread) {
  if (Stores::Plain().GetBool(kScoresUnreadKey, false) == unread) return;
  Stores::Plain().SetBool(kScoresUnreadKey, unread);
  Stores::Flush();
}

// Writes to the device only. `SavePendingChanges` calls it before its check of the connection, so
// changes made offline are kept too, and again after the uploads to keep what they altered.
void SaveUnsaved() {
  if (!ScorePrefs::LocalDataSaved()) ScorePrefs::SaveItemsOnDevice();
  if (!CloudPrefsWrapper::LocalDataSaved()) CloudPrefsWrapper::SaveItemsOnDevice();
  if (GlobalEx::player && !GlobalEx::player->Saved) SocialEx::SavePlayerInfoOnDevice(*GlobalEx::player, "");
}

void ReleasePlayers(std::vector<SocialEx::Player>& players) {
  for (const SocialEx::Player& player : players) PhotoLoader::DestroyPlayerPhoto(*player);
  players.clear();
}

void ReleaseFriends(SocialWrapper& account) {
  ReleasePlayers(account.Friends);
  account.FriendsInfoLoaded = false;
}

}  // namespace

VANTORA_COMPONENT(SocialEx);
VANTORA_CLASS_STATE(SocialEx, ClassState::Reset(Lasting::kScene, &SocialEx::ClearStaticData),
                    ClassState::StartingValues(SocialEx::s_instance, SocialEx::loadFriends));

void SocialEx::Describe(Type<SocialEx>& type) {
  type.Field("waitingPanel", &SocialEx::waitingPanel)
      .Field("playerSelector", &SocialEx::playerSelector)
      .Field("leaderBoardId", &SocialEx::leaderBoardId)
      .Field("NamePriority", &SocialEx::NamePriority)
      .Field("PhotoPriority", &SocialEx::PhotoPriority)
      .Watch("playerInfoLoaded", &SocialEx::playerInfoLoaded)
      .Watch("cloudDataLoaded", &SocialEx::cloudDataLoaded)
      .Watch("playerScoreLoaded", &SocialEx::playerScoreLoaded)
      .Watch("resolvingConflict", &SocialEx::resolvingConflict)
      .Message("OnSelectLocalAccount", &SocialEx::OnSelectLocalAccount)
      .Message("OnSelectServerAccount", &SocialEx::OnSelectServerAccount)
      .Message("OnSelectMergeAccounts", &SocialEx::OnSelectMergeAccounts)
      .Message("SetPlayerNickName", &SocialEx::SetPlayerNickName)
      .Message("ReloadData", &SocialEx::ReloadData)
      .Message("FacebookLogout", &SocialEx::FacebookLogout);
}

void SocialEx::CheckContent(std::vector<std::string>& problems) const {
  if (!waitingPanel) problems.push_back("waitingPanel is not set");
  if (!playerSelector)
    problems.push_back("playerSelector is not set, so a conflict of accounts could never be settled");
}

void SocialEx::OnCreate() {
  s_instance = this;
  LoadAllDataFromDevice();
  Stores::KeepGoodCopy();
}

void SocialEx::LoadAllDataFromDevice() {
  Player& player = GlobalEx::player;
  // A profile already in memory is kept. This also runs on a reconnect, and the device's copy must
  // not replace it then.
  if (!player) player = LoadPlayerInfoFromDevice("");
  if (!player) player = std::make_shared<SocialPlayerInfo>();
  CompleteProfile(*player);
  // Without a social ID the profile counts as downloaded from the start.
  player->Downloaded = !player->HasSocialID();

  ScorePrefs::LoadItemsFromDevice();
  // Has to follow the load, so that the stored mark overrides the state that loading left behind.
  if (Stores::Plain().GetBool(kScoresUnreadKey, false)) ScorePrefs::SetDownloaded(false);
  if (ScorePrefs::PlayerObjectId().empty()) ScorePrefs::SetPlayerObjectId(player->ObjectId);
  CloudPrefsWrapper::LoadItemsFromDevice(false);
  // Progress without an owner is given to this player, and has to be compared with the server
  // before it counts as read.
  if (CloudPrefsWrapper::PlayerId().empty()) {
    CloudPrefsWrapper::SetPlayerId(player->ID);
    CloudPrefsWrapper::SetDownloaded(false);
  }
  // Must come after the loads, since it resets marks on the loaded items, and before the save
  // below, since it may clear `Saved`.
  NoticeChangeOfStore(*player);
  if (!player->Saved) SavePlayerInfoOnDevice(*player, "");

  EventManager::LoadAllEventsFromDevice();
  MissionManager::LoadAllEventsFromDevice();
}

void SocialEx::OnStart() { StartRoutine(StartUpCR()); }

Routine SocialEx::StartUpCR() {
  SetShown(playerSelector, false);
  co_await SignInCR();
  while (!ParseWrapper::Instance() || !ConnectionChecker::FirstTimeChecked()) co_await NextFrame();
  co_await SynchronizePlayer();
  co_await CheckSocialConflicts();
  // Settling a conflict may have changed the profile, so it is synchronised once more before the
  // loop starts.
  co_await SynchronizePlayer();

  // Until now `OnAppPause` has ignored a return to the game, so start-up is not disturbed by a
  // second reload.
  GlobalEx::isGameJustStarted = false;
  // An upload that the last menu left unfinished would block all others.
  CloudPrefsWrapper::SetUploading(false);
  ScorePrefs::SetUploading(false);
  StartRoutine(CoStart());
  ConnectionChecker::InternetReconnected.Listen(this, [this] { OnInternetReconnect(); });
}

Routine SocialEx::SignInCR() {
  if (!GlobalEx::socialWrapper) GlobalEx::socialWrapper = std::make_shared<GooglePlayWrapper>(leaderBoardId);
  // A pointer of its own keeps the wrapper alive across the waits below.
  const std::shared_ptr<SocialWrapper> games = GlobalEx::socialWrapper;
  if (GlobalEx::isGameJustStarted && !games->IsLoggedIn()) {
    games->LogIn({});
    // Start-up waits at most three seconds for the sign-in. A slower one may still succeed, but is
    // not reported to the analytics.
    const float deadline = Clock::RealTime() + kSignInSeconds;
    while (games->login_waiting && Clock::RealTime() < deadline) co_await NextFrame();
    if (games->IsLoggedIn()) QyrAnalytics::SocialNetworkLogIn("Gamecenter", "LogIn");
  }
  if (!GlobalEx::facebook) {
    GlobalEx::facebook = std::make_shared<FacebookWrapper>();
    GlobalEx::facebook->Init({});
    if (GlobalEx::facebook->IsLoggedIn()) QyrAnalytics::SocialNetworkLogIn("Facebook", "LogIn");
  }
}

Routine SocialEx::CoStart() {
  while (true) co_await CoUpdate();
}

Routine SocialEx::CoUpdate() {
  if (resolvingConflict) co_return;
  SetShown(playerSelector, false);
  co_await CheckSocialConflicts();
  // The check above may have put the chooser on screen. Nothing is read or uploaded until the
  // player has chosen.
  if (resolvingConflict) co_return;

  // Progress accepted while offline becomes unread again once there is a connection, so the next
  // line reads it in this same pass.
  if (m_progress_unread && ConnectionChecker::Connected()) m_progress_unread = cloudDataLoaded = false;
  if (playerInfoLoaded && !cloudDataLoaded && Clock::RealTime() >= m_next_progress_read) co_await ReconcileProgressCR();
  if (playerInfoLoaded && !playerScoreLoaded && Clock::RealTime() >= m_next_score_read) co_await ReconcileScoresCR();
  co_await SavePendingChanges();
}

// Ends in one of three ways. Progress that was read counts as loaded; offline, the local progress
// counts as loaded for now, with `m_progress_unread` set; a failure while connected leaves it
// unloaded until `kRetryDelay` has passed.
Routine SocialEx::ReconcileProgressCR() {
  if (!CloudPrefsWrapper::LocalDataDownloaded()) {
    const Pending<CloudDownloadResult> result;
    // The device keeps a merged progress in the frame that it hears of it, and the mark for a score read with it.
    const auto heard = [result](CloudDownloadResult answer) {
      if (answer == CloudDownloadResult::kChanged) MarkScoresUnread(true);
      result(answer);
    };
    // When offline no download starts, so `result` never becomes ready and counts as not read.
    if (ConnectionChecker::Connected()) co_await CloudPrefsWrapper::DownloadCloudDataCR(heard);
    const bool read = result.Ready() && *result != CloudDownloadResult::kFailed;
    // Progress that was not read may be newer, as a merged one is, and so tell of scores raised elsewhere.
    if (!read) CallForScoreRead();
    if (read && *result == CloudDownloadResult::kChanged) {
      CloudDataChanged(true);
      CloudPrefsWrapper::OnCloudDataReloaded();
    } else if (!ConnectionChecker::Connected()) {
      m_progress_unread = true;
    } else if (!read) {
      m_next_progress_read = Clock::RealTime() + kRetryDelay;
      co_return;
    }
  }
  // After a reset meanwhile, this was the answer to an older question.
  cloudDataLoaded = playerInfoLoaded;
}

Routine SocialEx::ReconcileScoresCR() {
  // Remembered before the wait. If it was 3 and `CallForScoreRead` makes it 4 meanwhile, the
  // answer is out of date: the mark on the device stays, and a later pass reads again without the
  // retry delay.
  const int call = m_score_read_calls;
  if (!ScorePrefs::LocalDataDownloaded()) {
    const Pending<bool> read;
    co_await ScorePrefs::DownloadScoreDataCR(read);
    // A download that ends without reporting anything counts as failed.
    if (!read.Ready() || !*read) {
      MarkScoresUnread(true);
      m_next_score_read = Clock::RealTime() + kRetryDelay;
      co_return;
    }
    ScorePrefs::OnScoreDataReloaded();
  }
  // A read called for meanwhile wants an answer newer than this one.
  if (call != m_score_read_calls) {
    ScorePrefs::SetDownloaded(false);
    co_return;
  }
  // The only place that clears the mark, reached once the scores count as downloaded and no newer
  // call is waiting.
  MarkScoresUnread(false);
  playerScoreLoaded = true;
}

Routine SocialEx::SavePendingChanges() {
  SaveUnsaved();
  // Holding the pointer keeps the profile alive through the uploads, even if `OnDestroy` empties
  // `GlobalEx::player` meanwhile.
  const Player player = GlobalEx::player;
  // `saving` stays set across the waits below, so a second call cannot start the same uploads.
  if (!player || !ConnectionChecker::Connected() || saving) co_return;
  saving = true;

  ScorePrefs::SetPlayerObjectId(player->ObjectId);
  // A score raised here may share its row with a higher one from another device, which is unknown until read.
  if (playerScoreLoaded && ScorePrefs::LocalDataChanged()) co_await ScorePrefs::SaveItemsToDB();

  if (CloudPrefsWrapper::PlayerId() != player->ID) CloudPrefsWrapper::SetPlayerId(player->ID);
  // Until the server's copy has been read, an upload might overwrite newer progress from another device.
  if (cloudDataLoaded && !m_progress_unread && CloudPrefsWrapper::LocalDataChanged()) {
    // `Current` may be replaced during the upload, so the list being saved is held here.
    const std::shared_ptr<CloudList> progress = CloudPrefsWrapper::Current;
    co_await progress->SaveItemsToDB();
  }

  if (!player->ID.empty() && !player->Uploaded) co_await SavePlayerInfoToDB(player);
  SaveUnsaved();
  saving = false;
}

// Only the profile is synchronised here; the loop takes up progress and scores once
// `playerInfoLoaded` is true again. What is still marked as downloaded is not fetched anew, so a
// caller who wants that clears the mark first.
void SocialEx::ReloadData() {
  playerInfoLoaded = playerScoreLoaded = cloudDataLoaded = false;
  StartRoutine(SynchronizePlayer());
}

void SocialEx::CloudDataChanged(bool download_scores) {
  cloudDataChangeTime = Clock::Now();
  if (download_scores) CallForScoreRead();
}

void SocialEx::CallForScoreRead() {
  // Raising the count tells a read already under way that its answer will be too old.
  ++m_score_read_calls;
  ScorePrefs::SetDownloaded(false);
  MarkScoresUnread(true);
  playerScoreLoaded = false;
}

void SocialEx::OnFrame() {
  // A change at 10.0 keeps the panel up until 10.5. `cloudDataChangeTime` starts at -5, so the
  // panel is not shown when the clock is at 0.
  SetShown(waitingPanel, show_waiting_panel || Clock::Now() - cloudDataChangeTime < kWaitingPanelSeconds);
}

void SocialEx::OnInternetReconnect() {
  LoadAllDataFromDevice();
  // Must follow the load, which marks a profile without a social ID as downloaded.
  GlobalEx::player->Downloaded = false;
  CloudPrefsWrapper::SetDownloaded(false);
  ReloadData();
}

void SocialEx::OnAppPause(bool paused) {
  // Logging in, adverts and purchases can cover the game themselves, so coming back from them does
  // not call for a reload.
  const bool game_was_covered = loggingToFacebook || QyrAds::IsPlayingAd() || BillingCarrierBase::s_inside_purchase ||
                                BillingCarrierBase::s_inside_restore_transactions;
  if (paused || game_was_covered || GlobalEx::isGameJustStarted || resolvingConflict) return;
  if (!ConnectionChecker::Connected()) return;
  OnInternetReconnect();
  if (const Ref<EventManager> events = EventManager::s_instance) {
    events->eventsDownloaded = false;
    events->ReleaseLeaderboards();
  }
}

void SocialEx::OnDestroy() {
  s_instance = nullptr;
  // The global is emptied before the photo is destroyed, so nobody finds the profile there without
  // its photo. The next menu loads it from the device again.
  if (const Player player = std::exchange(GlobalEx::player, nullptr)) PhotoLoader::DestroyPlayerPhoto(*player);
  ReleasePlayers(GlobalEx::Friends);
  GlobalEx::FriendsScore.clear();
  GlobalEx::FriendsNotPlayers.clear();
  // The account wrappers stay for the next menu. Only their friends are dropped, and the cleared
  // flags show that these must be loaded again.
  if (GlobalEx::socialWrapper) ReleaseFriends(*GlobalEx::socialWrapper);
  if (GlobalEx::facebook) {
    ReleaseFriends(*GlobalEx::facebook);
    ReleasePlayers(GlobalEx::facebook->AllFriends);
    GlobalEx::facebook->AllFriendsInfoLoaded = false;
  }
}

}  // namespace vantora
