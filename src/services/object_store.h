#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/query.h"

namespace vantora {

// The classes that players write.
inline constexpr char kPlayerInfoClass[] = "PlayerInfo_Android";
inline constexpr char kPlayerPhotoClass[] = "PlayerPhoto_Android";
inline constexpr char kGameScoreClass[] = "GameScore_Android";
inline constexpr char kCloudPrefsClass[] = "CloudPrefs_Android";
inline constexpr char kMergeLogClass[] = "Merged";

// The classes that only whoever runs the store writes.
inline constexpr char kLiveEventsClass[] = "Events_20_11";
inline constexpr char kMissionEventsClass[] = "Vx2_And_99_Mis_Events";
inline constexpr char kMissionEventsTestClass[] = "Vx2_And_99_Mis_Events_Test";
inline constexpr char kVersionClass[] = "Vx2_And_97_Version_22_06";
inline constexpr char kMissionTuningClass[] = "Vx2_And_97_Mission_22_06";
inline constexpr char kSettingsClass[] = "Vx2_And_97_Settings_22_06";

/// The store's one function; it answers the time as text.
inline constexpr char kUtcTimeFunction[] = "getUtcTime";

VANTORA_ENUM(StoreOperation, kFind, kCount, kSave, kDelete, kCall);

struct StoreRequest {
  static StoreRequest Find(Query query);
  static StoreRequest Count(Query query);
  /// Changes the named columns of the row whose id is among them; without an id it inserts.
  static StoreRequest Save(std::string class_name, DBObject columns, std::vector<std::string> unset = {});
  static StoreRequest Delete(std::string class_name, std::string id);
  static StoreRequest Call(std::string function);

  StoreOperation operation = StoreOperation::kFind;
  Query query{""};  ///< Of a write only the class counts; of a call, the class name is the function's.
  DBObject columns;
  std::vector<std::string> unset;
  /// Of a find: made only to save a row of its class, so held back while the store refuses such saves.
  bool to_save = false;
};

/// `kFailed` comes with a reason and may be worth repeating; `kLost` is a failure without one.
VANTORA_ENUM(StoreOutcome, kDone, kFailed, kLost, kCancelled);

struct StoreAnswer {
  static StoreAnswer Failure(std::string reason) { return {StoreOutcome::kFailed, std::move(reason)}; }
  bool Succeeded() const { return outcome == StoreOutcome::kDone; }

  StoreOutcome outcome = StoreOutcome::kDone;
  std::string error;
  std::vector<DBObject> rows;  ///< Each with its id and its two times.
  DBValue value;               ///< A count, a saved row's id, or a function's result.
};

/// Rows in classes without a schema, somewhere outside the game.
class ObjectStore {
 public:
  using Done = std::function<void(StoreAnswer)>;

  virtual ~ObjectStore() = default;

  /// `done` is called once, in the input phase of a later frame. False, and no call, if the request is refused
  /// outright.
  [[nodiscard]] virtual bool Send(StoreRequest request, Done done) = 0;
};

}  // namespace vantora
