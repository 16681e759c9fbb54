#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/db_object.h"

namespace vantora {

/// The rows that a folder of seed files holds for that day, by class; none if there is no such folder. Throws
/// `ContentError`.
std::map<std::string, std::vector<DBObject>> ReadSeedRows(const std::string& folder, UtcTime now);

}  // namespace vantora
