/*
 * Wraps SQLite's handles in owning types and turns its error codes into SqlError with a fault that
 * callers can act on. A statement is prepared from a database, bound from left to right, stepped
 * row by row and reset for another run. Beside that stand helpers that work on the files
 * themselves: they move or copy a database together with its write-ahead journal, and check that
 * journal for damage without SQLite's help.
 */
#include "engine/platform/sqlite.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <sqlite3.h>

namespace vantora {
namespace {

// How long a statement waits for another connection's lock before it fails as held; WaitWhileHeld
// replaces it.
constexpr int kBusyMilliseconds = 2000;

// The write-ahead journal: a header, then frames of a header and one page each. Its fields are big-endian.
constexpr std::size_t kJournalHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kJournalMagic = 0x377f0682;  ///< The lowest bit chooses the byte order of checksummed words.

// The caller makes sure that four bytes are there. The step through unsigned char keeps bytes from
// 0x80 up from being widened as negative numbers.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

/// The journal's running checksum over `size` bytes from `at`, a multiple of 8.
void AddToChecksum(const std::string& bytes, std::size_t at, std::size_t size, bool big_endian,
                   std::array<std::uint32_t, 2>& sum) {
  const auto word = [&](std::size_t i) {
    const std::uint32_t value = BigEndian(bytes, i);
    // Swaps the four bytes, as the word was read big-endian but is summed as little-endian:
    // 0x01020304 becomes 0x04030201.
    return big_endian ? value : (value >> 24 | (value >> 8 & 0xff00) | (value << 8 & 0xff0000) | value << 24);
  };
  // Each half of the sum feeds the other, so the order of the words counts. `sum` carries on from
  // the call before, and its unsigned overflow is part of the method.
  for (std::size_t i = at; i < at + size; i += 8) {
    sum[0] += word(i) + sum[1];
    sum[1] += word(i + 4) + sum[0];
  }
}

// Counts up until neither the name nor its "-wal" is taken: "a.db.damaged-1", then
// "a.db.damaged-2". A journal left without its database also blocks a name, or it would end up
// beside a database that it does not belong to.
std::string FreeNameBeside(const std::string& file) {
  namespace fs = std::filesystem;
  std::string aside;
  for (int number = 1; aside.empty() || fs::exists(aside) || fs::exists(aside + "-wal"); ++number) {
    aside = fmt::format("{}.damaged-{}", file, number);
  }
  return aside;
}

SqlFault FaultOf(sqlite3* database, int code) {
  // Extended codes keep the basic code in their low byte: 778, a failed write, is 10
  // (SQLITE_IOERR) with 3 above it.
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return SqlFault::kDamage;
    case SQLITE_READONLY:
      // A folder that takes no new files is the folder's fault, not the file's.
      return sqlite3_extended_errcode(database) == SQLITE_READONLY_DIRECTORY ? SqlFault::kNoRights
                                                                             : SqlFault::kRefusesWrites;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return SqlFault::kHeld;
    case SQLITE_FULL: return SqlFault::kNoRoom;
    case SQLITE_IOERR:
      // A quota that is used up is an error of the disk to SQLite, and only the system's own error tells them apart.
      switch (database ? sqlite3_system_errno(database) : 0) {
        case ENOSPC:
        case EDQUOT: return SqlFault::kNoRoom;
        case EACCES:
        case EPERM: return SqlFault::kNoRights;
        default: return SqlFault::kDisk;
      }
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return SqlFault::kNoRights;
    default: return SqlFault::kOther;
  }
}

void Check(sqlite3* database, int code) {
  if (code == SQLITE_OK) return;
  // The handle is null if SQLite had no memory even for that, and a database in memory has no file
  // name; the error then carries an empty one.
  const char* file = database ? sqlite3_db_filename(database, "main") : nullptr;
  throw SqlError(sqlite3_errmsg(database), FaultOf(database, code), file ? file : "");
}

}  // namespace

SqlStatement::SqlStatement(sqlite3_stmt* statement) : m_statement(statement, sqlite3_finalize) {}

// The result is not checked, because sqlite3_reset repeats the failure of the last step, which
// Step has already thrown. Old bindings stay in the statement until Bind overwrites them, starting
// again from the first.
void SqlStatement::Reset() {
  sqlite3_reset(m_statement.get());
  m_bound = 0;
}

void SqlStatement::Bind(const SqlValue& value) {
  sqlite3_stmt* statement = m_statement.get();
  // SQLite numbers its parameters from 1, so the count is raised before use.
  const int index = ++m_bound;
  int code;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    code = sqlite3_bind_int64(statement, index, *integer);
  } else if (const auto* real = std::get_if<double>(&value)) {
    code = sqlite3_bind_double(statement, index, *real);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so `value` may go away before the statement
    // runs.
    code = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  } else if (const auto* blob = std::get_if<SqlBlob>(&value)) {
    code = sqlite3_bind_blob64(statement, index, blob->bytes.data(), blob->bytes.size(), SQLITE_TRANSIENT);
  } else {
    code = sqlite3_bind_null(statement, index);
  }
  Check(sqlite3_db_handle(statement), code);
}

