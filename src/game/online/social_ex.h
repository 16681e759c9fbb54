#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/component.h"
#include "engine/world/event.h"
#include "game/online/social_types.h"

namespace vantora {

class CloudList;
class LeaderBoardPlayerInfo;
class ScoreList;
class SelectPlayerGUI;
struct SocialPlayerInfo;

/// Whose name or photo a profile keeps when an account offers another.
VANTORA_ENUM(SocialDataPriority, Facebook, GameCenter, LastLogged);

/// The online coordinator. While the menu is shown it keeps the profile, the saved progress and the best scores in step
/// with the object store, and settles which account they belong to. Even offline it is what loads them, and the events.
class SocialEx : public Component {
 public:
  using Player = std::shared_ptr<SocialPlayerInfo>;

  static void Describe(Type<SocialEx>& type);

  Ref<Object> waitingPanel;             ///< Covers the menu while progress is being replaced. Required.
  Ref<SelectPlayerGUI> playerSelector;  ///< Required; its three buttons are bound to `OnSelect...`.
  std::string leaderBoardId = "1";
  SocialDataPriority NamePriority = SocialDataPriority::LastLogged;
  SocialDataPriority PhotoPriority = SocialDataPriority::LastLogged;

  static constexpr char GuestName[] = "Guest";
  static inline Ref<SocialEx> s_instance;
  static inline bool loadFriends = false;

  // What has been reconciled with the server since the last reset.
  bool playerInfoLoaded = false;
  bool cloudDataLoaded = false;
  bool playerScoreLoaded = false;
  bool friendsDataLoaded = false;
  bool allFriendsDataLoaded = false;

  bool resolvingConflict = false;  ///< The account chooser is on screen.
  bool loggingToFacebook = false;
  bool show_waiting_panel = false;  ///< For pages that are rebuilding themselves.

  /// After every synchronisation of the profile.
  Signal<> PlayerInfoReloaded;

  static Ref<SocialEx> Instance() { return s_instance; }
  static void ClearStaticData() { s_instance = nullptr; }
  static void LoadFriends() { loadFriends = true; }
  static void DontLoadFriends() { loadFriends = false; }
  /// 1 for gold, 2 for silver, 3 for bronze.
  static int GetPlayerLeague();

  bool PlayerDataPrepared() const { return playerInfoLoaded; }
  bool CloudDataPrepared() const { return playerInfoLoaded && cloudDataLoaded; }
  bool ScoresPrepared() const { return playerScoreLoaded; }
  bool FriendsDataPrepared() const { return friendsDataLoaded; }
  bool AllFriendsDataPrepared() const { return allFriendsDataLoaded; }

  /// Reconciles everything with the server again.
  void ReloadData();
  /// Puts the waiting panel up for a moment.
  void CloudDataChanged(bool download_scores);
  void SetPlayerNickName(std::string name);

  // The account chooser's buttons
  void OnSelectLocalAccount();
  void OnSelectServerAccount();
  void OnSelectMergeAccounts() { SelectMergeAccountsInternal(); }

  void OnAchievementEarned(const std::string& id, const std::string& facebook_id, const std::string& name,
                           const std::string& description, int percentage);
  void FacebookLogIn(std::function<void()> callback);
  void FacebookLogout();
  /// The player and their friends, ranked by the score of that name.
  std::vector<std::shared_ptr<LeaderBoardPlayerInfo>> GetLeaderBoard(const std::string& score_name);

  /// None if it cannot be read.
  static Player LoadPlayerInfoFromDevice(const std::string& prefix);
  static bool SavePlayerInfoOnDevice(SocialPlayerInfo& player, const std::string& prefix);
  /// The server wins for names and missing ids, and the greater experience wins.
  static void MergeLocalAndDBPlayer(const Player& local, const Player& server);
  void SetSocialNameAndPhoto(SocialPlayerInfo& player, const SocialPlayerInfo& platform, SocialTypes type) const;

  void FixGameCenterConflict(Player local, Player server, std::shared_ptr<ScoreList> scores,
                             std::shared_ptr<CloudList> progress, bool can_merge);
  void FixFacebookConflict(Player local, Player server, std::shared_ptr<ScoreList> scores,
                           std::shared_ptr<CloudList> progress, bool can_merge);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;
  void OnDestroy() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  /// Real seconds before a read that failed is tried again.
  static constexpr float kRetryDelay = 5;

  // social_ex.cpp: start-up and the synchronisation loop
  static void LoadAllDataFromDevice();
  Routine SignInCR();
  Routine StartUpCR();
  Routine CoStart();
  Routine CoUpdate();
  Routine ReconcileProgressCR();
  Routine ReconcileScoresCR();
  Routine SavePendingChanges();
  /// Until the scores are read again, none goes up, even after a restart.
  void CallForScoreRead();
  void OnInternetReconnect();

  // social_ex_profile.cpp
  Routine SynchronizePlayer();
  Routine DownloadPlayerCR(Player player);
  Routine UploadPlayerCR(Player player);
  Routine SavePlayerInfoToDB(Player player);
  static Routine LoadPhotoCR(Player player);
  static void MarkChanged(SocialPlayerInfo& player);
  void OnPlayerInfoReloaded();

  // social_ex_accounts.cpp
  Routine CheckSocialConflicts();
  Routine CheckGamecenterConflict();
  Routine SettleAccountCR(Player platform);
  Routine AdoptAccountCR(Player server);
  void PostponeAccountLookup();
  void ShowConflict(const std::string& service, Player local, Player server, std::shared_ptr<ScoreList> scores,
                    std::shared_ptr<CloudList> progress, bool can_merge);
  void PostChoice(const std::string& choice) const;
  bool AwaitsChoice() const { return resolvingConflict && !m_merging; }
  void EndConflict();
  void ResetFriends();
  void SelectMergeAccountsInternal();
  Routine MergeAccountsCR();
  void MergeProfiles(SocialPlayerInfo& local, const SocialPlayerInfo& server) const;
  void MergeProgress(const std::shared_ptr<CloudList>& server);
  static void DeletePlayerInfoFromDB(const std::string& object_id);
  static void DeleteCloudDataFromDB(const std::string& object_id);

  bool saving = false;
  float cloudDataChangeTime = -5;
  bool m_merging = false;
  bool m_progress_unread = false;  ///< The progress counts as loaded only because the game was offline.
  float m_next_progress_read = 0;
  float m_next_score_read = 0;
  int m_score_read_calls = 0;  ///< Each call for a score read, so that a read knows whether it was the last one.
  float m_next_account_lookup = 0;
};

}  // namespace vantora
