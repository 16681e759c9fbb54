/*
 * Downloads the best scores of one event and merges the local player's best from this device into
 * them. DownloadEventLeaderBoard fetches at most top_count rows, waits for them and passes them to
 * Rank, which fills Players and player_pos. The routine sets Downloading but neither clears it nor
 * touches Prepared.
 */
#include "game/online/leader_board.h"

#include <algorithm>

#include "game/online/global_ex.h"
#include "game/online/internet_time.h"
#include "game/online/parse_db_adapter.h"
#include "game/online/pending.h"
#include "game/progress/score_prefs.h"

namespace vantora {

LeaderBoardPlayerInfo::LeaderBoardPlayerInfo(const DBObject& row, int score, int position)
    : SocialPlayerInfo(row), Position(position) {
  Score = score;
}

LeaderBoardPlayerInfo::LeaderBoardPlayerInfo(const SocialPlayerInfo& player, int position)
    : SocialPlayerInfo(player), Position(position) {
  ObjectId.clear();
  CountryCode.clear();
}

Routine LeaderBoard::DownloadEventLeaderBoard() {
  Downloading = true;
  player_pos = -1;
  const int playerScoreValue = ScorePrefs::GetInt(event_id);
  // Copied before the wait, so that the ranking does not need GlobalEx::player when the rows
  // arrive. A player must exist when the routine starts.
  const DBObject own_profile = GlobalEx::player->ToDBObject();

  Query query(kGameScoreClass);
  query.WhereEqual("event_id", event_id).Include("playerInfo").OrderDescending("score_value").Limit(top_count);
  if (leaderboard_type == LeaderboardTypes::Local) {
    query.WhereGreater(kUpdatedAt, InternetTime::UTCNow() - std::chrono::hours(24));
  }
  const Pending<ParseDBAdapter::Rows> rows;
  ParseDBAdapter::GetAllDBObjects(query, rows);
  while (!rows.Ready()) co_await NextFrame();
  Rank(*rows, own_profile, playerScoreValue);
}

/// The device's best stands above all equal scores, and in place of the server's row for it if that is up to date.
void LeaderBoard::Rank(const std::vector<DBObject>& rows, const DBObject& own_profile, int playerScoreValue) {
  struct Line {
    const DBObject* player;
    int score;
  };
  std::vector<Line> ranking;
  for (const DBObject& row : rows) {
    const DBObject* player = row.Included("playerInfo");
    const std::optional<int> score = row.Number<int>("score_value");
    const bool is_rival = player && player->Text("player_id") != own_profile.Text("player_id");
    // Drops the server's row for the player if it equals the device's score, since that score is
    // put in below. A row of the player's with another score stays.
    if (score && (score != playerScoreValue || is_rival)) ranking.push_back({player, *score});
  }
  std::ranges::stable_sort(ranking, std::greater(), &Line::score);

  // With 500 on the device and rows of 900, 500 and 300, one score is higher, so the player goes
  // in at index 1, player_pos becomes 2 and the rival with 500 moves to third. A score of 0, or 50
  // higher ones, leaves the player out and player_pos at -1.
  const auto higher = std::ranges::count_if(ranking, [&](const Line& line) { return line.score > playerScoreValue; });
  if (playerScoreValue > 0 && higher < top_count) {
    ranking.insert(ranking.begin() + higher, {&own_profile, playerScoreValue});
    player_pos = static_cast<int>(higher) + 1;
  }

  Players.clear();
  for (int i = 0; i < std::ssize(ranking) && i < top_count; ++i) {
    // A row without a player still uses up its place, so the positions in Players can have gaps.
    if (!ranking[i].player) continue;
    Players.push_back(std::make_shared<LeaderBoardPlayerInfo>(*ranking[i].player, ranking[i].score, i + 1));
  }
}

}  // namespace vantora
