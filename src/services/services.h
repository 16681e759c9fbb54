#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/web.h"
#include "services/object_store.h"
#include "services/service_link.h"
#include "services/service_settings.h"

namespace vantora {

class AdvertClient;
class AppStore;
class GamesService;
class RowDatabase;

/// The options of the same names.
struct ServiceOptions {
  /// Why `cloud` cannot be used, in words for the user; empty if it can. Only the form is judged: whether the host
  /// answers is known at the first request.
  static std::string CloudProblem(std::string_view cloud);

  std::string cloud = "local";  ///< "local", "off" or "https://HOST:PORT".
  std::string cloud_ca;
  std::string account;  ///< Empty for the data folder's own.
};

/// All that the game reaches outside itself. Until `Start` it is a device without a network.
class Services {
 public:
  static void Describe(Type<Services>& type);

  /// Call it once the content's root is set and `Stores` is open; without a data folder the local store lives in
  /// memory. Throws a `std::runtime_error` whose text is meant for the user.
  static void Start(const ServiceOptions& options);
  static void Stop();

  static const ServiceSettings& Settings();
  static ObjectStore& Store();
  /// Names the store in use, so that the game can tell when its row ids belong to another. Empty when there is none.
  static const std::string& StoreName();
  static GamesService& Games();
  static AdvertClient& Adverts();
  static AppStore& Purchases();
  /// A GET request. An address that is only a path goes to the host of the object store.
  static void Fetch(const std::string& address, std::function<void(const WebAnswer&)> done);

  // For tests and play scripts

  static inline ServiceLink s_store;
  static inline ServiceLink s_web;  ///< Probes and analytics.
  static inline ServiceLink s_games;
  static inline ServiceLink s_adverts;
  static inline ServiceLink s_purchases;
  static inline StoreOutcome s_store_failure = StoreOutcome::kFailed;  ///< How a request ends that `s_store` fails.
  static inline int s_store_clock_ahead = 0;                           ///< Seconds; of the local store only.

  /// Null unless the store is the local one.
  static RowDatabase* LocalRows();
};

}  // namespace vantora
