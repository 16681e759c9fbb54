#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/platform/sqlite.h"
#include "engine/platform/stores.h"

namespace vantora {

/// The files of a data folder that stand behind `Stores`, claimed for as long as this lives.
class StoreFile {
 public:
  using Contents = std::array<KeyValueStore, 2>;

  /// Fills `contents` from the folder. Throws `DataFolderError`.
  StoreFile(const std::string& folder, Contents& contents);

  static bool HasChanges(const Contents& contents);
  static void ForgetChanges(Contents& contents);

  // These throw when the disk refuses.

  /// Writes what has changed in one transaction.
  void Commit();
  /// Returns once all commits are on the disk itself.
  void Synchronise();
  /// Also moves the journal's commits into the file.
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
  bool LoadMainFile();
  /// None if there is none, or it is damaged and set aside.
  std::optional<Contents> ReadGoodCopy() const;
  /// Reads the file into `contents` before changing anything, if given.
  void OpenMainFile(Contents* contents = nullptr);
  void SetMainFileAside(const SqlError& damage);
  void WriteWhole(const std::string& file) const;

  Claim m_claim;
  std::string m_file;
  std::string m_good_copy;
  Contents& m_contents;
  std::optional<SqlDatabase> m_database;  ///< None while the main file has to be written anew.
  bool m_synchronised = true;
};

}  // namespace vantora
