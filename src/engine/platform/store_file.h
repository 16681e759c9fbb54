#pragma once

#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/sqlite.h"
#include "engine/platform/stores.h"

namespace vantora {

/// The files of a data folder that stand behind `Stores`, claimed for as long as this lives.
///
/// Putting commits on the disk itself takes the disk's own time, so that is done on a thread of its own. The database
/// takes one user at a time: everything else here first waits for a flush that is still on its way.
class StoreFile {
 public:
  using Contents = std::array<KeyValueStore, 2>;

  /// Fills `contents` from the folder. Throws `DataFolderError`.
  StoreFile(const std::string& folder, Contents& contents);
  /// Waits for a flush on its way; its failure is no longer told.
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  static bool HasChanges(const Contents& contents);
  static void ForgetChanges(Contents& contents);

  // These throw when the disk refuses.

  /// Writes what has changed in one transaction.
  void Commit();
  /// Starts putting all commits so far on the disk itself, and returns at once. `Synchronising` tells how it went.
  void Synchronise();
  /// Whether a flush is still on its way; with `wait`, it has ended by the return. Throws if one failed, and the next
  /// call starts it again, with the commits made since.
  bool Synchronising(bool wait);
  /// Also moves the journal's commits into the file, and so puts them all on the disk.
  void WriteGoodCopy();

 private:
  /// Held by the system, so it ends with the process however that ends.
  class Claim {
   public:
    explicit Claim(const std::string& folder);
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

   private:
    int m_descriptor;
  };

  static Contents Read(SqlDatabase& database);
  void Load();
  /// `unfit` says why it cannot be opened as it is found, if so.
  bool LoadMainFile(const std::optional<std::string>& unfit);
  /// None if there is none, or it is damaged and set aside.
  std::optional<Contents> ReadGoodCopy() const;
  /// Reads the file into `contents` before changing anything, if given.
  void OpenMainFile(Contents* contents = nullptr);
  void SetMainFileAside(const SqlError& damage);
  /// Sets the main file aside for `fault`, and goes on from all that it held if that still reads whole. False if it
  /// does not, or is no file.
  bool TakeOver(const std::string& fault);
  void WriteWhole(const std::string& file) const;
  void StartFlush();
  /// Waits for the flush on its way, if any, and keeps its failure for `Synchronising` to throw.
  void AwaitFlush();
  /// Whether the flush on its way has ended, without waiting.
  bool FlushEnded();
  /// The flush's thread: one flush for each request, until the file is closed.
  void Flusher();

  Claim m_claim;
  std::string m_file;
  std::string m_good_copy;
  Contents& m_contents;
  std::optional<SqlDatabase> m_database;  ///< None while the main file has to be written anew.
  bool m_synchronised = true;             ///< All commits are on the disk itself.
  bool m_flush_wanted = false;            ///< Asked for and not yet done: on its way, or to be tried again.
  bool m_flush_started = false;           ///< On its way, or ended and not yet looked at.

  // The database is the flush's thread's own from the request until the flush has ended.
  std::thread m_flusher;  ///< Started with the first flush.
  std::mutex m_flush_mutex;
  std::condition_variable m_flush_changed;
  bool m_flush_on_its_way = false;     ///< Guarded by the mutex.
  bool m_closing = false;              ///< Guarded by the mutex.
  std::exception_ptr m_flush_failure;  ///< Written by the flush's thread before the flush ends.
};

}  // namespace vantora
