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

/// What SQLite's refusal says of its cause, as far as a caller has to tell one from another.
enum class SqlFault {
  kDamage,         ///< The file's content is at fault.
  kRefusesWrites,  ///< The file was opened but takes no writes, though its folder would.
  kHeld,           ///< Another connection, in this process or another, holds the file.
  kNoRoom,         ///< The disk is full.
  kNoRights,       ///< The file or its folder may not be opened so.
  kDisk,           ///< The disk itself failed to read or write.
  kOther,          ///< A plain error, such as a format that this SQLite does not know, or the disk's own.
};

class SqlError : public std::runtime_error {
 public:
  SqlError(const std::string& reason, SqlFault fault, std::string file = {})
      : std::runtime_error(reason), m_fault(fault), m_file(std::move(file)) {}

  SqlFault Fault() const { return m_fault; }
  /// The file's content is at fault, rather than the disk or the request.
  bool MeansDamage() const { return m_fault == SqlFault::kDamage; }
  /// The file was opened but takes no writes, though its folder would: its header may ask for a newer SQLite, or the
  /// file itself may be read-only. Whether that is damage is the caller's to say.
  bool RefusesWrites() const { return m_fault == SqlFault::kRefusesWrites; }
  /// The database's file; empty when that is not known.
  const std::string& File() const { return m_file; }

 private:
  SqlFault m_fault;
  std::string m_file;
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
  /// Closing then leaves the journal as it is, rather than moving its commits into the file.
  void KeepJournalOnClose();
  /// Whether SQLite opened the file only to read it, as it does without a word when its header asks for a newer
  /// SQLite. Known only once something has been read.
  bool OnlyReads();
  /// How long a statement waits for another connection that holds the file before it throws: 2 s unless set.
  void WaitWhileHeld(int milliseconds);

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database;
};

/// Renames a closed database and its journal to a name that is not taken, and returns that name.
std::string SetDatabaseAside(const std::string& file);
/// Copies a closed database and its journal to a name that is not taken, leaving them as they are; returns that name.
std::string CopyDatabaseAside(const std::string& file);
/// Copies the file `from` to a new file `to` that only its owner may read and write. A failure throws
/// `std::filesystem::filesystem_error` with the system's own reason, such as a full disk, and leaves no part of a copy.
void CopyFile(const std::string& from, const std::string& to);

/// SQLite takes a frame of the write-ahead journal that fails its checksum for the journal's end, and goes on without
/// the commits after it, saying nothing. This reads the journal of the closed database `file` and tells what is wrong
/// when frames of the journal's current round follow one that fails, or the journal's own header is damaged. A frame
/// that fails at the very end is taken for a write that a killed process left half done.
std::optional<std::string> FindJournalDamage(const std::string& file);

}  // namespace vantora
