/*
 * Moves best scores between the live list and the rows on the server. A download loads the
 * device's scores, waits for the first connection check, asks for the player's rows, reduces them
 * to the best for each name and takes over those that beat the local ones. An upload walks a copy
 * of the list and sends the items whose Uploaded mark is down, with a bounded number of requests
 * under way. Both run over many frames, during which the scores or the account may change.
 */
#include "game/progress/score_prefs.h"

#include "engine/base/class_state.h"

#include <algorithm>

#include "game/online/connection_checker.h"
#include "game/online/global_ex.h"
#include "game/online/internet_time.h"
#include "game/online/parse_db_adapter.h"
#include "game/online/pending.h"
#include "game/progress/scoped_flag.h"
#include "game/progress/social_player_info.h"

namespace vantora {

VANTORA_CLASS_STATE(ScorePrefs, ClassState::StartingValues(ScorePrefs::ScoreDataReloaded));
// The scores are an object of their own, which a reset makes again rather than shares with the start.
VANTORA_CLASS_STATE(ScoreList,
                    ClassState::Reset(Lasting::kProcess, [] { ScorePrefs::Current = std::make_shared<ScoreList>(); }));

namespace {

constexpr char kPlayer[] = "playerInfo";
constexpr char kValue[] = "score_value";
constexpr char kType[] = "score_type";
constexpr char kEventId[] = "event_id";
constexpr int kMostRows = 500;
constexpr int kMostRequests = 6;

RowReference PlayerRow(const std::string& id) { return {kPlayerInfoClass, id, nullptr}; }

std::string ProfileRowId() { return GlobalEx::player ? GlobalEx::player->ObjectId : ""; }

/// These two are named after their type; all others after their event.
bool IsOverall(std::string_view name) { return name == "Campaign" || name == "Survival"; }

UtcTime CreationTime(const DBObject& row) {
  const UtcTime* time = row.Value(kCreatedAt).As<UtcTime>();
  return time ? *time : kMinTime;
}

DBObject RowOf(const ScoreItem& item, const std::string& player_object_id) {
  DBObject row{{kObjectId, item.ObjectId}, {kPlayer, PlayerRow(player_object_id)}, {kValue, item.value}};
  // The name decides over score_type, because an item loaded without a stored type comes back as
  // Events even if it is called "Campaign".
  row[kType] = IsOverall(item.Name) ? item.Name : NameOf(item.score_type);
  if (!IsOverall(item.Name)) row[kEventId] = item.Name;
  return row;
}

/// Null for a row that is no best score.
std::shared_ptr<ScoreItem> ItemOf(const DBObject& row) {
  const std::string type_name = row.Text(kType);
  const auto type = ParseEnum<ScoreTypes>(type_name);
  const auto value = row.Number<int>(kValue);
  const std::string name = IsOverall(type_name) ? type_name : row.Text(kEventId);
  if (!type || type == ScoreTypes::Level || !value || name.empty()) return nullptr;

  auto item = std::make_shared<ScoreItem>();
  item->ObjectId = row.Text(kObjectId);
  item->Name = name;
  item->value = *value;
  item->score_type = *type;
  item->CreatedAt = CreationTime(row);
  item->Downloaded = item->Uploaded = true;
  return item;
}

}  // namespace

ScoreItemMap ScorePrefs::BestOf(std::vector<DBObject> rows) {
  // Newest first, so that the <= below lets an older row replace an equal one. Rows of 700, 900
  // and 900 made on days 3, 2 and 1 leave the 900 of day 1. A row without a time sorts last and so
  // wins a tie.
  std::ranges::stable_sort(rows, std::greater(), CreationTime);
  ScoreItemMap best;
  for (const DBObject& row : rows) {
    const std::shared_ptr<ScoreItem> item = ItemOf(row);
    if (!item) continue;
    std::shared_ptr<ScoreItem>& known = best[item->Name];
    if (!known || known->value <= item->value) known = item;
  }
  return best;
}

namespace {

void AdoptHigherScores(ScoreList& live, const ScoreItemMap& downloaded) {
  for (const auto& [name, theirs] : downloaded) {
    std::shared_ptr<ScoreItem>& ours = live.Items[name];
    // Taking the whole item brings the server's row id and marks along. Ours at 800 gives way to
    // 900, while an equal or higher one stays with its own Uploaded mark, so a score still to be
    // sent is not forgotten.
    if (!ours || ours->value < theirs->value) ours = theirs;
  }
  live.SetDownloaded(true);
  live.RemoveOldDailyEventScores();
  live.SaveItemsOnDevice();
}

}  // namespace

void ScoreItem::SaveToDB(DBObject dbObject, std::function<void()> callback) {
  // The lambda holds the item by shared pointer, since the list may let go of it before the answer
  // comes. The item must already be owned by one for shared_from_this to work.
  const auto finish = [self = shared_from_this(), sent = value, callback](bool done) {
    // Sent is not read: the server keeps the greater of its own and this, and may hold another row of the same name.
    if (done) {
      // If 900 was sent and the score rose to 950 meanwhile, the mark stays down and the next
      // upload sends 950. Saved goes down so that the next SaveItemsOnDevice stores the new mark.
      self->Uploaded = self->value == sent;
      self->Saved = false;
    }
    callback();
  };
  if (!ObjectId.empty()) return ParseDBAdapter::UpdateDBObject(kGameScoreClass, dbObject, finish);

  ParseDBAdapter::InsertDBObjectWithIdRes(kGameScoreClass, dbObject,
                                          [self = shared_from_this(), finish](std::string id) {
                                            // An empty id means that the insert failed. The
                                            // callback still runs, or SaveItemsToDB would wait for
                                            // this request without end.
                                            if (!id.empty()) {
                                              self->ObjectId = id;
                                              if (self->score_type == ScoreTypes::Events)
                                                self->CreatedAt = InternetTime::UTCNow();
                                            }
                                            finish(!id.empty());
                                          });
}

void ScorePrefs::ReplaceData(std::shared_ptr<ScoreList> scoreList) {
  // The old scores go first: the new list may use the same keys, and clearing after the save would
  // wipe what it wrote.
  Current->ClearAllItems();
  Current = std::move(scoreList);
  Current->LoadedFromDevice = Current->AutoSaveOnDevice = true;
  Current->Uploading = false;
  Current->SaveItemsOnDevice();
  OnScoreDataReloaded();
}

void ScorePrefs::LoadItemsFromDB(const std::string& player_object_id,
                                 std::function<void(std::optional<ScoreItemMap>)> callback) {
  SetPlayerObjectId(player_object_id);
  const std::string daily = NameOf(ScoreTypes::Events);
  const UtcTime cutoff = InternetTime::UTCNow() - std::chrono::days(event_scores_lifetime);
  const Query own = Query(kGameScoreClass).WhereEqual(kPlayer, PlayerRow(player_object_id));
  // Daily rows past the cutoff are left out, as RemoveOldDailyEventScores would drop them at once.
  // The other kinds have no age limit.
  const Query query = Query::Either(Query(own).WhereEqual(kType, daily).WhereGreater(kCreatedAt, cutoff),
                                    Query(own).WhereNotEqual(kType, daily))
                          .Limit(kMostRows);
  ParseDBAdapter::TryGetAllDBObjectsWithDbTimes(query, [callback](bool answered, ParseDBAdapter::Rows rows) {
    if (!answered) return callback(std::nullopt);
    callback(BestOf(std::move(rows)));
  });
}

Routine ScorePrefs::DownloadScoreDataCR(std::function<void(bool read)> callback) {
  LoadItemsFromDevice();
  co_await NextFrame();
  while (!ConnectionChecker::FirstTimeChecked()) co_await NextFrame();

  // A read that was never made is no read: offline, the server may still hold a higher score than any here.
  bool read = false;
  if (ConnectionChecker::Connected() && GlobalEx::player) {
    const std::string player_row = ProfileRowId();
    const Pending<std::optional<ScoreItemMap>> downloaded;
    LoadItemsFromDB(player_row, downloaded);
    while (!downloaded.Ready()) co_await NextFrame();
    // An unread server is no empty one, and if the account changed meanwhile, the answer is about somebody else.
    read = downloaded->has_value() && PlayerObjectId() == player_row;
    if (read) AdoptHigherScores(*Current, **downloaded);
  }
  if (callback) callback(read);
}

Routine ScorePrefs::SaveItemsToDB() {
  // ReplaceData may swap Current while the routine waits, so it keeps to the list it began with,
  // whose Uploading flag stays up until the last answer.
  const std::shared_ptr<ScoreList> list = Current;
  const ScopedFlag uploading(list->Uploading);
  if (list->PlayerObjectId.empty()) {
    if (ProfileRowId().empty()) {
      co_await NextFrame();
      co_return;
    }
    list->PlayerObjectId = ProfileRowId();
    list->SaveItemsOnDevice();
  }

  const std::string player_row = list->PlayerObjectId;
  // Scores may be added or deleted between frames, which would upset a loop over the live map. The
  // copy shares the items, so a score raised before its turn goes out with its new value.
  const ScoreItemMap items = list->Items;
  const auto in_flight = std::make_shared<int>(0);
  for (const auto& entry : items) {
    ScoreItem& item = *entry.second;
    if (item.Uploaded) continue;
    ++*in_flight;
    item.SaveToDB(RowOf(item, player_row), [in_flight] { --*in_flight; });
    // At least one frame passes after each request. With six under way, the loop waits until an
    // answer brings the count down to five.
    do {
      co_await NextFrame();
    } while (*in_flight >= kMostRequests);
  }
  while (*in_flight > 0) co_await NextFrame();
}

}  // namespace vantora
