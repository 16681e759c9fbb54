/*
 * Carries a player's progress to and from that player's row on the server. An upload gathers the
 * items not yet uploaded into a row, sends it, waits frame by frame for the answer and only then
 * marks what was sent. A download runs the other way, from row to items, with item names
 * translated back from column names.
 */
#include "game/progress/cloud_list.h"

#include "engine/base/text.h"
#include "engine/math/scalar.h"
#include "game/online/parse_db_adapter.h"
#include "game/online/pending.h"
#include "game/progress/scoped_flag.h"

namespace vantora {

namespace {

constexpr char kPlayerId[] = "player_id";
constexpr char kVersion[] = "version";

// A column's name may hold neither a hyphen nor a blank.
std::string ColumnOf(std::string_view name) { return ReplaceAll(ReplaceAll(name, "-", "_a__b_"), " ", "_c__d_"); }
// The reverse of `ColumnOf`: "a-b c" is stored as "a_a__b_b_c__d_c" and read back as "a-b c".
std::string NameOfColumn(std::string_view column) {
  return ReplaceAll(ReplaceAll(column, "_a__b_", "-"), "_c__d_", " ");
}

/// Nothing for a kind that no item can have.
std::optional<CloudValue> ValueOfColumn(const DBValue& value) {
  if (const auto* flag = value.As<bool>()) return *flag;
  if (const auto* whole = value.As<std::int64_t>()) return *whole;
  if (const auto* real = value.As<double>()) return *real;
  if (const auto* text = value.As<std::string>()) return *text;
  return std::nullopt;
}

DBObject RowOfChanges(const CloudItemMap& items) {
  DBObject row;
  for (const auto& [name, item] : items) {
    if (!item.Uploaded) row[ColumnOf(name)] = std::visit([](const auto& held) { return DBValue(held); }, item.Value);
  }
  return row;
}

// The highest version comes first if a player has several rows.
Query NewestRowOf(const std::string& player_id) {
  return Query(kCloudPrefsClass).WhereEqual(kPlayerId, player_id).OrderDescending(kVersion);
}

/// Answers the row's id, or "" after a failure.
void Send(DBObject row, const std::string& row_id, std::function<void(std::string)> callback) {
  // An insert answers with a new id but an update only with a bool, so the known id is handed back
  // to give both the same kind of answer.
  if (row_id.empty()) return ParseDBAdapter::InsertDBObjectWithIdRes(kCloudPrefsClass, row, std::move(callback));
  row[kObjectId] = row_id;
  ParseDBAdapter::UpdateDBObject(kCloudPrefsClass, row,
                                 [row_id, callback](bool done) { callback(done ? row_id : ""); });
}

}  // namespace

Routine CloudList::SaveItemsToDB() {
  // `ReplaceData` may drop the list during the wait below, so the coroutine holds it itself.
  const std::shared_ptr<CloudList> keep_alive = shared_from_this();
  const ScopedFlag uploading(Uploading);
  if (PlayerId().empty()) {
    co_await NextFrame();
    co_return;
  }

  const int version = Version();
  // Adding in double keeps the largest int from overflowing in the sum; version 4 goes out as 5.
  const int sent_version = ToInt(version + 1.);
  DBObject row = RowOfChanges(Items);
  row[kPlayerId] = PlayerId();
  row[kVersion] = sent_version;
  // Until the answer comes the list is neither uploaded nor known to match the server.
  Items[kVersion] = CloudItem(kVersion, version);

  const Pending<std::string> row_id;
  Send(std::move(row), ObjectId(), row_id);
  while (!row_id.Ready()) co_await NextFrame();

  // An empty id means failure: the old version stays and the items are still due for upload.
  if (!row_id->empty()) FinishUpload(sent_version, *row_id);
  // A list that was replaced meanwhile no longer owns the device's keys.
  if (AutoSaveOnDevice) SaveItemsOnDevice();
}

void CloudList::FinishUpload(int sent_version, const std::string& row_id) {
  SetVersion(sent_version);
  if (ObjectId() != row_id) SetObjectId(row_id);
  for (auto& [name, item] : Items) {
    item.Downloaded = true;
    // An item marked `UploadAgain` was changed after the row was built. It stays due for upload,
    // and the mark is used up.
    if (item.Uploaded || std::exchange(item.UploadAgain, false)) continue;
    item.Uploaded = true;
    item.Saved = false;
  }
}

CloudItemMap CloudList::ItemsOfRow(const DBObject& row) {
  CloudItemMap items;
  for (const auto& [column, stored] : row) {
    const std::optional<CloudValue> value = ValueOfColumn(stored);
    if (!value) continue;
    const std::string name = NameOfColumn(column);
    CloudItem& item = items[name] = CloudItem(name, *value);
    item.Downloaded = item.Uploaded = true;
  }
  return items;
}

void CloudList::LoadVersionFromDB(const std::string& player_id, std::function<void(std::optional<int>)> callback) {
  ParseDBAdapter::TryGetDBObject(NewestRowOf(player_id).Select({kPlayerId, kVersion}),
                                 [callback](bool answered, ParseDBAdapter::Row row) {
                                   if (!answered) return callback(std::nullopt);
                                   // A missing row or version counts as 0, so a list at version 0
                                   // or above downloads nothing.
                                   callback(row ? row->Number<int>(kVersion).value_or(0) : 0);
                                 });
}

void CloudList::LoadItemsFromDB(const std::string& player_id,
                                std::function<void(std::optional<CloudItemMap>)> callback) {
  ParseDBAdapter::TryGetDBObject(NewestRowOf(player_id), [callback](bool answered, ParseDBAdapter::Row row) {
    if (!answered) return callback(std::nullopt);
    callback(row ? ItemsOfRow(*row) : CloudItemMap());
  });
}

}  // namespace vantora
