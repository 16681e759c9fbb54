/*
 * Loads the services' settings from a JSON file by the field names that `Describe` ties to the
 * members, so a key in the file has to match the name given there.
 */
#include "services/service_settings.h"

#include "engine/world/content_reader.h"

namespace vantora {

void ServiceSettings::Describe(Type<ServiceSettings>& type) {
  type.Field("application_id", &ServiceSettings::application_id)
      .Field("probe_hosts", &ServiceSettings::probe_hosts)
      .Field("collector", &ServiceSettings::collector)
      .Field("tracking_id", &ServiceSettings::tracking_id)
      .Field("application_name", &ServiceSettings::application_name)
      .Field("package_id", &ServiceSettings::package_id)
      .Field("interstitial_units", &ServiceSettings::interstitial_units)
      .Field("rewarded_units", &ServiceSettings::rewarded_units);
}

ServiceSettings ServiceSettings::Load() {
  ServiceSettings settings;
  // An empty path means that no file was found, and the defaults then stand without an error.
  const std::string file = Resources::Locate("settings", "services", {".json"});
  if (!file.empty()) ReadRecord(Resources::ReadFile(file), file, settings);
  return settings;
}

}  // namespace vantora
