#include "engine/platform/store_database.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/base/log.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;

constexpr char kChooseAnother[] = "choose another folder with --data";

std::string UserName(uid_t user) {
  if (const passwd* entry = getpwuid(user)) return entry->pw_name;
  return std::to_string(user);
}

/// A file that is there but may not be read holds what it holds: only its owner can give it back. So do the others of
/// `files` that that owner holds, and all of them are named at once, with one remedy for all.
DataFolderError Unreadable(const std::vector<std::pair<std::string, int>>& files) {
  const auto owner_of = [](const std::string& file) {
    struct stat status {};
    return stat(file.c_str(), &status) == 0 ? status.st_uid : geteuid();
  };
  const uid_t owner = owner_of(files.front().first);
  std::vector<std::string> named;
  for (const auto& [file, error] : files) {
    if (owner_of(file) == owner) named.push_back(file);
  }
  const std::string reason = std::strerror(files.front().second);
  const bool several = named.size() > 1;
  std::string listed = named.front();
  for (std::size_t at = 1; at < named.size(); ++at) listed += (at + 1 == named.size() ? " and " : ", ") + named[at];
  const std::string spaced = fmt::format("{}", fmt::join(named, " "));
  if (owner == geteuid()) {
    return DataFolderError(
        fmt::format("{} may not be read ({}). Allow yourself to read and write {} (chmod u+rw {}), or {}.", listed,
                    reason, several ? "them" : "it", spaced, kChooseAnother));
  }
  return DataFolderError(fmt::format("{} {} to {} and may not be read by you ({}). Take {} back (chown {} {}), or {}.",
                                     listed, several ? "belong" : "belongs", UserName(owner), reason,
                                     several ? "them" : "it", UserName(geteuid()), spaced, kChooseAnother));
}

bool MeansNoRoom(const std::error_code& code) {
  return code == std::errc::no_space_on_device || code.value() == EDQUOT;
}

bool MeansNoRights(const std::error_code& code) {
  return code == std::errc::permission_denied || code == std::errc::operation_not_permitted;
}

// The fields of a file's header that tell SQLite what it must know to read the file. The game writes its files in
// schema format 4, and with the journal (version 2).
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kWriteVersion = 18;
constexpr std::size_t kReadVersion = 19;
constexpr std::size_t kSchemaFormat = 47;  ///< The low byte of a big-endian number, the only one that SQLite reads.
constexpr unsigned char kJournalVersion = 2;
constexpr unsigned char kNewestSchemaFormat = 4;

/// Makes the header of the file `copy` ask for no more than this SQLite knows: damage to those bytes says nothing of
/// the rows.
void AskForKnownFormat(const std::string& copy) {
  const int file = open(copy.c_str(), O_RDWR | O_CLOEXEC);
  std::array<unsigned char, kHeaderSize> header{};
  int error = file < 0 ? errno : 0;
  if (error == 0 && pread(file, header.data(), kHeaderSize, 0) == static_cast<ssize_t>(kHeaderSize)) {
    const auto at_most = [&](std::size_t at, unsigned char most) { header[at] = std::min(header[at], most); };
    at_most(kWriteVersion, kJournalVersion);
    at_most(kReadVersion, kJournalVersion);
    at_most(kSchemaFormat, kNewestSchemaFormat);
    const ssize_t written = pwrite(file, header.data(), kHeaderSize, 0);
    if (written < 0) error = errno;
    if (written >= 0 && written < static_cast<ssize_t>(kHeaderSize)) error = ENOSPC;
  }
  if (file >= 0 && close(file) != 0 && error == 0) error = errno;
  if (error != 0)
    throw fs::filesystem_error("the copy cannot be written", copy, std::error_code(error, std::generic_category()));
}

void RemoveDatabase(const std::string& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix, ignored);
}

}  // namespace

