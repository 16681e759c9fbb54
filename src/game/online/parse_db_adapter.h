#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/world/routine.h"
#include "game/online/social_types.h"
#include "services/object_store.h"

namespace vantora {

class ScoreList;
struct SocialPlayerInfo;
class Texture;

/// The game's only way to the object store. Every operation answers once, in a later frame or, if the store refuses
/// the request outright, inside the call. A failure is answered with an empty value. An answer may outlive whoever
/// asked, so a callback should capture shared state, never a routine's locals.
class ParseDBAdapter {
 public:
  using Row = std::optional<DBObject>;
  using Rows = std::vector<DBObject>;
  using Player = std::shared_ptr<SocialPlayerInfo>;
  using Scores = std::shared_ptr<ScoreList>;

  /// How often the game repeats a failed read.
  static constexpr int kRetries = 2;

  // Reads. Every row comes with its "objectId".

  static void GetDBObject(Query query, std::function<void(Row)> callback, int tryAgain = kRetries);
  static void GetAllDBObjects(Query query, std::function<void(Rows)> callback, int tryAgain = kRetries);
  /// Also with "createdAt" and "updatedAt".
  static void GetAllDBObjectsWithDbTimes(Query query, std::function<void(Rows)> callback, int tryAgain = kRetries);
  static void GetDBObjectsCount(Query query, std::function<void(int)> callback);

  // The same for callers that must not take a failed read for an empty one: `answered` is false after a failure.

  static void TryGetDBObject(Query query, std::function<void(bool answered, Row)> callback, int tryAgain = kRetries);
  static void TryGetAllDBObjectsWithDbTimes(Query query, std::function<void(bool answered, Rows)> callback,
                                            int tryAgain = kRetries);

  /// A fetched row without its two times.
  static Row CreateDBObject(const DBObject* fetched);

  // Writes. They are never repeated, and the callback may be empty.

  /// Takes "objectId" out of `row` first.
  static void InsertDBObject(const std::string& class_name, DBObject& row, std::function<void(bool)> callback);
  static void InsertDBObjectWithIdRes(const std::string& class_name, DBObject& row,
                                      std::function<void(std::string)> callback);
  /// Columns that `row` lacks keep their values. Without an "objectId" it inserts.
  static void UpdateDBObject(const std::string& class_name, const DBObject& row, std::function<void(bool)> callback);
  static void DeleteDBObject(const std::string& class_name, const std::string& id, std::function<void(bool)> callback);
  /// An update that unsets those of `keysToDelete` that `row` holds.
  static void DeleteColumsInDBObject(const std::string& class_name, const std::vector<std::string>& keysToDelete,
                                     const DBObject& row, std::function<void(bool)> callback);

  // Profiles, photos and scores

  static void GetPlayerInfo(const std::string& player_id, std::function<void(Player)> callback);
  static void GetPlayerInfoBySocialID(SocialTypes kind, const std::string& id, std::function<void(Player)> callback);
  /// Answers the row's id, which it leaves to the caller to store in the profile.
  static void SavePlayerInfo(const SocialPlayerInfo& player, std::function<void(std::string)> callback);
  /// Gives the profile a new `PhotoID` when the store has no row for its present one.
  static void SavePlayerPhoto(const Player& player, Ref<Texture> photo, std::function<void(bool)> callback);
  /// The list is none only when a read failed.
  static void GetScoreListWithPlayerInfo(const std::string& id, SocialTypes kind,
                                         std::function<void(Player, Scores)> callback);
  static void GetScoreListWithPlayerInfo(const std::string& player_id, std::function<void(Player, Scores)> callback);
  static void DeletePlayerInfo(const SocialPlayerInfo& player, std::function<void(bool)> callback);
  static Routine DeletePhoto(std::string photo_id);
  static void SaveMergeLog(const SocialPlayerInfo& local, const SocialPlayerInfo& server);
  static Routine MergeDevicesAndChallengesAndChat(std::string merged_id, std::string deleted_id);
};

}  // namespace vantora
