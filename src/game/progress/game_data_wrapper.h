#pragma once

#include <functional>
#include <optional>

#include "engine/world/event.h"
#include "engine/world/routine.h"
#include "game/progress/game_data_item.h"

namespace vantora {

/// Tuning that the server can change without a new build, cached on the device. A reader passes its present value as
/// the default, and reads again after `GameDataUpdated`.
class GameDataWrapper {
 public:
  static constexpr std::string_view s_GameDataLocalData = "Vx2.GameData_2021_07_10";
  static constexpr std::string_view s_GameDataLocalVersion = "Vx2.Version_2021_07_10";

  static inline std::vector<GameDataItem> Items;
  static inline bool DataLoading = false;     ///< `CheckVersionAndUpdateCR` is running.
  static inline bool DataDownloaded = false;  ///< The cache is known to be current.
  static inline Signal<> GameDataUpdated;

  /// Null if there is none. Good until the configuration is next replaced.
  static const GameDataItem* GetItem(std::string_view item_key);
  // The "value" of that item, or the default.
  static float DeserializeKey(std::string_view key, float default_value);
  static int DeserializeKey(std::string_view key, int default_value);
  static std::string DeserializeKey(std::string_view key, std::string_view default_value);
  /// Puts the value that the server gives that key in `value`, which is kept when it gives none. A bool is read as
  /// an int.
  template <class Value>
  static void Tune(std::string_view key, Value& value) {
    value = DeserializeKey(key, value);
  }

  /// Whether `lower` is older, part by part. Further parts of `higher` do not count; a malformed version is older.
  static bool CompareVersions(std::string_view lower, std::string_view higher);
  static std::string GetVersionFromDevice();
  static void SaveItemsOnDevice(const std::vector<GameDataItem>& items);
  /// False, and no items, if there is no cache.
  static bool LoadItemsFromDevice();

  static Routine CheckVersionAndUpdateCR(bool force_reload);
  static void GetVersionFromDB(std::function<void(std::string)> callback);
  /// Answers no items unless both tables could be read.
  static void LoadItemsFromDB(std::function<void(std::vector<GameDataItem>)> callback);
  static void OnGameDataUpdated() { GameDataUpdated.Raise(); }
};

}  // namespace vantora
