#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/world/routine.h"
#include "game/online/leaderboard_types.h"
#include "game/progress/score_types.h"
#include "game/progress/social_player_info.h"

namespace vantora {

class DBObject;

/// A player as one line of a ranking.
class LeaderBoardPlayerInfo : public SocialPlayerInfo {
 public:
  LeaderBoardPlayerInfo(const DBObject& row, int score, int position);
  explicit LeaderBoardPlayerInfo(const SocialPlayerInfo& player, int position = 0);

  int Position = 0;  ///< From 1.
};

/// The best scores of one event, ranked around the local player's own.
class LeaderBoard {
 public:
  static constexpr int top_count = 50;

  /// Whoever runs it must keep the board alive meanwhile.
  Routine DownloadEventLeaderBoard();

  std::string player_id;
  LeaderboardTypes leaderboard_type = LeaderboardTypes::Global;
  ScoreTypes score_type = ScoreTypes::Events;
  std::string event_id;
  bool Download = true;  ///< A download is wanted.
  bool Downloading = false;
  bool Prepared = false;  ///< Rows and photos are in.
  std::vector<std::shared_ptr<LeaderBoardPlayerInfo>> Players;
  int player_pos = -1;  ///< Where the local player's own score was put in, from 1.

 private:
  void Rank(const std::vector<DBObject>& rows, const DBObject& own_profile, int playerScoreValue);
};

}  // namespace vantora
