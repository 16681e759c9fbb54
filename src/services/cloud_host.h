#pragma once

#include <string>
#include <string_view>

#include "engine/platform/calendar.h"
#include "services/row_database.h"

namespace vantora {

/// A picture of one pixel. The game takes only an answer shorter than 40 bytes for proof of a connection.
std::string_view ProbePicture();

/// The object store's side of every request, the same inside the game and inside `vantora-cloud`.
class CloudHost {
 public:
  /// Each file CLASS.json of `seed_folder` replaces the rows of that class, now and again whenever the day changes;
  /// docs/online.md gives the form. Throws `SqlError` or `ContentError`.
  CloudHost(const std::string& database_file, std::string seed_folder, UtcTime now);

  /// Players may read everything, but write only their own kinds of row.
  StoreAnswer Answer(const StoreRequest& request, UtcTime now);

  /// Without that restriction.
  RowDatabase& Rows() { return m_rows; }

 private:
  void Seed(UtcTime now);
  StoreAnswer Perform(const StoreRequest& request, UtcTime now);

  RowDatabase m_rows;
  std::string m_seed_folder;
  UtcTime m_seeded_day = kMinTime;
};

}  // namespace vantora
