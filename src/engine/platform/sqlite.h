#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace vantora {

class SqlError : public std::runtime_error {
 public:
  SqlError(const std::string& reason, bool damaged, bool refuses_writes = false)
      : std::runtime_error(reason), m_damaged(damaged), m_refuses_writes(refuses_writes) {}

  /// The file's content is at fault, rather than the disk or the request.
  bool MeansDamage() const { return m_damaged; }
  /// The file was opened but takes no writes, though its folder would: its header may ask for a newer SQLite, or the
  /// file itself may be read-only. Whether that is damage is the caller's to say.
  bool RefusesWrites() const { return m_refuses_writes; }

 private:
  bool m_damaged;
  bool m_refuses_writes;
};

/// Bytes, as opposed to a text.
struct SqlBlob {
  std::string bytes;
};
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, SqlBlob>;

/// A prepared statement. It must not outlive its database.
class SqlStatement {
 public:
  /// Starts it afresh with these parameters.
  template <class... Values>
  SqlStatement& With(const Values&... values) {
    Reset();
    (Bind(values), ...);
    return *this;
  }
  /// Fills the next parameter.
  void Bind(const SqlValue& value);
  /// Moves to the next row; false at the end.
  bool Step();

  SqlValue Value(int column) const;
  std::int64_t Integer(int column) const;
  std::string Text(int column) const;

 private:
  friend class SqlDatabase;
  explicit SqlStatement(sqlite3_stmt* statement);

  void Reset();

  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_statement;
  int m_bound = 0;
};

/// An SQLite file, used by one thread at a time. Everything here throws `SqlError`.
class SqlDatabase {
 public:
  /// Creates the file if need be; ":memory:" is a database without one.
  explicit SqlDatabase(const std::string& file);

  void Execute(const char* statements);
  SqlStatement Prepare(std::string_view statement);
  /// All of `work` or, if anything throws, none of it.
  void Transact(const std::function<void()>& work);
  /// Throws if the file's structure is damaged.
  void CheckIntegrity();

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database;
};

/// Renames a closed database and its journal to a name that is not taken, and returns that name.
std::string SetDatabaseAside(const std::string& file);
/// Copies a closed database and its journal to a name that is not taken, leaving them as they are; returns that name.
std::string CopyDatabaseAside(const std::string& file);

/// SQLite takes a frame of the write-ahead journal that fails its checksum for the journal's end, and goes on without
/// the commits after it, saying nothing. This reads the journal of the closed database `file` and tells what is wrong
/// when frames of the journal's current round follow one that fails, or the journal's own header is damaged. A frame
/// that fails at the very end is taken for a write that a killed process left half done.
std::optional<std::string> FindJournalDamage(const std::string& file);

}  // namespace vantora