// True while there is a row to read, false at the end; anything else throws.
bool SqlStatement::Step() {
  const int code = sqlite3_step(m_statement.get());
  if (code != SQLITE_ROW && code != SQLITE_DONE) Check(sqlite3_db_handle(m_statement.get()), code);
  return code == SQLITE_ROW;
}

SqlValue SqlStatement::Value(int column) const {
  switch (sqlite3_column_type(m_statement.get(), column)) {
    case SQLITE_INTEGER: return Integer(column);
    case SQLITE_FLOAT: return sqlite3_column_double(m_statement.get(), column);
    case SQLITE_TEXT: return Text(column);
    case SQLITE_BLOB: return SqlBlob{Text(column)};
    default: return {};
  }
}

std::int64_t SqlStatement::Integer(int column) const { return sqlite3_column_int64(m_statement.get(), column); }

std::string SqlStatement::Text(int column) const {
  // Read as a blob with its length, so that zero bytes inside survive and Value can use this for
  // blobs too. The pointer is null for NULL and for an empty blob, which both come out as an empty
  // string.
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement.get(), column));
  return bytes ? std::string(bytes, sqlite3_column_bytes(m_statement.get(), column)) : std::string();
}

SqlDatabase::SqlDatabase(const std::string& file) : m_database(nullptr, sqlite3_close) {
  sqlite3* database = nullptr;
  const int code = sqlite3_open(file.c_str(), &database);
  // Even a failed open usually yields a handle that must be closed, so it gets its owner before
  // the check can throw.
  m_database.reset(database);
  Check(database, code);
  sqlite3_busy_timeout(database, kBusyMilliseconds);
}

void SqlDatabase::Execute(const char* statements) {
  Check(m_database.get(), sqlite3_exec(m_database.get(), statements, nullptr, nullptr, nullptr));
}

SqlStatement SqlDatabase::Prepare(std::string_view statement) {
  sqlite3_stmt* prepared = nullptr;
  const int size = static_cast<int>(statement.size());
  // Compiles just the first statement in the text, unlike Execute, which runs several.
  Check(m_database.get(), sqlite3_prepare_v2(m_database.get(), statement.data(), size, &prepared, nullptr));
  return SqlStatement(prepared);
}

