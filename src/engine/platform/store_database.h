#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/sqlite.h"
#include "engine/platform/stores.h"

namespace vantora {

// How both of the device's stores, the plain stores and the local object store, deal with a database of theirs that
// cannot be used as it is found. A file that exists but may not be read is neither damaged nor theirs to take over: it
// stays where it is and the game does not start. Anything else is set aside only once a copy of all of it was read,
// or when it is no file at all, which holds nothing to read. A disk that refuses the copy is no verdict on the file.

/// Says what stands in the way, with which file, and what the player can do about it. `folder` is named when the
/// error names no file.
DataFolderError Refusal(const std::string& folder, const std::exception& error);

/// Whether SQLite's refusal to open or read a file of a store is the file's own fault. Only the rights, a full disk,
/// the disk's own failure and another program that holds the file are not: anything else, such as a format that this
/// SQLite does not know, would otherwise refuse every start.
bool FileIsAtFault(const SqlError& error);

/// Throws `DataFolderError` when a part of one of these databases (the file or a journal) exists but may not be read,
/// naming all such parts, their owner and the remedy at once.
void RefuseUnreadable(std::initializer_list<std::string> databases);

/// Looks at the database `file` and its journal before SQLite opens them, as a pipe would hold it up. Throws
/// `DataFolderError`, naming the file, its owner and the remedy, when one of them exists but may not be read. Else
/// says why they cannot be used as they are (one is no file, the database is empty, or, with `writes`, one may not
/// be written), or nothing if they can, or are not there.
std::optional<std::string> FindUnfitDatabase(const std::string& file, bool writes = true);

struct SetAside {
  std::string name;   ///< What the file is called now.
  bool kept = false;  ///< All that it held reads, and is in a file of the player's by its old name.
};

/// Sets aside the database `file`, which cannot be used as it is for `fault`. A copy of it and its journal, with the
/// header's format fields made ones that this SQLite knows, is read by `read` first, which throws `SqlError` when
/// anything of it fails its checks. Only then is the file renamed, as it was found; the copy takes its place if it read
/// whole, or else nothing does. When the disk refuses the copy, nothing is changed and this throws; the warning of what
/// was done names the file set aside once.
SetAside SetDatabaseAsideRead(const std::string& file, std::string_view fault,
                              const std::function<void(SqlDatabase&)>& read);

}  // namespace vantora
