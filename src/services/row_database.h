#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/sqlite.h"
#include "services/object_store.h"

namespace vantora {

/// How much one answer may hold; a larger one is refused whole rather than cut short, so that no reader takes a part
/// for all there is. Bytes are counted as they go between the game and the server.
struct AnswerLimits {
  int rows = INT_MAX;
  std::size_t bytes = SIZE_MAX;
};

/// The object store's rows in an SQLite file. It answers at once and trusts its caller with every class. A malformed
/// request throws `std::invalid_argument`, trouble with the file `SqlError`, and neither changes anything.
class RowDatabase {
 public:
  /// ":memory:" keeps no file.
  explicit RowDatabase(const std::string& file);

  /// Throws `std::invalid_argument` for an answer past the limits.
  std::vector<DBObject> Find(const Query& query, const AnswerLimits& limits = {});
  std::int64_t Count(const Query& query);
  /// Returns the row's id. An id that no row has makes a row with that id, so that a device whose row was deleted by
  /// another's merge can go on saving. A row that would hold more than `most_bytes`, its names included, is left as
  /// it was and throws `std::invalid_argument`.
  std::string Save(const std::string& class_name, const DBObject& columns, UtcTime now,
                   const std::vector<std::string>& unset = {}, std::size_t most_bytes = SIZE_MAX);
  void Delete(const std::string& class_name, const std::string& id);
  void ReplaceClass(const std::string& class_name, const std::vector<DBObject>& rows, UtcTime now);

  /// What the file's pages in use take, which deleted rows give back for later rows.
  std::int64_t StoredBytes();

  void CheckIntegrity() { m_database.CheckIntegrity(); }
  /// As `SqlDatabase::WaitWhileHeld`.
  void WaitWhileHeld(int milliseconds) { m_database.WaitWhileHeld(milliseconds); }

 private:
  class Reader;
  class Writer;

  SqlDatabase m_database;
};

}  // namespace vantora