void SqlDatabase::Transact(const std::function<void()>& work) {
  // IMMEDIATE takes the write lock at the start, so a database held by another writer fails here,
  // before `work` has run. It stands outside the try, as there is nothing to roll back yet.
  // Transactions do not nest: calling this from within `work` fails.
  Execute("BEGIN IMMEDIATE");
  try {
    work();
    Execute("COMMIT");
  } catch (...) {
    // After some failures SQLite has rolled back already, so this may be refused.
    sqlite3_exec(m_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqlDatabase::CheckIntegrity() {
  // Stops at the first problem and answers with a single row, "ok" or a description of it. The
  // quick form does not compare indexes with their tables.
  SqlStatement check = Prepare("PRAGMA quick_check(1)");
  if (check.Step() && check.Text(0) != "ok") throw SqlError(check.Text(0), SqlFault::kDamage);
}

// SQLite answers 1 for read-only, 0 for writable and -1 for an unknown name.
bool SqlDatabase::OnlyReads() { return sqlite3_db_readonly(m_database.get(), "main") == 1; }

void SqlDatabase::WaitWhileHeld(int milliseconds) { sqlite3_busy_timeout(m_database.get(), milliseconds); }

// Normally the last connection to close writes the journal into the database and deletes it. With
// this set, the "-wal" file stays as it is.
void SqlDatabase::KeepJournalOnClose() {
  Check(m_database.get(), sqlite3_db_config(m_database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr));
}

std::string SetDatabaseAside(const std::string& file) {
  namespace fs = std::filesystem;
  const std::string aside = FreeNameBeside(file);
  // The database itself moves last, so once it has its new name its journal is already there too.
  // A rename that fails throws and leaves the rest where it was.
  for (const char* suffix : {"-wal", "-shm", ""}) {
    if (fs::exists(file + suffix)) fs::rename(file + suffix, aside + suffix);
  }
  return aside;
}

std::string CopyDatabaseAside(const std::string& file) {
  namespace fs = std::filesystem;
  const std::string aside = FreeNameBeside(file);
  // "-shm" is left out: it is just an index of the journal, which SQLite builds anew from the
  // "-wal" file.
  for (const char* suffix : {"-wal", ""}) {
    if (fs::exists(file + suffix)) CopyFile(file + suffix, aside + suffix);
  }
  return aside;
}

void CopyFile(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  // The standard library's copy says only that it fell short when the disk fills up part of the way.
  // Named by the file that is copied, which is the one that the player knows.
  const auto fail = [&](int error) {
    // Takes the error as an argument, since errno may have changed by the time this is called. It
    // always throws, which the code after each call relies on.
    throw fs::filesystem_error("cannot copy", from, to, std::error_code(error, std::generic_category()));
  };
  const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) fail(errno);
  // O_EXCL refuses a file that already exists, so nothing is overwritten, and the removal below
  // can only meet a file made here. Only the user may read the copy.
  const int copy = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (copy < 0) {
    const int error = errno;
    close(source);
    fail(error);
  }
  int error = 0;
  std::array<char, 1 << 16> block{};
  while (error == 0) {
    const ssize_t read_bytes = read(source, block.data(), block.size());
    if (read_bytes <= 0) {
      // A read broken off by a signal is tried again; 0 bytes mean the end of the file.
      if (read_bytes < 0 && errno != EINTR) error = errno;
      if (read_bytes == 0) break;
      continue;
    }
    // A write may take less than it was given: of 65536 bytes it may store 40000, and the next
    // round goes on with the other 25536.
    for (ssize_t done = 0; done < read_bytes && error == 0;) {
      const ssize_t written = write(copy, block.data() + done, read_bytes - done);
      if (written < 0 && errno != EINTR) error = errno;
      if (written > 0) done += written;
    }
  }
  close(source);
  // A disk that is short of room may say so only when the file is closed.
  if (close(copy) != 0 && error == 0) error = errno;
  if (error == 0) return;
  // Half a copy is of no use, so it goes. A failure to remove it is ignored in favour of the error
  // that stopped the copying.
  std::error_code ignored;
  fs::remove(to, ignored);
  fail(error);
}

// Walks the journal as SQLite would when recovering it. A missing journal, or one with no frames,
// counts as undamaged.
std::optional<std::string> FindJournalDamage(const std::string& file) {
  std::string journal;
  if (std::ifstream stream{file + "-wal", std::ios::binary}) {
    journal.assign(std::istreambuf_iterator<char>(stream), {});
  }
  if (journal.size() <= kJournalHeaderSize) return std::nullopt;
  const std::uint32_t magic = BigEndian(journal, 0);
  const bool big_endian = (magic & 1) != 0;
  std::array<std::uint32_t, 2> sum{};
  // The header's checksum covers its first 24 bytes and is stored in the last 8. The frames' sums
  // go on from it, so `sum` is not cleared afterwards.
  AddToChecksum(journal, 0, kJournalHeaderSize - 8, big_endian, sum);
  if ((magic & ~1u) != kJournalMagic || sum[0] != BigEndian(journal, 24) || sum[1] != BigEndian(journal, 28)) {
    return "its header is damaged";
  }
  const std::size_t page_size = BigEndian(journal, 8);
  const std::size_t frame_size = kFrameHeaderSize + page_size;
  // The header and each of its frames carry the same two salts. SQLite changes them when it starts
  // the journal over, so frames with other salts are leftovers from before.
  const auto of_this_round = [&](std::size_t frame) {
    return BigEndian(journal, frame + 8) == BigEndian(journal, 16) &&
           BigEndian(journal, frame + 12) == BigEndian(journal, 20);
  };
  std::size_t frame = kJournalHeaderSize;
  for (; frame + frame_size <= journal.size() && of_this_round(frame); frame += frame_size) {
    // A frame's sum covers the first 8 bytes of its header and its page, on top of the frames
    // before it. After one mismatch no later sum can be checked, so the walk ends there.
    AddToChecksum(journal, frame, 8, big_endian, sum);
    AddToChecksum(journal, frame + kFrameHeaderSize, page_size, big_endian, sum);
    if (sum[0] != BigEndian(journal, frame + 16) || sum[1] != BigEndian(journal, frame + 20)) break;
  }
  // Frames are written in order, so a later one of this round means that this one was whole once.
  const std::size_t failing = frame;
  // A bad frame with none of this round after it is the usual trace of a write cut short, and not
  // reported. With pages of 4096 bytes a frame takes 4120, so a walk that stopped at byte 8272
  // names frame 3.
  for (frame += frame_size; frame + frame_size <= journal.size(); frame += frame_size) {
    if (of_this_round(frame)) {
      return fmt::format("frame {} of {} is damaged", (failing - kJournalHeaderSize) / frame_size + 1,
                         (journal.size() - kJournalHeaderSize) / frame_size);
    }
  }
  return std::nullopt;
}

}  // namespace vantora
