/*
 * Times a query for the fifty best scores in a database file filled with 1000 players and 100000
 * scores. Filling happens once, before the timed loop, and the loop only reads.
 */
#include <benchmark/benchmark.h>

#include "engine/math/random.h"
#include "services/row_database.h"
#include "support/temporary_folder.h"

namespace vantora {
namespace {

constexpr int kPlayers = 1000;
constexpr int kScores = 100000;

/// All the scores are for one event, which is the hardest case.
void Fill(RowDatabase& database) {
  std::vector<DBObject> players;
  std::vector<DBObject> scores;
  for (int i = 0; i < kPlayers; ++i) players.push_back({{kObjectId, std::to_string(i)}, {"player_name", "Pilot"}});
  // Scores go round the players, 100 for each: score 2345 refers to player 345, so every reference
  // has its row.
  for (int i = 0; i < kScores; ++i) {
    scores.push_back({{"event_id", "EVENT"},
                      {"score_type", "Events"},
                      {"score_value", Random().Int(0, 1000000)},
                      {"playerInfo", RowReference{kPlayerInfoClass, std::to_string(i % kPlayers)}}});
  }
  database.ReplaceClass(kPlayerInfoClass, players, Clock::UtcNow());
  database.ReplaceClass(kGameScoreClass, scores, Clock::UtcNow());
}

void TopFiftyScores(benchmark::State& state) {
  // Declared before the database, so it is destroyed after it, once the database is done with its
  // file.
  const TemporaryFolder folder;
  RowDatabase database(folder.Path() + "/cloud.db");
  Fill(database);
  Query query(kGameScoreClass);
  // The filter lets all 100000 rows through, so the order has to be found among all of them to
  // give 50.
  query.WhereEqual("event_id", "EVENT").Include("playerInfo").OrderDescending("score_value").Limit(50);
  for (auto _ : state) benchmark::DoNotOptimize(database.Find(query));
  state.SetItemsProcessed(state.iterations());
}
// A fixed count keeps the library from calling the function again with growing counts, which would
// fill the database each time.
BENCHMARK(TopFiftyScores)->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
}  // namespace vantora
