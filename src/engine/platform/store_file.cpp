#include "engine/platform/store_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/platform/store_database.h"
#include "engine/world/message.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;

constexpr int kClaimAttempts = 50;
constexpr std::chrono::milliseconds kClaimPause{20};

constexpr char kCreateTable[] =
    "CREATE TABLE entries(store INTEGER, key TEXT, value, checksum INTEGER, PRIMARY KEY(store, key)) WITHOUT ROWID";
constexpr char kWriteEntry[] = "INSERT OR REPLACE INTO entries VALUES(?, ?, ?, ?)";

/// SQLite notices damage to its structure, but not a changed byte inside a value.
std::int64_t Checksum(std::int64_t store, const std::string& key, const KeyValueStore::Value& value) {
  const auto describe = [&](const auto& held) { return fmt::format("{}:{}:{}:{}", store, key, value.index(), held); };
  return static_cast<std::int64_t>(MessageName(std::visit(describe, value)).Id());
}

void WriteEntry(SqlStatement& write, std::int64_t store, const std::string& key, const KeyValueStore::Value& value) {
  const SqlValue stored = std::visit([](const auto& held) { return SqlValue(held); }, value);
  write.With(store, key, stored, Checksum(store, key, value)).Step();
}

KeyValueStore::Value ReadValue(const SqlValue& stored) {
  if (const auto* integer = std::get_if<std::int64_t>(&stored)) return *integer;
  if (const auto* real = std::get_if<double>(&stored)) return *real;
  if (const auto* text = std::get_if<std::string>(&stored)) return *text;
  return std::numeric_limits<double>::quiet_NaN();  // SQLite keeps that as null.
}

constexpr char kChooseAnother[] = "choose another folder with --data";

DataFolderError Unwritable(const std::string& folder, std::string_view reason) {
  return DataFolderError(fmt::format("The data folder {} cannot be written: {}. Allow yourself to write in it, or {}.",
                                     folder, reason, kChooseAnother));
}

/// Why the lock `file`, if it is there, cannot be opened by this process to read and write. It holds nothing, so one
/// that cannot is set aside unread.
std::optional<std::string> UnfitLock(const std::string& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return std::nullopt;
  if (fs::is_directory(status)) return "it is a folder";
  if (!fs::is_regular_file(status)) return "it is not a file";
  if (faccessat(AT_FDCWD, file.c_str(), R_OK | W_OK, AT_EACCESS) != 0) return std::strerror(errno);
  return std::nullopt;
}

}  // namespace

StoreFile::Claim::Claim(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw DataFolderError(fmt::format("The data folder {} cannot be made: {}. Choose another folder with --data.",
                                      folder, error.message()));
  }
  if (access(folder.c_str(), W_OK) != 0) throw Unwritable(folder, std::strerror(errno));
  const std::string lock = folder + "/lock";
  // A run as root leaves its lock to root, and a lock that is no file may not take one. Either would refuse every
  // start, but the folder is the player's, and nothing of theirs is in the lock.
  if (const std::optional<std::string> unfit = UnfitLock(lock)) {
    try {
      LogWarning("{} cannot be written ({}) and was set aside as {}", lock, *unfit, SetDatabaseAside(lock));
    } catch (const fs::filesystem_error& refused) {
      throw Unwritable(folder, refused.code().message());
    }
  }
  m_descriptor = open(lock.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (m_descriptor < 0) throw Unwritable(folder, std::strerror(errno));
  // A game that was killed a moment ago may still hold the claim while the system lets go of its files, so a game
  // started again at once waits a little before it gives up.
  bool taken = true;
  for (int attempt = 0; attempt < kClaimAttempts && taken; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kClaimPause);
    taken = flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  }
  if (taken) {
    close(m_descriptor);
    throw DataFolderError(fmt::format(
        "Another game is using the data folder {}. Close it, or choose another folder with --data.", folder));
  }
}

StoreFile::Claim::~Claim() { close(m_descriptor); }

StoreFile::StoreFile(const std::string& folder, Contents& contents)
    : m_claim(folder), m_file(folder + "/stores.db"), m_good_copy(folder + "/stores.good.db"), m_contents(contents) {
  try {
    Load();
  } catch (const std::exception& error) {
    throw Refusal(folder, error);
  }
}

StoreFile::~StoreFile() {
  if (!m_flusher.joinable()) return;
  {
    std::unique_lock lock(m_flush_mutex);
    m_flush_changed.wait(lock, [this] { return !m_flush_on_its_way; });
    m_closing = true;
  }
  m_flush_changed.notify_all();
  m_flusher.join();
}

