#include "services/cloud_host.h"

#include <algorithm>
#include <array>

#include "services/seed_rows.h"

namespace vantora {
namespace {

constexpr std::array<std::string_view, 5> kPlayerClasses = {kPlayerInfoClass, kPlayerPhotoClass, kGameScoreClass,
                                                            kCloudPrefsClass, kMergeLogClass};

bool IsForbidden(const StoreRequest& request) {
  if (request.operation != StoreOperation::kSave && request.operation != StoreOperation::kDelete) return false;
  const std::string& class_name = request.query.class_name;
  if (class_name == kMergeLogClass) return request.columns.contains(kObjectId);
  return std::ranges::find(kPlayerClasses, class_name) == kPlayerClasses.end();
}

}  // namespace

std::string_view ProbePicture() {
  using namespace std::string_view_literals;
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

StoreAnswer CloudHost::Answer(const StoreRequest& request, UtcTime now) {
  if (IsForbidden(request)) return StoreAnswer::Failure("players may not write such rows");
  try {
    if (StartOfDay(now) != m_seeded_day) Seed(now);
    return Perform(request, now);
  } catch (const std::exception& error) {
    return StoreAnswer::Failure(error.what());
  }
}

StoreAnswer CloudHost::Perform(const StoreRequest& request, UtcTime now) {
  const std::string& name = request.query.class_name;
  switch (request.operation) {
    case StoreOperation::kFind: return {.rows = m_rows.Find(request.query)};
    case StoreOperation::kCount: return {.value = m_rows.Count(request.query)};
    case StoreOperation::kSave: return {.value = m_rows.Save(name, request.columns, now, request.unset)};
    case StoreOperation::kDelete: m_rows.Delete(name, request.columns.Text(kObjectId)); return {};
    case StoreOperation::kCall: break;
  }
  return name == kUtcTimeFunction ? StoreAnswer{.value = FormatTime(now)} : StoreAnswer::Failure("no such function");
}

}  // namespace vantora