DataFolderError Refusal(const std::string& folder, const std::exception& error) {
  if (const auto* refusal = dynamic_cast<const DataFolderError*>(&error)) return *refusal;
  const auto* refused = dynamic_cast<const SqlError*>(&error);
  const auto* system = dynamic_cast<const fs::filesystem_error*>(&error);
  std::string file = folder;
  if (refused && !refused->File().empty()) file = refused->File();
  if (system && !system->path1().empty()) file = system->path1();
  const std::string reason = system ? system->code().message() : error.what();
  const bool full = refused ? refused->Fault() == SqlFault::kNoRoom : system && MeansNoRoom(system->code());
  const bool no_rights = refused ? refused->Fault() == SqlFault::kNoRights : system && MeansNoRights(system->code());
  if (refused && refused->Fault() == SqlFault::kHeld) {
    return DataFolderError(
        fmt::format("{} is in use by another program ({}). Close it, or {}.", file, reason, kChooseAnother));
  }
  if (full) {
    return DataFolderError(
        fmt::format("The disk that holds {} is full ({}). Make room on it, or {}.", file, reason, kChooseAnother));
  }
  if (no_rights) {
    return DataFolderError(fmt::format("{} may not be opened ({}). Allow yourself to read and write it, or {}.", file,
                                       reason, kChooseAnother));
  }
  return DataFolderError(
      fmt::format("{} cannot be read or written ({}). Check the disk, or {}.", file, reason, kChooseAnother));
}

bool FileIsAtFault(const SqlError& error) {
  const SqlFault fault = error.Fault();
  return fault != SqlFault::kHeld && fault != SqlFault::kNoRoom && fault != SqlFault::kNoRights &&
         fault != SqlFault::kDisk;
}

void RefuseUnreadable(std::initializer_list<std::string> databases) {
  std::vector<std::pair<std::string, int>> unreadable;
  for (const std::string& file : databases) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
      const std::string part = file + suffix;
      std::error_code ignored;
      if (!fs::is_regular_file(part, ignored)) continue;
      if (faccessat(AT_FDCWD, part.c_str(), R_OK, AT_EACCESS) != 0) unreadable.emplace_back(part, errno);
    }
  }
  if (!unreadable.empty()) throw Unreadable(unreadable);
}

std::optional<std::string> FindUnfitDatabase(const std::string& file, bool writes) {
  // One part that may not be read refuses the start, whatever the others are.
  RefuseUnreadable({file});
  std::optional<std::string> unfit;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string part = file + suffix;
    std::error_code error;
    const fs::file_status status = fs::status(part, error);
    if (!fs::exists(status)) continue;
    std::optional<std::string> why;
    if (fs::is_directory(status)) {
      why = "it is a folder";
    } else if (!fs::is_regular_file(status)) {
      why = "it is not a file";
    } else if (writes && faccessat(AT_FDCWD, part.c_str(), W_OK, AT_EACCESS) != 0) {
      unfit = unfit.value_or(fmt::format("{} cannot be written ({})", part, std::strerror(errno)));
    } else if (*suffix == '\0' && fs::file_size(part, error) == 0) {
      // SQLite would take an emptied file for a new one, and write to it.
      why = "it is empty";
    }
    if (why) unfit = unfit.value_or(fmt::format("{} cannot be used ({})", part, *why));
  }
  return unfit;
}

SetAside SetDatabaseAsideRead(const std::string& file, std::string_view fault,
                              const std::function<void(SqlDatabase&)>& read) {
  // A copy, so that the file set aside stays as it was found, and so that a store of the player's own takes its place.
  const std::string copy = file + ".copy";
  std::string damage;
  if (fs::is_regular_file(file)) {
    try {
      RemoveDatabase(copy);
      for (const char* suffix : {"", "-wal"}) {
        if (!fs::is_regular_file(file + suffix)) continue;
        // Made the player's to write: a copy that kept the rights of a file that they may not write would keep SQLite
        // from reading its journal.
        CopyFile(file + suffix, copy + suffix);
      }
      AskForKnownFormat(copy);
      SqlDatabase database(copy);
      database.Execute("PRAGMA locking_mode = EXCLUSIVE");
      read(database);
    } catch (const SqlError& error) {
      // Then nothing of it is taken: part of a store could hold a purchase without its price.
      if (!FileIsAtFault(error)) {
        RemoveDatabase(copy);
        throw;
      }
      damage = error.what();
    } catch (...) {
      RemoveDatabase(copy);
      throw;
    }
  } else {
    damage = "nothing of it can be read";
  }
  const SetAside aside{SetDatabaseAside(file), damage.empty()};
  if (aside.kept) {
    // The copy was closed with its journal's commits moved in, unless the disk refused that.
    for (const char* suffix : {"-wal", ""}) {
      if (fs::exists(copy + suffix)) fs::rename(copy + suffix, file + suffix);
    }
  }
  RemoveDatabase(copy);
  if (aside.kept) {
    LogWarning("{}, so it was set aside as {}; all that it held goes on in a new file", fault, aside.name);
  } else {
    LogWarning("{}, so it was set aside as {} ({})", fault, aside.name, damage);
  }
  return aside;
}

}  // namespace vantora
