#pragma once

#include <string>
#include <string_view>

#include "engine/platform/calendar.h"
#include "services/row_database.h"

namespace vantora {

/// A picture of one pixel. The game takes only an answer shorter than 40 bytes for proof of a connection.
std::string_view ProbePicture();

/// What the store keeps and answers at most, each refused with an error that says so. The game's own requests stay
/// well inside: its largest answers are a player's scores (at most `kRowsPerPlayer`, each with a small profile) and
/// the photos of a board of fifty players. docs/online.md gives the figures.
struct StoreLimits {
  static constexpr int kAnswerRows = 1000;
  static constexpr std::size_t kAnswerBytes = std::size_t{16} << 20;
  static constexpr std::size_t kRowBytes = std::size_t{64} << 10;
  static constexpr std::size_t kPhotoBytes = std::size_t{128} << 10;
  /// Of each class that players write, counted by the column that names the owner.
  static constexpr int kRowsPerPlayer = 1000;
};

/// What kept the store from doing as it was asked.
enum class HostFault {
  kNone,
  kRefused,  ///< The request's own fault: asked again, it would be refused again.
  kBusy,     ///< Another process holds the database; it may go a little later.
  kFull,     ///< The disk has no room.
  kBroken,   ///< Any other fault of the store's own.
};

/// The object store's side of every request, the same inside the game and inside `vantora-cloud`.
class CloudHost {
 public:
  /// Each file CLASS.json of `seed_folder` replaces the rows of that class, now and again whenever the day changes;
  /// docs/online.md gives the form. Throws `SqlError` or `ContentError`.
  CloudHost(const std::string& database_file, std::string seed_folder, UtcTime now);

  /// Players may read everything, but write only their own kinds of row. A failure sets `fault` to its kind.
  StoreAnswer Answer(const StoreRequest& request, UtcTime now, HostFault* fault = nullptr);

  /// Without that restriction.
  RowDatabase& Rows() { return m_rows; }

 private:
  void Seed(UtcTime now);
  StoreAnswer Perform(const StoreRequest& request, UtcTime now);
  /// Whether the row's owner may keep it, after this save.
  bool HasRoom(const std::string& class_name, const DBObject& columns);

  RowDatabase m_rows;
  std::string m_seed_folder;
  UtcTime m_seeded_day = kMinTime;
};

}  // namespace vantora
