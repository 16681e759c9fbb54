/*
 * Turns the game's reads and writes into store requests and the store's answers into plain values.
 * The row reads are layered: the simpler forms wrap the callback and hand on to
 * TryGetAllDBObjectsWithDbTimes, where the request is sent and a failure repeated. Saves and
 * deletes are sent once, without a retry. Nothing is kept here between calls, as whatever an
 * answer needs travels in the captured callback.
 */
#include "game/online/parse_db_adapter.h"

#include <algorithm>

#include "services/services.h"

namespace vantora {
namespace {

/// A refusal is answered at once, as a failure that is not worth repeating.
void Send(StoreRequest request, const ObjectStore::Done& done) {
  // The choice of kLost matters to TryGetAllDBObjectsWithDbTimes, which repeats only kFailed. A
  // refusal reported as kFailed would be sent again at once, nested inside the first call.
  if (!Services::Store().Send(std::move(request), done)) done({StoreOutcome::kLost});
}

void Write(StoreRequest request, std::function<void(bool)> callback) {
  Send(std::move(request), [callback](const StoreAnswer& answer) {
    if (callback) callback(answer.Succeeded());
  });
}

void DropTimes(DBObject& row) {
  row.erase(kCreatedAt);
  row.erase(kUpdatedAt);
}

}  // namespace

void ParseDBAdapter::TryGetAllDBObjectsWithDbTimes(Query query, std::function<void(bool, Rows)> callback,
                                                   int tryAgain) {
  // Query and callback are captured by copy because the answer can come after this call has
  // returned. With tryAgain at 2 there are at most three requests: the first, then repeats with 1
  // and 0 left.
  Send(StoreRequest::Find(query), [=](StoreAnswer answer) {
    if (answer.outcome == StoreOutcome::kFailed && tryAgain > 0) {
      TryGetAllDBObjectsWithDbTimes(query, callback, tryAgain - 1);
    } else {
      callback(answer.Succeeded(), std::move(answer.rows));
    }
  });
}

void ParseDBAdapter::TryGetDBObject(Query query, std::function<void(bool, Row)> callback, int tryAgain) {
  const auto take_first = [callback](bool answered, const Rows& rows) {
    // No row comes out both after a failed read and when nothing matched, so only `answered` tells
    // the two apart.
    callback(answered, CreateDBObject(rows.empty() ? nullptr : &rows.front()));
  };
  TryGetAllDBObjectsWithDbTimes(query.Limit(1), take_first, tryAgain);
}

void ParseDBAdapter::GetDBObject(Query query, std::function<void(Row)> callback, int tryAgain) {
  const auto answer = [callback](bool, Row row) { callback(std::move(row)); };
  TryGetDBObject(std::move(query), answer, tryAgain);
}

void ParseDBAdapter::GetAllDBObjectsWithDbTimes(Query query, std::function<void(Rows)> callback, int tryAgain) {
  const auto answer = [callback](bool, Rows rows) { callback(std::move(rows)); };
  TryGetAllDBObjectsWithDbTimes(std::move(query), answer, tryAgain);
}

void ParseDBAdapter::GetAllDBObjects(Query query, std::function<void(Rows)> callback, int tryAgain) {
  const auto answer = [callback](Rows rows) {
    std::ranges::for_each(rows, DropTimes);
    callback(std::move(rows));
  };
  GetAllDBObjectsWithDbTimes(std::move(query), answer, tryAgain);
}

void ParseDBAdapter::GetDBObjectsCount(Query query, std::function<void(int)> callback) {
  Send(StoreRequest::Count(std::move(query)), [callback](const StoreAnswer& answer) {
    // The count arrives as text. One that does not parse becomes 0, and a negative one such as -3
    // is raised to 0.
    callback(std::max(0, StoredNumber<int>(answer.value.ToString()).value_or(0)));
  });
}

ParseDBAdapter::Row ParseDBAdapter::CreateDBObject(const DBObject* fetched) {
  if (!fetched) return std::nullopt;
  DBObject row = *fetched;
  DropTimes(row);
  return row;
}

void ParseDBAdapter::InsertDBObject(const std::string& class_name, DBObject& row, std::function<void(bool)> callback) {
  // With an id left in the row, the save below would be aimed at that existing row instead of
  // making a new one.
  row.erase(kObjectId);
  UpdateDBObject(class_name, row, std::move(callback));
}

void ParseDBAdapter::InsertDBObjectWithIdRes(const std::string& class_name, DBObject& row,
                                             std::function<void(std::string)> callback) {
  row.erase(kObjectId);
  Send(StoreRequest::Save(class_name, row), [callback](const StoreAnswer& answer) {
    if (callback) callback(answer.value.ToString());
  });
}

void ParseDBAdapter::UpdateDBObject(const std::string& class_name, const DBObject& row,
                                    std::function<void(bool)> callback) {
  DeleteColumsInDBObject(class_name, {}, row, std::move(callback));
}

void ParseDBAdapter::DeleteDBObject(const std::string& class_name, const std::string& id,
                                    std::function<void(bool)> callback) {
  Write(StoreRequest::Delete(class_name, id), std::move(callback));
}

void ParseDBAdapter::DeleteColumsInDBObject(const std::string& class_name, const std::vector<std::string>& keysToDelete,
                                            const DBObject& row, std::function<void(bool)> callback) {
  // A row that has the id column but no usable id in it is refused, so that a spoilt update cannot
  // turn into an insert. A row without the column passes and inserts.
  if (row.contains(kObjectId) && !row.Has(kObjectId)) {
    if (callback) callback(false);
    return;
  }
  std::vector<std::string> unset = keysToDelete;
  // With keys a and b and a row that holds only a, just a is unset. UpdateDBObject passes no keys,
  // so it unsets nothing.
  std::erase_if(unset, [&](const std::string& key) { return !row.contains(key); });
  Write(StoreRequest::Save(class_name, row, std::move(unset)), std::move(callback));
}

}  // namespace vantora
