#pragma once

#include <string>

#include "engine/world/component.h"
#include "game/online/leaderboard_types.h"
#include "game/progress/score_types.h"

namespace vantora {

class EmojiLabel;
class InternetErrorGUI;
class PlayerNickNamePageGUI;
class SocialPlayerGUI;
class UILabel;
class UIPushButton;
class UITable;

/// The ranking of one event, over the last day or over all time, with the player's own best on a line below it.
class GlobalLeaderboardPageGUI : public Component {
 public:
  static void Describe(Type<GlobalLeaderboardPageGUI>& type);

  Ref<EmojiLabel> scoreTypeLabel;        ///< The title.
  Ref<SocialPlayerGUI> playerLine;       ///< Copied for the local player's line. Required.
  Ref<SocialPlayerGUI> otherPlayerLine;  ///< Copied for everyone else's. Required.
  Ref<SocialPlayerGUI> playerLineBottom;
  Ref<Object> noPlayersWidget;
  Ref<UILabel> noPlayersLabel;
  Ref<UITable> leaderboardTable;  ///< Inside a scroll view; lines are 105 apart. Required.
  Ref<Object> waitingPanel;
  Ref<PlayerNickNamePageGUI> nickNamePage;
  Ref<InternetErrorGUI> internetErrorPage;
  Ref<UIPushButton> friendsButton;
  Ref<UIPushButton> localButton;   ///< Bound to `OnLocalClick`.
  Ref<UIPushButton> globalButton;  ///< Bound to `OnGlobalClick`.
  Ref<UIPushButton> backStandardButton;
  Ref<UILabel> Top50Label;
  Ref<Object> NormalHeader;
  Ref<Object> gui_event_details_go;

  // These serve a friends' ranking, which the page never selects. They stay hidden and may be none.
  Ref<UIPushButton> randomChallengeButton;
  Ref<UIPushButton> loginButton;
  Ref<UIPushButton> logoutButton;
  Ref<UIPushButton> inviteButton;
  Ref<UIPushButton> backInviteButton;

  // For content alone.
  Ref<Object> localCountryFlag;
  Ref<Object> localCountryCode;
  Ref<Object> campaignTab;
  Ref<Object> survivalTab;
  Ref<Object> OpenChallengesPageGO;
  Ref<Object> BackButtonGO;
  Ref<Object> GoldHeader;
  Ref<Object> SilverHeader;
  Ref<Object> BronzeHeader;
  Ref<UILabel> LastScoreLabel;

  static inline LeaderboardTypes leaderboard_type = LeaderboardTypes::Global;
  static inline bool challenging = false;

  void OnShowLeaderboardsForEventId(const std::string& id, const std::string& event_name);
  /// Gives the key selection to the current tab.
  void UpdateSelectedButton();
  void OnLocalClick() { SelectTab(LeaderboardTypes::Local); }
  void OnGlobalClick() { SelectTab(LeaderboardTypes::Global); }
  void ReloadTable() { tableLoaded = false; }
  void OnInternetReconnect() { ReloadTable(); }
  void OnChallengeSent() { ReloadTable(); }
  void CancelNickName() { goBackToPilotPage = true; }
  void SetSwitchesToFalse();
  void SetHeaderColor(int index);
  void ClearTable();

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnAppPause(bool paused) override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void SelectTab(LeaderboardTypes type);
  void ListenToProfile();
  void Reset();
  void PrepareGUI();
  void FillBottomLine();
  void FollowBoard();
  void BuildTable();

  bool leaderboardLoading = false;
  bool leaderboardOpened = false;
  bool tableLoaded = false;
  bool tableJustLoaded = false;
  bool waitingForRepositionTable = false;
  bool player_line_bottom_filled = false;
  bool initialized = false;
  bool invitingFriends = false;
  bool goBackToPilotPage = false;
  ScoreTypes score_type = ScoreTypes::Survival;
  std::string event_id;
  int last_score = -1;
};

}  // namespace vantora