void StoreFile::Load() {
  // A file that may not be read refuses the start before anything is changed, whichever of the two it is.
  RefuseUnreadable({m_file, m_good_copy});
  std::optional<std::string> unfit = FindUnfitDatabase(m_file);
  if (fs::exists(m_file) && LoadMainFile(unfit)) return;
  // A journal without its database would be replayed into the new one.
  if (fs::exists(m_file + "-wal")) SetDatabaseAside(m_file);
  std::optional<Contents> good = ReadGoodCopy();
  if (good) LogWarning("Going on from the last good copy, {}", m_good_copy);
  m_contents = good ? std::move(*good) : Contents{};
  WriteWhole(m_file);
  OpenMainFile();
}

bool StoreFile::LoadMainFile(const std::optional<std::string>& unfit) {
  // Set aside before SQLite opens them: a pipe would hold it up, and a file that it may only read takes no commit.
  if (unfit) return TakeOver(*unfit);
  // Only what comes before the damage can be read; the commits after it are kept in the copy alone.
  if (const std::optional<std::string> damage = FindJournalDamage(m_file)) {
    LogWarning("The journal of {} is damaged ({}), so the latest progress is lost; both were copied aside as {}",
               m_file, *damage, CopyDatabaseAside(m_file));
  }
  try {
    OpenMainFile(&m_contents);
  } catch (const SqlError& error) {
    if (!FileIsAtFault(error)) throw;
    return TakeOver(fmt::format("{} is damaged ({})", m_file, error.what()));
  }
  // A file that reads but refuses every write would let each session play on and lose all of it at the end, so it is
  // taken over like one that the player may not write.
  try {
    // SQLite says so only at a statement that would write, and this one changes nothing.
    m_database->Transact([this] { m_database->Execute("DELETE FROM entries WHERE 0"); });
  } catch (const SqlError& error) {
    if (!error.RefusesWrites()) throw;
    return TakeOver(fmt::format("{} is damaged ({})", m_file, error.what()));
  }
  return true;
}

bool StoreFile::TakeOver(const std::string& fault) {
  m_database.reset();
  Contents held;
  if (!SetDatabaseAsideRead(m_file, fault, [&](SqlDatabase& database) { held = Read(database); }).kept) return false;
  m_contents = std::move(held);
  OpenMainFile();
  return true;
}

void StoreFile::OpenMainFile(Contents* contents) {
  m_database.emplace(m_file);
  m_database->Execute("PRAGMA locking_mode = EXCLUSIVE");
  // A file that is not ours is set aside as it was found, so it is read before anything is changed.
  if (contents) {
    try {
      *contents = Read(*m_database);
    } catch (const SqlError&) {
      m_database->KeepJournalOnClose();
      m_database.reset();
      throw;
    }
  }
  m_database->Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
}

void StoreFile::SetMainFileAside(const SqlError& damage) {
  m_database.reset();
  LogWarning("{} is damaged ({}) and was set aside as {}", m_file, damage.what(), SetDatabaseAside(m_file));
}

std::optional<StoreFile::Contents> StoreFile::ReadGoodCopy() const {
  if (!fs::exists(m_good_copy)) return std::nullopt;
  // It is only read, and written anew under another name, so a copy that the player may not write does no harm.
  std::optional<std::string> fault = FindUnfitDatabase(m_good_copy, false);
  if (!fault) {
    try {
      SqlDatabase database(m_good_copy);
      return Read(database);
    } catch (const SqlError& error) {
      if (!FileIsAtFault(error)) throw;
      fault = fmt::format("{} is damaged ({})", m_good_copy, error.what());
    }
  }
  Contents held;
  if (!SetDatabaseAsideRead(m_good_copy, *fault, [&](SqlDatabase& database) { held = Read(database); }).kept) {
    return std::nullopt;
  }
  return held;
}

StoreFile::Contents StoreFile::Read(SqlDatabase& database) {
  database.CheckIntegrity();
  if (!database.Prepare("SELECT 1 FROM sqlite_schema WHERE sql = ?").With(kCreateTable).Step()) {
    throw SqlError("it holds no stores", SqlFault::kDamage);
  }
  Contents contents;
  for (SqlStatement entries = database.Prepare("SELECT store, key, value, checksum FROM entries"); entries.Step();) {
    const std::int64_t store = entries.Integer(0);
    const std::string key = entries.Text(1);
    KeyValueStore::Value value = ReadValue(entries.Value(2));
    if (Checksum(store, key, value) != entries.Integer(3)) {
      throw SqlError("an entry has been altered", SqlFault::kDamage);
    }
    contents.at(store).m_values.emplace(key, std::move(value));
  }
  return contents;
}

