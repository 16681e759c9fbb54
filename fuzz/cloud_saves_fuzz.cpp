// Saved progress and best scores as the object store answers them: the answer's JSON, then the rows read into the
// items of a progress list and into a player's best scores.
#include "fuzz_world.h"
#include "game/progress/cloud_list.h"
#include "game/progress/score_prefs.h"
#include "services/wire_format.h"

using namespace vantora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartFuzzWorld();
  StoreAnswer answer;
  try {
    answer = ReadAnswer(TextOf(data, size));
  } catch (const std::exception&) {
    return 0;
  }
  ReadAnswer(WriteAnswer(answer));

  for (const DBObject& row : answer.rows) {
    const std::shared_ptr<CloudList> progress = CloudList::Temporary(CloudList::ItemsOfRow(row));
    for (const auto& [name, item] : CloudItemMap(progress->Items)) {
      progress->GetInt(name);
      progress->GetFloat(name);
      progress->GetBool(name);
      progress->GetString(name);
    }
    progress->Version();
    progress->LocalDataChanged();
  }
  const ScoreItemMap best = ScorePrefs::BestOf(answer.rows);
  const std::shared_ptr<ScoreList> scores = ScoreList::Temporary();
  for (const auto& [name, item] : best) scores->SetInt(name, item->score_type, item->value);
  scores->RemoveOldDailyEventScores();
  return 0;
}
