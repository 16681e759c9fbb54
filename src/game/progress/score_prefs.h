#pragma once

#include <optional>

#include "engine/world/event.h"
#include "engine/world/routine.h"
#include "game/progress/score_list.h"

namespace vantora {

/// The player's best scores, and their way to and from the leaderboards.
class ScorePrefs {
 public:
  static inline std::shared_ptr<ScoreList> Current = std::make_shared<ScoreList>();
  static inline Signal<> ScoreDataReloaded;
  static constexpr int event_scores_lifetime = 10;  ///< Days that a daily event's score is kept.
  static inline const std::map<int, std::string> LeagueNames{{1, "Gold"}, {2, "Silver"}, {3, "Bronze"}};

  static int GetInt(std::string_view itemKey, int defaultValue = 0) { return Current->GetInt(itemKey, defaultValue); }
  static int GetInt(ScoreTypes type, int defaultValue = 0) { return Current->GetInt(type, defaultValue); }
  static void SetInt(std::string_view itemKey, ScoreTypes type, int value) { Current->SetInt(itemKey, type, value); }
  static void ClearAllItems() { Current->ClearAllItems(); }

  static std::string PlayerObjectId() { return Current->PlayerObjectId; }
  static void SetPlayerObjectId(std::string id) { Current->PlayerObjectId = std::move(id); }
  static bool LoadItemsFromDevice() { return Current->LoadItemsFromDevice(); }
  static void SaveItemsOnDevice() { Current->SaveItemsOnDevice(); }
  static void SetDownloaded(bool downloaded) { Current->SetDownloaded(downloaded); }
  static void SetUploading(bool uploading) { Current->Uploading = uploading; }
  static bool LocalDataChanged() { return Current->LocalDataChanged(); }
  static bool LocalDataDownloaded() { return Current->LocalDataDownloaded(); }
  static bool LocalDataSaved() { return Current->LocalDataSaved(); }

  /// Throws the live scores away for another account's.
  static void ReplaceData(std::shared_ptr<ScoreList> scoreList);
  static void OnScoreDataReloaded() { ScoreDataReloaded.Raise(); }

  /// The best of downloaded rows for each name. Of equal scores the oldest row counts.
  static ScoreItemMap BestOf(std::vector<DBObject> rows);
  /// Answers the best of that player's rows for each name; none if the server could not be read.
  static void LoadItemsFromDB(const std::string& player_object_id,
                              std::function<void(std::optional<ScoreItemMap>)> callback);
  /// Takes over the server's scores where they are higher. The callback, which may be empty, hears false when the
  /// server was not read, for the game was offline or the read failed: then nothing is taken over and nothing is
  /// marked downloaded.
  static Routine DownloadScoreDataCR(std::function<void(bool read)> callback = {});
  static Routine SaveItemsToDB();
};

}  // namespace vantora