/// The file appears complete or not at all.
void StoreFile::WriteWhole(const std::string& file) const {
  const std::string draft = file + ".new";
  fs::remove(draft);
  {
    SqlDatabase database(draft);
    database.Execute("PRAGMA journal_mode = MEMORY");
    database.Transact([&] {
      database.Execute(kCreateTable);
      SqlStatement write = database.Prepare(kWriteEntry);
      for (std::int64_t store = 0; store < std::ssize(m_contents); ++store) {
        for (const auto& [key, value] : m_contents[store].m_values) WriteEntry(write, store, key, value);
      }
    });
  }
  fs::rename(draft, file);
}

void StoreFile::WriteGoodCopy() {
  AwaitFlush();
  // A damaged copy is set aside rather than written over, so that it is seen. It is small enough to read each time.
  ReadGoodCopy();
  WriteWhole(m_good_copy);
  // From here on only the commits after this copy are in the journal, and only they are at risk should it be damaged.
  if (m_database) m_database->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
  m_synchronised = true;
  // That was a flush too, so one that failed is neither told nor tried again.
  m_flush_wanted = false;
  m_flush_failure = nullptr;
}

bool StoreFile::HasChanges(const Contents& contents) {
  return std::ranges::any_of(contents, [](const KeyValueStore& store) { return !store.m_changed.empty(); });
}

void StoreFile::ForgetChanges(Contents& contents) {
  for (KeyValueStore& store : contents) store.m_changed.clear();
}

void StoreFile::Commit() {
  AwaitFlush();
  if (!m_database) {
    WriteWhole(m_file);
    OpenMainFile();
  }
  try {
    m_database->Transact([&] {
      SqlStatement write = m_database->Prepare(kWriteEntry);
      SqlStatement erase = m_database->Prepare("DELETE FROM entries WHERE store = ? AND key = ?");
      for (std::int64_t store = 0; store < std::ssize(m_contents); ++store) {
        for (const std::string& key : m_contents[store].m_changed) {
          if (const KeyValueStore::Value* value = m_contents[store].Find(key)) {
            WriteEntry(write, store, key, *value);
          } else {
            erase.With(store, key).Step();
          }
        }
      }
    });
  } catch (const SqlError& error) {
    // What has been committed is all in memory, so the next attempt writes it whole to a new file.
    if (error.MeansDamage() || error.RefusesWrites()) SetMainFileAside(error);
    throw;
  }
  ForgetChanges(m_contents);
  m_synchronised = false;
}

void StoreFile::Synchronise() {
  if (m_synchronised || !m_database) return;
  m_flush_wanted = true;
  // One on its way holds every commit, as a commit waits for it to end. One that failed is told before it is tried
  // again.
  if (!m_flush_started && !m_flush_failure) StartFlush();
}

bool StoreFile::Synchronising(bool wait) {
  if (m_flush_started && (wait || FlushEnded())) AwaitFlush();
  if (m_flush_started) return true;
  if (m_flush_failure) std::rethrow_exception(std::exchange(m_flush_failure, nullptr));
  if (!std::exchange(m_flush_wanted, false)) return false;
  Synchronise();
  return Synchronising(wait);
}

void StoreFile::StartFlush() {
  if (!m_flusher.joinable()) m_flusher = std::thread(&StoreFile::Flusher, this);
  m_flush_started = true;
  {
    const std::lock_guard lock(m_flush_mutex);
    m_flush_on_its_way = true;
  }
  m_flush_changed.notify_all();
}

bool StoreFile::FlushEnded() {
  const std::lock_guard lock(m_flush_mutex);
  return !m_flush_on_its_way;
}

void StoreFile::AwaitFlush() {
  if (!std::exchange(m_flush_started, false)) return;
  {
    std::unique_lock lock(m_flush_mutex);
    m_flush_changed.wait(lock, [this] { return !m_flush_on_its_way; });
  }
  // No commit was made while it ran.
  if (!m_flush_failure) {
    m_synchronised = true;
    m_flush_wanted = false;
  }
}

void StoreFile::Flusher() {
  std::unique_lock lock(m_flush_mutex);
  while (true) {
    m_flush_changed.wait(lock, [this] { return m_flush_on_its_way || m_closing; });
    if (m_closing) return;
    lock.unlock();
    try {
      m_database->Execute("PRAGMA wal_checkpoint");
      // The first commit after that starts the journal afresh, and waits for the disk to take the journal's new header.
      // So this thread makes that commit, one that changes nothing.
      const std::int64_t version = [this] {
        SqlStatement read = m_database->Prepare("PRAGMA user_version");
        read.Step();
        return read.Integer(0);
      }();
      m_database->Execute(fmt::format("PRAGMA user_version = {}", version).c_str());
    } catch (...) {
      m_flush_failure = std::current_exception();
    }
    lock.lock();
    m_flush_on_its_way = false;
    m_flush_changed.notify_all();
  }
}

}  // namespace vantora
