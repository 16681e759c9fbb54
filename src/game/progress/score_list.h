#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/platform/calendar.h"
#include "game/progress/score_types.h"
#include "game/progress/sync_item.h"

namespace vantora {

class DBObject;

/// One best score, with a row of its own on the server.
struct ScoreItem : SyncItem, std::enable_shared_from_this<ScoreItem> {
  static std::shared_ptr<ScoreItem> LoadFromDevice(std::string name, std::string_view prefix);

  void SaveOnDevice(std::string_view prefix, bool saveAfterWrite);
  void DeleteFromDevice(std::string_view prefix) const;
  /// Inserts or updates its row, and calls back after any answer.
  void SaveToDB(DBObject dbObject, std::function<void()> callback);

  std::string Name;  ///< An event's identifier, "Campaign" or "Survival".
  int value = 0;
  ScoreTypes score_type = ScoreTypes::Events;
  UtcTime CreatedAt = kMinTime;  ///< Daily scores expire by it.
};

using ScoreItemMap = std::map<std::string, std::shared_ptr<ScoreItem>, std::less<>>;

/// One player's best scores, mirrored on the device. It loads itself when first used.
class ScoreList {
 public:
  /// On the device, under keys that start with `prefix`.
  explicit ScoreList(std::string prefix = "");
  /// A list for downloaded scores: it counts as loaded and never touches the device by itself.
  static std::shared_ptr<ScoreList> Temporary();

  int GetInt(std::string_view itemKey, int defaultValue = 0);
  int GetInt(ScoreTypes type, int defaultValue = 0) { return GetInt(NameOf(type), defaultValue); }
  /// Only ever raises a score, unless told to overwrite it.
  void SetInt(std::string_view itemKey, ScoreTypes type, int value, bool overwriteValue = false);
  bool HasKey(std::string_view itemKey);
  void DeleteKey(std::string_view itemKey);
  void ClearAllItems();
  /// True if any went.
  bool RemoveOldDailyEventScores();

  // As in `CloudList`.
  void SetDownloaded(bool downloaded);
  bool LocalDataChanged();
  bool LocalDataDownloaded() const;
  bool LocalDataSaved() const;
  /// What the device holds counts as unread: another device may have raised a shared score since this one last read.
  bool LoadItemsFromDevice();
  void SaveItemsOnDevice();

  bool LoadedFromDevice = false;
  bool AutoSaveOnDevice = true;
  bool Uploading = false;
  ScoreItemMap Items;
  std::string PlayerObjectId;  ///< The profile row that the score rows point to.
  const std::string PreFix;
  const std::string ItemListPrefsLabel;
  const std::string PlayerObjectIdPrefsLabel;

 private:
  bool ReadIndex();
  void RebuildIndex();
  void WriteIndex() const;

  std::set<std::string> itemList;  ///< The index as the device has it.
};

}  // namespace vantora
