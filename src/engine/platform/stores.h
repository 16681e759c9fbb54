#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantora {

/// Values by name that outlast the run. Reads and writes touch memory only; `Stores` takes them to the disk.
///
/// A number reads back as any kind that holds it (3 as 3.0, but not 2.5 as an integer), and a flag is the number 0 or
/// 1; one beyond the kind's range reads as the nearest that it holds. A read of another kind, such as a text as a
/// number, gives the fallback.
class KeyValueStore {
 public:
  using Value = std::variant<std::int64_t, double, std::string>;

  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  /// The value as it is stored, or null.
  const Value* Find(std::string_view key) const;
  /// In ordinal order.
  std::vector<std::string> Keys() const;

  bool GetBool(std::string_view key, bool fallback = false) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  double GetDouble(std::string_view key, double fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;

  void SetBool(std::string_view key, bool value) { SetLong(key, value); }
  void SetInt(std::string_view key, int value) { SetLong(key, value); }
  void SetLong(std::string_view key, std::int64_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { SetDouble(key, value); }
  void SetDouble(std::string_view key, double value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  /// Writing what is there already costs no commit.
  void Set(std::string_view key, Value value);

  void Delete(std::string_view key);
  void DeleteAll();

 private:
  friend class StoreFile;

  std::map<std::string, Value, std::less<>> m_values;
  std::set<std::string, std::less<>> m_changed;  ///< Written or deleted since the last commit.
};

/// The data folder cannot be used. The text is meant for the player.
class DataFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The device's two stores. Until a folder is opened they live in memory alone.
///
/// All that a frame wrote to either is committed together at its end, so a killed process loses at most that frame and
/// never half of it. When the disk refuses a commit, the game plays on and the commit is tried again.
class Stores {
 public:
  /// The player's settings: the game's "engine preferences".
  static KeyValueStore& Settings();
  /// Everything else: progress, profile, caches and counters.
  static KeyValueStore& Plain();

  /// Makes this frame's commit survive a power cut too. The frame does not wait for the disk to take it, except on
  /// closing or quitting, so a power cut a moment later may still lose it.
  static void Flush();

  /// Makes the folder if need be, claims it for this process and reads it, replacing what is in memory. A damaged file
  /// is set aside and the last good copy takes its place, unless all of it can still be read; one that reads whole but
  /// refuses writes, or that the player may not write, is set aside too, and all that it held goes on in a new file.
  /// Throws `DataFolderError` when a file may not be read, the folder cannot be written, the disk is full or another
  /// program holds the file; then nothing is changed.
  static void Open(const std::string& folder);
  /// Commits, waits until all of it is on the disk itself, releases the folder and empties both stores.
  static void Close();
  /// Empty while none is open.
  static const std::string& Folder();

  /// Renews the copy that stands in for a damaged file, at the end of this frame. Opening does it too.
  static void KeepGoodCopy();
  /// What the end of every frame does. False while there are changes or a flush that the disk refuses.
  static bool Commit();
  /// While the disk refuses, what the player is told: what is wrong, and what they can do about it, if anything. Empty
  /// otherwise.
  static const std::string& Problem();

  /// The parts of the problem, for a text in the player's language.
  struct Refusal {
    bool full = false;   ///< The disk that holds the folder is full.
    std::string reason;  ///< Otherwise, what the system said.
  };
  /// Meaningful only while `Problem` is not empty.
  static const Refusal& LastRefusal();
};

}  // namespace vantora
