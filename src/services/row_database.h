#pragma once

#include <string>
#include <vector>

#include "engine/platform/sqlite.h"
#include "services/object_store.h"

namespace vantora {

/// The object store's rows in an SQLite file. It answers at once and trusts its caller with every class. A malformed
/// request throws `std::invalid_argument`, trouble with the file `SqlError`, and neither changes anything.
class RowDatabase {
 public:
  /// ":memory:" keeps no file.
  explicit RowDatabase(const std::string& file);

  std::vector<DBObject> Find(const Query& query);
  std::int64_t Count(const Query& query);
  /// Returns the row's id. An id that no row has makes a row with that id, so that a device whose row was deleted by
  /// another's merge can go on saving.
  std::string Save(const std::string& class_name, const DBObject& columns, UtcTime now,
                   const std::vector<std::string>& unset = {});
  void Delete(const std::string& class_name, const std::string& id);
  void ReplaceClass(const std::string& class_name, const std::vector<DBObject>& rows, UtcTime now);

  void CheckIntegrity() { m_database.CheckIntegrity(); }

 private:
  class Reader;
  class Writer;

  SqlDatabase m_database;
};

}  // namespace vantora
