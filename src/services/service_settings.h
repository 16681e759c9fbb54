#pragma once

#include <array>
#include <string>

namespace vantora {

template <class T>
class Type;

/// content/settings/services.json. An empty address stands for the host of the object store.
struct ServiceSettings {
  static void Describe(Type<ServiceSettings>& type);
  /// All empty if there is no such file. Throws `ContentError`.
  static ServiceSettings Load();

  std::string application_id;
  std::array<std::string, 2> probe_hosts;  ///< Each "https://HOST".
  std::string collector;                   ///< "https://HOST", where analytics go.
  std::string tracking_id;
  std::string application_name;
  std::string package_id;
  std::array<std::string, 4> interstitial_units;
  std::array<std::string, 2> rewarded_units;  ///< For the result page, and for the achievements page.
};

}  // namespace vantora
