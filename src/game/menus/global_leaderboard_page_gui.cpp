/*
 * Shows the ranking of one event and rebuilds its lines whenever the board has to be read again.
 * OnShowLeaderboardsForEventId picks the event and SelectTab the kind of ranking; both mostly set
 * flags, and OnFrame does the work by polling EventManager until the board is prepared. BuildTable
 * then copies a template line for each player, and OnLateFrame lays the copies out one frame
 * later. Clearing tableLoaded is how the other methods ask for a rebuild. Without a connection or
 * a profile, Reset empties the table every frame, so it is built afresh once both are back.
 */
#include "game/menus/global_leaderboard_page_gui.h"

#include "engine/base/class_state.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/world/type.h"
#include "game/hud/emoji_label.h"
#include "game/hud/hud_helpers.h"
#include "game/menus/account_pages.h"
#include "game/menus/internet_error_gui.h"
#include "game/menus/social_player_gui.h"
#include "game/online/connection_checker.h"
#include "game/online/event_manager.h"
#include "game/online/global_ex.h"
#include "game/online/leader_board.h"
#include "game/online/social_ex.h"
#include "game/progress/score_prefs.h"

namespace vantora {
namespace {

using PlayerType = SocialPlayerGUI::PlayerType;

constexpr float kLineStep = 105;

// Stricter than Connected() alone, as it stays false until the first check has finished.
bool IsOnline() { return ConnectionChecker::FirstTimeChecked() && ConnectionChecker::Connected(); }

// Compares identity, not content. A component that is none matches nothing, so optional members
// can be passed unchecked.
bool IsObjectOf(const Object* object, const Component* component) {
  return component && object == &component->GetObject();
}

}  // namespace

VANTORA_COMPONENT(GlobalLeaderboardPageGUI);
// Both members are static, so the chosen tab is shared by all pages and outlives each of them.
// Describe covers instance members only.
VANTORA_CLASS_STATE(GlobalLeaderboardPageGUI, ClassState::StartingValues(GlobalLeaderboardPageGUI::leaderboard_type,
                                                                         GlobalLeaderboardPageGUI::challenging));

void GlobalLeaderboardPageGUI::Describe(Type<GlobalLeaderboardPageGUI>& type) {
  using T = GlobalLeaderboardPageGUI;
  type.Field("scoreTypeLabel", &T::scoreTypeLabel)
      .Field("playerLine", &T::playerLine)
      .Field("otherPlayerLine", &T::otherPlayerLine)
      .Field("playerLineBottom", &T::playerLineBottom)
      .Field("noPlayersWidget", &T::noPlayersWidget)
      .Field("noPlayersLabel", &T::noPlayersLabel)
      .Field("leaderboardTable", &T::leaderboardTable)
      .Field("waitingPanel", &T::waitingPanel)
      .Field("nickNamePage", &T::nickNamePage)
      .Field("internetErrorPage", &T::internetErrorPage)
      .Field("friendsButton", &T::friendsButton)
      .Field("localButton", &T::localButton)
      .Field("globalButton", &T::globalButton)
      .Field("backStandardButton", &T::backStandardButton)
      .Field("Top50Label", &T::Top50Label)
      .Field("NormalHeader", &T::NormalHeader)
      .Field("gui_event_details_go", &T::gui_event_details_go)
      .Field("randomChallengeButton", &T::randomChallengeButton)
      .Field("loginButton", &T::loginButton)
      .Field("logoutButton", &T::logoutButton)
      .Field("inviteButton", &T::inviteButton)
      .Field("backInviteButton", &T::backInviteButton)
      .Field("localCountryFlag", &T::localCountryFlag)
      .Field("localCountryCode", &T::localCountryCode)
      .Field("campaignTab", &T::campaignTab)
      .Field("survivalTab", &T::survivalTab)
      .Field("OpenChallengesPageGO", &T::OpenChallengesPageGO)
      .Field("BackButtonGO", &T::BackButtonGO)
      .Field("GoldHeader", &T::GoldHeader)
      .Field("SilverHeader", &T::SilverHeader)
      .Field("BronzeHeader", &T::BronzeHeader)
      .Field("LastScoreLabel", &T::LastScoreLabel)
      .Watch("tableLoaded", &T::tableLoaded)
      .Message("OnLocalClick", &T::OnLocalClick)
      .Message("OnGlobalClick", &T::OnGlobalClick)
      .Message("CancelNickName", &T::CancelNickName)
      .Message("ReloadTable", &T::ReloadTable)
      .Message("OnChallengeSent", &T::OnChallengeSent)
      .Message("UpdateSelectedButton", &T::UpdateSelectedButton);
}

void GlobalLeaderboardPageGUI::CheckContent(std::vector<std::string>& problems) const {
  // BuildTable uses both templates without testing them. The branch below relies on this test too,
  // since it dereferences the table.
  if (!playerLine || !otherPlayerLine || !leaderboardTable) {
    problems.push_back("playerLine, otherPlayerLine and leaderboardTable must all be set");
  } else if (playerLineBottom && playerLineBottom->GetObject().IsWithin(leaderboardTable->GetObject())) {
    problems.push_back("playerLineBottom is inside the table, where it would be destroyed");
  }
}

void GlobalLeaderboardPageGUI::OnCreate() {
  ConnectionChecker::InternetReconnected.Listen(this, [this] { OnInternetReconnect(); });
}

void GlobalLeaderboardPageGUI::OnDestroy() { ClearTable(); }

void GlobalLeaderboardPageGUI::OnEnable() {
  // The flags are reset before the message goes out, so a handler that calls
  // OnShowLeaderboardsForEventId keeps the loading flag it sets.
  SetSwitchesToFalse();
  player_line_bottom_filled = tableLoaded = false;
  SetShown(playerLine, false);
  SetShown(otherPlayerLine, false);
  if (gui_event_details_go) gui_event_details_go->Send("OnSetPlayingEventAndUpdateGui");
  SetShown(leaderboardTable, ConnectionChecker::Connected());
  SetShown(internetErrorPage, !ConnectionChecker::Connected());
  if (ConnectionChecker::Connected()) ListenToProfile();
}

// Undoes ListenToProfile: the listener is removed and initialized is cleared together, so the next
// OnEnable or OnFrame can subscribe again.
void GlobalLeaderboardPageGUI::OnDisable() {
  if (SocialEx::s_instance) SocialEx::s_instance->PlayerInfoReloaded.Forget(this);
  initialized = invitingFriends = false;
  SetShown(noPlayersWidget, false);
  SetShown(nickNamePage, false);
  SetShown(internetErrorPage, false);
  SetShown(backStandardButton, true);
  SetShown(backInviteButton, false);
  SocialEx::DontLoadFriends();
}

void GlobalLeaderboardPageGUI::OnAppPause(bool paused) {
  // Acts on return to the game, not on leaving it. During a Facebook login the table is left
  // alone.
  if (!paused && SocialEx::s_instance && !SocialEx::s_instance->loggingToFacebook) ReloadTable();
}

// Called on enabling and again in every frame, because the player may not exist yet at first. The
// initialized flag keeps it from subscribing twice.
void GlobalLeaderboardPageGUI::ListenToProfile() {
  if (initialized || !SocialEx::s_instance || !GlobalEx::player) return;
  SocialEx::s_instance->PlayerInfoReloaded.Listen(this, [this] { ReloadTable(); });
  initialized = true;
}

void GlobalLeaderboardPageGUI::OnShowLeaderboardsForEventId(const std::string& id, const std::string& event_name) {
  ClearTable();
  challenging = player_line_bottom_filled = false;
  // The field starts as Survival and is set to Events only here. Until then OnFrame stops before
  // FollowBoard and no board is requested.
  score_type = ScoreTypes::Events;
  event_id = id;
  if (scoreTypeLabel) scoreTypeLabel->SetEmojiText(event_name);
  if (IsOnline() && SocialEx::s_instance) {
    // FollowBoard takes this flag as a reason to clear tableLoaded, so the new event's lines are
    // built even if the old table was complete.
    leaderboardLoading = true;
    if (leaderboard_type != LeaderboardTypes::Friends || SocialEx::s_instance->friendsDataLoaded) {
      EventManager::Instance()->LoadLeaderboard(event_id, leaderboard_type);
    }
  }
  SetHeaderColor(0);
}

void GlobalLeaderboardPageGUI::UpdateSelectedButton() {
  // Indexed by the ordinal of leaderboard_type, so this order has to match that of the enum:
  // friends, local, global.
  const std::array tabs = {friendsButton, localButton, globalButton};
  if (const Ref<UIPushButton> tab = tabs[Ordinal(leaderboard_type)]) SelectByKeys(&tab->GetObject());
}

void GlobalLeaderboardPageGUI::SelectTab(LeaderboardTypes type) {
  challenging = player_line_bottom_filled = false;
  if (leaderboard_type != type) ClearTable();
  SetSwitchesToFalse();
  // Offline, the old tab stays selected although its lines are gone. As leaderboardOpened is now
  // false, OnFrame starts loading that tab again.
  if (!IsOnline()) return;
  leaderboardLoading = true;
  leaderboard_type = type;
  if (score_type == ScoreTypes::Events) EventManager::Instance()->LoadLeaderboard(event_id, type);
}

void GlobalLeaderboardPageGUI::SetSwitchesToFalse() { leaderboardLoading = leaderboardOpened = false; }
void GlobalLeaderboardPageGUI::SetHeaderColor(int) { SetShown(NormalHeader, true); }

void GlobalLeaderboardPageGUI::ClearTable() {
  if (!leaderboardTable) return;
  // Works on a snapshot because destroying children changes the list. Each child is hidden first,
  // so it does not show while it waits to be removed. The two templates and the invite button are
  // hidden but kept, as they may lie inside the table and are needed again.
  for (Object* child : leaderboardTable->GetObject().ChildrenSnapshot()) {
    child->SetActive(false);
    const bool kept =
        IsObjectOf(child, playerLine) || IsObjectOf(child, otherPlayerLine) || IsObjectOf(child, inviteButton);
    if (!kept) Destroy(child);
  }
}

void GlobalLeaderboardPageGUI::Reset() {
  ClearTable();
  SetSwitchesToFalse();
  tableLoaded = false;
}

void GlobalLeaderboardPageGUI::OnFrame() {
  ListenToProfile();
  if (ConnectionChecker::Instance()) SetShown(internetErrorPage, ConnectionChecker::FirstTimeChecked() && !IsOnline());
  // Everything below, including FillBottomLine and BuildTable, may rely on these three being
  // present.
  if (!SocialEx::s_instance || !GlobalEx::player || !GlobalEx::facebook) return Reset();

  if (friendsButton) friendsButton->SetEnabled(leaderboard_type != LeaderboardTypes::Friends);
  if (localButton) localButton->SetEnabled(leaderboard_type != LeaderboardTypes::Local);
  if (globalButton) globalButton->SetEnabled(leaderboard_type != LeaderboardTypes::Global);
  // CancelNickName only raises this flag. It is lowered as it is read, so the page closes once and
  // can be opened again.
  if (std::exchange(goBackToPilotPage, false)) return GetObject().SetActive(false);
  if (!leaderboardOpened) leaderboardLoading = true;
  PrepareGUI();
  // Comes before the connection test, as the score is read through ScorePrefs and not from the
  // board.
  FillBottomLine();

  if (!ConnectionChecker::Connected()) return Reset();
  if (score_type != ScoreTypes::Events) return;
  FollowBoard();
  if (leaderboardTable && leaderboardOpened && !tableLoaded) BuildTable();
}

void GlobalLeaderboardPageGUI::PrepareGUI() {
  SetShown(randomChallengeButton, last_score > 0 && score_type != ScoreTypes::Campaign);
  const bool connected = ConnectionChecker::Connected();
  SetShown(waitingPanel, connected && leaderboardLoading);
  // While connected, either the waiting panel or the table is shown, never both. Offline, both are
  // hidden.
  SetShown(leaderboardTable, connected && !leaderboardLoading);
  if (!connected) return;

  SetShown(Top50Label, true);
  SetText(noPlayersLabel, UILanguageTable::Get("SID_No_Players_In_Leaderboard"));
  SetShown(backStandardButton, true);
  for (UIPushButton* button : {backInviteButton, loginButton, logoutButton, inviteButton}) SetShown(button, false);
  if (leaderboardLoading) SetShown(noPlayersWidget, false);
  SetShown(playerLine, false);
  SetShown(otherPlayerLine, false);
}

void GlobalLeaderboardPageGUI::FillBottomLine() {
  if (player_line_bottom_filled || !playerLineBottom) return;
  // Marked as filled only for an event. Before one is chosen, the line is filled again each frame
  // with a score of -1.
  player_line_bottom_filled = score_type == ScoreTypes::Events;
  const int score = player_line_bottom_filled ? ScorePrefs::GetInt(event_id) : -1;
  SetShown(playerLineBottom, true);
  playerLineBottom->FillPlayerInfo(GlobalEx::player.get(), PlayerType::EventPlayer, score, -1);
}

/// A board that was ready is gone again after the game has been restored.
void GlobalLeaderboardPageGUI::FollowBoard() {
  // With loading set and the board prepared, tableLoaded is cleared, loading ends and OnFrame
  // builds the table at once. In the next frame loading is false, so the table stays.
  EventManager& events = *EventManager::Instance();
  const bool prepared = events.LeaderboardPrepared(event_id, leaderboard_type);
  if (leaderboardLoading || !prepared) tableLoaded = false;
  if (!prepared) events.LoadLeaderboard(event_id, leaderboard_type);
  leaderboardLoading = !prepared;
  leaderboardOpened = prepared;
}

void GlobalLeaderboardPageGUI::BuildTable() {
  // -1 means no position. The bottom line then keeps the -1 that FillBottomLine gave it.
  int position = -1;
  const EventManager::Ranking players = EventManager::Instance()->GetLeaderboard(event_id, leaderboard_type, position);
  ClearTable();
  SetShown(inviteButton, false);
  SetShown(leaderboardTable, true);
  SetShown(noPlayersWidget, players.empty());
  for (int i = 0; i < std::ssize(players); ++i) {
    const bool is_own = players[i]->ID == GlobalEx::player->ID;
    const Ref<Object> line =
        (is_own ? playerLine : otherPlayerLine)->GetObject().CopyUnder(leaderboardTable->GetObject());
    line->SetLocalScale(kOne);
    line->SetLocalPosition({0, -kLineStep * i, 0});
    line->SetActive(true);
    line->Get<SocialPlayerGUI>()->FillPlayerInfo(
        players[i].get(), is_own ? PlayerType::LoggedPlayer : PlayerType::EventPlayer, false, false);
  }
  if (position != -1 && playerLineBottom) playerLineBottom->FillPlayerInfoPosition(position);
  tableLoaded = tableJustLoaded = true;
}

// Two flags pass the request along. After a build in frame 1, tableJustLoaded moves into
// waitingForRepositionTable and the method returns; in frame 2 that flag is read as true and the
// layout runs. The table needs no test, since it must exist for BuildTable to have run.
void GlobalLeaderboardPageGUI::OnLateFrame() {
  // The lines are laid out a frame after they were made, when the old ones are gone.
  if (!std::exchange(waitingForRepositionTable, std::exchange(tableJustLoaded, false)) || !leaderboardOpened) return;
  leaderboardTable->Reposition();
  if (const Ref<UIScrollView> view = leaderboardTable->GetObject().GetAbove<UIScrollView>()) view->ResetPosition();
}

}  // namespace vantora
