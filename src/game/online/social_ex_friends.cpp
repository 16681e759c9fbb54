/*
 * Answers questions about leagues and friends, and passes achievements and Facebook sessions on to
 * the wrappers in GlobalEx. GetLeaderBoard builds its board from the friends and scores held
 * there, and FacebookLogout empties that list of friends. An achievement goes out only while the
 * player is signed in to the games service.
 */
#include <algorithm>

#include "game/online/connection_checker.h"
#include "game/online/global_ex.h"
#include "game/online/leader_board.h"
#include "game/online/qyr_analytics.h"
#include "game/online/social_ex.h"
#include "game/online/social_wrapper.h"
#include "game/progress/score_prefs.h"

// Achievements, friends and leagues: what the coordinator offers on top of the accounts.

namespace vantora {

int SocialEx::GetPlayerLeague() {
  constexpr int kFirstSilverRank = 7;
  constexpr int kFirstGoldRank = 14;
  const int rank = GlobalEx::player ? GlobalEx::player->Rank() : 1;
  // Rank 14 and up gives 1, the gold league; 13 gives 2 and 6 gives 3. Without a profile rank 1 is
  // assumed, hence 3.
  return rank >= kFirstGoldRank ? 1 : rank >= kFirstSilverRank ? 2 : 3;
}

void SocialEx::OnAchievementEarned(const std::string& id, const std::string& facebook_id, const std::string& name,
                                   const std::string& description, int percentage) {
  SocialWrapper* const games = GlobalEx::socialWrapper.get();
  if (games && !games->IsLoggedOut() && games->IsLoggedIn() && !id.empty()) games->SendAchievement(id, percentage);
}

void SocialEx::FacebookLogIn(std::function<void()> callback) {
  if (!GlobalEx::facebook || !ConnectionChecker::Connected()) return callback();
  // Set before LogIn, because FacebookWrapper calls back before LogIn returns; set afterwards, the
  // flag would stay true.
  loggingToFacebook = true;
  GlobalEx::facebook->LogIn([self = Ref(this), callback] {
    if (self) self->loggingToFacebook = false;
    callback();
  });
}

void SocialEx::FacebookLogout() {
  if (!GlobalEx::facebook || !ConnectionChecker::Connected()) return;
  QyrAnalytics::SocialNetworkLogIn("Facebook", "LogOut");
  GlobalEx::facebook->LogOut();
  GlobalEx::Friends.clear();
  friendsDataLoaded = allFriendsDataLoaded = false;
}

std::vector<std::shared_ptr<LeaderBoardPlayerInfo>> SocialEx::GetLeaderBoard(const std::string& score_name) {
  std::vector<Player> entries;
  if (GlobalEx::player) {
    GlobalEx::player->Score = ScorePrefs::GetInt(score_name);
    // Without friends the board stays empty instead of showing the player alone.
    if (!GlobalEx::Friends.empty()) entries.push_back(GlobalEx::player);
  }
  for (const Player& player : GlobalEx::Friends) {
    const auto scores = GlobalEx::FriendsScore.find(player->ID);
    player->Score = scores == GlobalEx::FriendsScore.end() ? 0 : scores->second->GetInt(score_name);
    entries.push_back(player);
  }
  // The sort is stable, so on equal scores the player stays ahead of friends. Scores 50, 50 and 30
  // get positions 1, 2 and 3.
  std::ranges::stable_sort(entries, std::greater(), &SocialPlayerInfo::Score);

  std::vector<std::shared_ptr<LeaderBoardPlayerInfo>> board;
  int position = 0;
  for (const Player& player : entries) board.push_back(std::make_shared<LeaderBoardPlayerInfo>(*player, ++position));
  return board;
}

}  // namespace vantora
