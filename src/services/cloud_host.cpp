/*
 * Answers store requests from a row database, within the limits of what players may write and how
 * much. `Answer` is the way in: it turns away forbidden writes, seeds again if the day has
 * changed, lets `Perform` do the work, and turns exceptions into failed answers with a
 * `HostFault`. A save passes through `HasRoom` and then `KeepingTheBest` before it reaches the
 * rows. Callers of `Rows` bypass all of these checks.
 */
#include "services/cloud_host.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/sqlite.h"
#include "services/seed_rows.h"

namespace vantora {
namespace {

// The classes that `IsForbidden` lets players write. One added here needs an entry in
// `kOwnerColumns` too, or `HasRoom` sets no limit on its rows.
constexpr std::array<std::string_view, 5> kPlayerClasses = {kPlayerInfoClass, kPlayerPhotoClass, kGameScoreClass,
                                                            kCloudPrefsClass, kMergeLogClass};

/// The column of each class that players write that tells whose row it is.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kOwnerColumns = {
    {{kPlayerInfoClass, "player_id"},
     {kPlayerPhotoClass, "photo_id"},
     {kGameScoreClass, "playerInfo"},
     {kCloudPrefsClass, "player_id"},
     {kMergeLogClass, "lOID"}}};

// Empty for a class without an owner column, which `HasRoom` takes as unlimited.
std::string_view OwnerColumn(std::string_view class_name) {
  const auto found =
      std::ranges::find(kOwnerColumns, class_name, &std::pair<std::string_view, std::string_view>::first);
  return found == kOwnerColumns.end() ? std::string_view() : found->second;
}

/// A best score only ever rises. Two devices of one player share its row, and whichever read it last, an update from
/// the one that holds less must not lower it: such an update keeps the row's own value.
DBObject KeepingTheBest(RowDatabase& rows, const std::string& class_name, const DBObject& columns) {
  constexpr char kScore[] = "score_value";
  const std::string id = columns.Text(kObjectId);
  const std::optional<std::int64_t> sent = columns.Number<std::int64_t>(kScore);
  if (class_name != kGameScoreClass || id.empty() || !sent) return columns;
  const std::vector<DBObject> stored = rows.Find(Query(class_name).WhereEqual(kObjectId, id).Limit(1));
  // With 900 stored, an update that sends 700 is changed to keep 900, while one that sends 1200
  // goes through as it is. A stored value that is no number falls back to the sent one, so the
  // update wins.
  if (stored.empty() || stored[0].Number<std::int64_t>(kScore).value_or(*sent) <= *sent) return columns;
  DBObject kept = columns;
  // Only the score is replaced; the update's other columns are still written.
  kept[kScore] = stored[0].Value(kScore);
  return kept;
}

// Finds, counts and calls pass. Rows of the merge log can be added but not changed, since a
// request that names an `objectId` there is refused.
bool IsForbidden(const StoreRequest& request) {
  if (request.operation != StoreOperation::kSave && request.operation != StoreOperation::kDelete) return false;
  const std::string& class_name = request.query.class_name;
  if (class_name == kMergeLogClass) return request.columns.contains(kObjectId);
  return std::ranges::find(kPlayerClasses, class_name) == kPlayerClasses.end();
}

}  // namespace

std::string_view ProbePicture() {
  using namespace std::string_view_literals;
  // The `sv` suffix keeps the full length; built from a plain character pointer, the view would
  // end at the first zero byte.
  return "GIF89a\1\0\1\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;"sv;
}

CloudHost::CloudHost(const std::string& database_file, std::string seed_folder, UtcTime now)
    : m_rows(database_file), m_seed_folder(std::move(seed_folder)) {
  Seed(now);
}

void CloudHost::Seed(UtcTime now) {
  m_seeded_day = StartOfDay(now);
  for (const auto& [class_name, rows] : ReadSeedRows(m_seed_folder, now)) m_rows.ReplaceClass(class_name, rows, now);
}

StoreAnswer CloudHost::Answer(const StoreRequest& request, UtcTime now, HostFault* fault) {
  HostFault ignored;
  HostFault& kind = fault ? *fault : ignored;
  // Set before any work, so that the early return and the `invalid_argument` handler below need
  // not set it.
  kind = HostFault::kRefused;
  if (IsForbidden(request)) return StoreAnswer::Failure("players may not write such rows");
  try {
    // Nothing but a request brings on the daily seeding, so the first one of a new day does it
    // before it is answered.
    if (StartOfDay(now) != m_seeded_day) Seed(now);
    StoreAnswer answer = Perform(request, now);
    // `Perform` also reports failures without throwing, such as a full quota or an unknown
    // function; these count as the request's own fault.
    kind = answer.Succeeded() ? HostFault::kNone : HostFault::kRefused;
    return answer;
  } catch (const std::invalid_argument& error) {
    // What the rows' limits refuse.
    return StoreAnswer::Failure(error.what());
  } catch (const SqlError& error) {
    const SqlFault cause = error.Fault();
    kind = cause == SqlFault::kHeld     ? HostFault::kBusy
           : cause == SqlFault::kNoRoom ? HostFault::kFull
                                        : HostFault::kBroken;
    return StoreAnswer::Failure(error.what());
  } catch (const std::exception& error) {
    kind = HostFault::kBroken;
    return StoreAnswer::Failure(error.what());
  }
}

StoreAnswer CloudHost::Perform(const StoreRequest& request, UtcTime now) {
  const std::string& name = request.query.class_name;
  switch (request.operation) {
    case StoreOperation::kFind:
      return {.rows = m_rows.Find(request.query, {StoreLimits::kAnswerRows, StoreLimits::kAnswerBytes})};
    case StoreOperation::kCount: return {.value = m_rows.Count(request.query)};
    case StoreOperation::kSave:
      if (!HasRoom(name, request.columns)) {
        return StoreAnswer::Failure(
            fmt::format("a player may keep at most {} rows of {}", StoreLimits::kRowsPerPlayer, name));
      }
      // The last argument is the size limit of the row, larger for photos than for the other
      // classes.
      return {.value = m_rows.Save(name, KeepingTheBest(m_rows, name, request.columns), now, request.unset,
                                   name == kPlayerPhotoClass ? StoreLimits::kPhotoBytes : StoreLimits::kRowBytes)};
    case StoreOperation::kDelete: m_rows.Delete(name, request.columns.Text(kObjectId)); return {};
    case StoreOperation::kCall: break;
  }
  // Only `kCall` gets here, with the function's name in the place of the class name.
  return name == kUtcTimeFunction ? StoreAnswer{.value = FormatTime(now)} : StoreAnswer::Failure("no such function");
}

// Counts the owner's other rows, leaving out the one being saved. With 1000 rows kept, an update
// to one of them sees 999 others and passes, while a new row sees 1000 and is refused.
bool CloudHost::HasRoom(const std::string& class_name, const DBObject& columns) {
  const std::string owner(OwnerColumn(class_name));
  if (owner.empty()) return true;
  const std::string id = columns.Text(kObjectId);
  const DBValue& owned_by = columns.Value(owner);
  // An update may send only the columns that change. Without the owner column there is no owner to
  // count by, so the row's existence decides.
  if (!columns.contains(owner) && !id.empty()) {
    // A row that is there already keeps its owner.
    const Query row = Query(class_name).WhereEqual(kObjectId, id);
    if (m_rows.Count(row) > 0) return true;
  }
  const Query others = Query(class_name).WhereEqual(owner, owned_by).WhereNotEqual(kObjectId, id);
  return m_rows.Count(others) < StoreLimits::kRowsPerPlayer;
}

}  // namespace vantora
