#include "services/services.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>

#include <fmt/format.h>

#include "engine/base/class_state.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/device.h"
#include "engine/platform/store_database.h"
#include "engine/world/type.h"
#include "services/advert_client.h"
#include "services/app_store.h"
#include "services/cloud_host.h"
#include "services/games_service.h"
#include "services/host_paths.h"
#include "services/remote_store.h"
#include "services/stand_in_screen.h"
#include "services/wire_format.h"

namespace vantora {
namespace {

/// Start-up waits for the probes, so a host that is silent must not hold them long.
constexpr float kFetchSeconds = 4;
constexpr std::size_t kFetchSizeLimit = 64 << 10;

/// What `--cloud` selects: a store, and the host that serves it. This one is "off".
class Cloud : public ObjectStore {
 public:
  // False means that there is no store: nothing is logged and `done` is not called. True promises
  // no success, since a request that the link refuses is also taken and answered with
  // `s_store_failure`. The logged line is the operation without its first character, a space and
  // the class, which is what `fail_only` is matched against.
  bool Send(StoreRequest request, Done done) final {
    if (name.empty()) return false;
    const std::string line = fmt::format("{} {}", NameOf(request.operation).substr(1), request.query.class_name);
    if (Services::s_store.Admit(line)) {
      Perform(request, std::move(done));
    } else {
      Answer(std::move(done), {Services::s_store_failure, "the store cannot be reached"});
    }
    return true;
  }

  // Serves the cloud that is off, and also any other cloud while the web link is failing;
  // `Services::Fetch` then calls this version by name.
  virtual void Fetch(const std::string& address, std::function<void(const WebAnswer&)> done) {
    Services::s_web.Deliver([done] { done({.error = "there is no network"}); });
  }
  virtual RowDatabase* Rows() { return nullptr; }

  std::string name;

 protected:
  // Not reached on a plain `Cloud`, whose empty name makes `Send` return first.
  virtual void Perform(const StoreRequest& request, Done done) {}

  // Goes through the link's queue, so `done` runs in a later frame and not inside the caller's
  // `Send`.
  static void Answer(Done done, StoreAnswer answer) {
    Services::s_store.Deliver(
        [done = std::move(done), answer = std::move(answer)]() mutable { done(std::move(answer)); });
  }
};

/// The local store's rows stay in the data folder, in a file that is dealt with as the device's other stores are. Its
/// name tells one file from another: a store that had to start empty is another store, to which the device sends all
/// that it holds again.
class LocalCloud final : public Cloud {
 public:
  LocalCloud() {
    name = "local";
    if (Device::DataFolder().empty()) {
      Open(":memory:");
      return;
    }
    const std::string file = Device::DataFolder() + "/cloud.db";
    try {
      std::optional<std::string> fault = FindUnfitDatabase(file);
      if (!fault) {
        try {
          Open(file);
        } catch (const SqlError& error) {
          // `Open` may have failed in the integrity check, with the host already made and holding
          // the file. It must let go before the file is set aside.
          m_host.reset();
          // Only damage to the file itself leads to a new store. Other errors pass to the outer
          // handlers and become a `Refusal`, so the rows stay where they are.
          if (!FileIsAtFault(error)) throw;
          fault = fmt::format("{} is damaged ({})", file, error.what());
        }
      }
      if (fault) {
        SetDatabaseAsideRead(file, *fault, ReadWhole);
        Open(file);
      }
    } catch (const SqlError& error) {
      throw Refusal(Device::DataFolder(), error);
    } catch (const std::filesystem::filesystem_error& error) {
      throw Refusal(Device::DataFolder(), error);
    }
  }

  void Fetch(const std::string& address, std::function<void(const WebAnswer&)> done) override {
    if (!address.starts_with('/')) {
      return SendWebRequest({.address = address, .timeout = kFetchSeconds, .size_limit = kFetchSizeLimit},
                            [done](const WebAnswer& answer) {
                              Services::s_web.held_back += answer.held_back;
                              done(answer);
                            });
    }
    Services::s_web.Deliver([done] { done({.status = 200, .body = std::string(ProbePicture())}); });
  }
  RowDatabase* Rows() override { return &m_host->Rows(); }

 private:
  // Read anew for each request, so a change of `s_store_clock_ahead` takes effect at the next one
  // and leaves the game's own clock alone.
  static UtcTime Now() { return Clock::UtcNow() + std::chrono::seconds(Services::s_store_clock_ahead); }

  void Open(const std::string& file) {
    // `TakeIdentity` closes its own connection before the host opens the file. A store in memory
    // skips this and stays plain "local".
    if (file != ":memory:") name = fmt::format("local {}", TakeIdentity(file));
    m_host.emplace(file, Resources::Root() + "/cloud", Now());
    m_host->Rows().CheckIntegrity();
  }

  /// The number in the header that this file was given when it was made, or is given now.
  static std::int64_t TakeIdentity(const std::string& file) {
    SqlDatabase database(file);
    SqlStatement read = database.Prepare("PRAGMA user_version");
    // SQLite gives a new file the `user_version` 0, so 0 stands for "no number yet" and the random
    // choice starts at 1. It ends at INT32_MAX because the header field is a signed number of 32
    // bits.
    const std::int64_t identity = read.Step() ? read.Integer(0) : 0;
    // Such a file would refuse every save later.
    if (database.OnlyReads()) throw SqlError("it opens only to be read", SqlFault::kRefusesWrites, file);
    if (identity != 0) return identity;
    std::random_device device;
    const std::int64_t made = std::uniform_int_distribution<std::int64_t>(1, INT32_MAX)(device);
    database.Execute(fmt::format("PRAGMA user_version = {}", made).c_str());
    return made;
  }

  /// Throws unless all of a copy of the file reads, and it holds the store's rows.
  static void ReadWhole(SqlDatabase& database) {
    database.CheckIntegrity();
    if (!database.Prepare("SELECT 1 FROM sqlite_schema WHERE name = 'rows'").Step()) {
      throw SqlError("it holds no rows", SqlFault::kDamage);
    }
    // The values are not used; stepping through every row makes a page that cannot be read throw
    // here.
    for (SqlStatement rows = database.Prepare("SELECT * FROM cells"); rows.Step();) continue;
  }
  void Perform(const StoreRequest& request, Done done) override {
    // The host carries out the request at once and only the answer waits, so dropping the answers
    // does not undo a change to the rows.
    Answer(std::move(done), m_host->Answer(request, Now()));
  }

  std::optional<CloudHost> m_host;
};

class RemoteCloud final : public Cloud {
 public:
  RemoteCloud(std::string_view host, std::string authority_file)
      : m_store(std::string(host.substr(0, host.find_last_not_of('/') + 1)), authority_file) {
    name = host.substr(0, host.find_last_not_of('/') + 1);
    if (!authority_file.empty() && !std::filesystem::is_regular_file(authority_file)) {
      throw std::runtime_error(fmt::format("--cloud-ca: there is no file {}.", authority_file));
    }
  }

  void Fetch(const std::string& address, std::function<void(const WebAnswer&)> done) override {
    WebRequest request = address.starts_with('/') ? m_store.ToHost(address) : WebRequest{address};
    request.timeout = kFetchSeconds;
    request.size_limit = kFetchSizeLimit;
    SendWebRequest(std::move(request), [done](const WebAnswer& answer) {
      // A request that was held back never reached the network, so its error says nothing about
      // the host and is only counted.
      if (answer.held_back) {
        ++Services::s_web.held_back;
      } else {
        RemoteStore::Report(answer.error);
      }
      done(answer);
    });
  }

 private:
  void Perform(const StoreRequest& request, Done done) override { (void)m_store.Send(request, std::move(done)); }

  RemoteStore m_store;
};

std::unique_ptr<Cloud> MakeCloud(const ServiceOptions& options) {
  // Past this check a value other than "off" and "local" is known to be a well-formed https
  // address, which the constructor of `RemoteCloud` relies on.
  if (const std::string problem = ServiceOptions::CloudProblem(options.cloud); !problem.empty()) {
    throw std::runtime_error(problem);
  }
  if (options.cloud == "off") return std::make_unique<Cloud>();
  if (options.cloud == "local") return std::make_unique<LocalCloud>();
  return std::make_unique<RemoteCloud>(options.cloud, options.cloud_ca);
}

constexpr std::string_view kScheme = "https://";
constexpr int kHighestPort = 65535;

bool IsHostName(std::string_view host) {
  // The cast matters: `isalnum` has no defined result for a negative `char`, such as a byte of a
  // UTF-8 letter.
  const auto is_allowed = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; };
  return !host.empty() && std::ranges::all_of(host, is_allowed) && !host.starts_with('-') && !host.starts_with('.') &&
         host.find("..") == host.npos;
}

/// Dotted numbers are read as an address of four parts, each below 256.
bool IsHost(std::string_view host) {
  if (host.starts_with('[')) {
    // For a lone "[" the count wraps to a huge number, which `substr` cuts to the end of the text;
    // `inside` is then empty and the missing bracket refuses it.
    const std::string_view inside = host.substr(1, host.size() - 2);
    return host.ends_with(']') && inside.find(':') != inside.npos &&
           std::ranges::all_of(inside, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':'; });
  }
  if (!IsHostName(host)) return false;
  if (host.find_first_not_of("0123456789.") != host.npos) return true;
  const std::vector<std::string_view> parts = Split(host, '.');
  return parts.size() == 4 && std::ranges::all_of(parts, [](std::string_view part) {
           // A part that is no number counts as 256 and so fails the same test as one that is too
           // large.
           return part.size() <= 3 && ParseNumber<int>(part).value_or(256) < 256;
         });
}

struct State {
  ServiceSettings settings;
  // Never null: `Start` and `Stop` replace it with another cloud, so the accessors below can
  // dereference it unchecked. A reference from `Services::Store` does not outlast such a
  // replacement.
  std::unique_ptr<Cloud> cloud = std::make_unique<Cloud>();
  StandInGamesService games{Services::s_games};
  StandInAdvertClient adverts{Services::s_adverts};
  StandInAppStore purchases{Services::s_purchases};
};

/// Made when first asked for, and again in each test case.
std::unique_ptr<State> s_state;

State& TheState() {
  if (!s_state) s_state = std::make_unique<State>();
  return *s_state;
}

}  // namespace

std::string ServiceOptions::CloudProblem(std::string_view cloud) {
  if (cloud == "local" || cloud == "off") return "";
  const std::string usage = fmt::format("--cloud takes local, off or https://HOST:PORT, not \"{}\".", cloud);
  if (!cloud.starts_with(kScheme)) return usage;
  std::string_view authority = cloud.substr(kScheme.size());
  // Only slashes at the end are cut. One followed by a path stays in the host or the port, and is
  // refused there.
  authority = authority.substr(0, authority.find_last_not_of('/') + 1);
  // The port follows the last colon, unless that is inside the brackets of an address of six parts.
  const std::size_t colon = authority.find_last_of(':');
  // In "[a:b]:80" no bracket follows the last colon, so 80 is the port. In "[a:b]" the bracket
  // does follow it, so the whole text is the host.
  const bool has_port = colon != authority.npos && authority.find(']', colon) == authority.npos;
  const std::string_view host = has_port ? authority.substr(0, colon) : authority;
  if (!IsHost(host)) return fmt::format("--cloud: \"{}\" is no host name or address.", host);
  if (!has_port) return "";
  const std::string_view port = authority.substr(colon + 1);
  // More than five characters count as 0 and are refused without being parsed. "65536" does parse
  // and then fails the upper limit; the search below holds the port to plain digits, whatever else
  // `ParseNumber` may take.
  const int number = port.size() <= 5 ? ParseNumber<int>(port).value_or(0) : 0;
  if (number < 1 || number > kHighestPort || port.find_first_not_of("0123456789") != port.npos) {
    return fmt::format("--cloud: \"{}\" is no port; a port is a number from 1 to {}.", port, kHighestPort);
  }
  return "";
}

VANTORA_STATICS(Services);
// The stand-ins' accounts, achievements and the cloud in use go with the rest.
VANTORA_CLASS_STATE(Services, ClassState::Reset(Lasting::kProcess, [] { s_state.reset(); }),
                    ClassState::StartingValues(Services::s_store, Services::s_web, Services::s_games,
                                               Services::s_adverts, Services::s_purchases, Services::s_store_failure,
                                               Services::s_store_clock_ahead));

void Services::Describe(Type<Services>& type) {
  type.Static("s_store", &s_store)
      .Static("s_web", &s_web)
      .Static("s_games", &s_games)
      .Static("s_adverts", &s_adverts)
      .Static("s_purchases", &s_purchases)
      .Static("s_store_failure", &s_store_failure)
      .Static("s_store_clock_ahead", &s_store_clock_ahead);
}

void Services::Start(const ServiceOptions& options) {
  // Destroys the former cloud first, so a local database is closed before `MakeCloud` opens the
  // file again. If a later step throws, the game is left with no store and no network.
  Stop();
  TheState().settings = ServiceSettings::Load();
  TheState().cloud = MakeCloud(options);
  TheState().games.SetAccount(options.account);
  StandInScreen::TakeKeysFirst();
  // Comes last, when the store is ready. With the cloud "off" the name is empty and the network
  // stays away, so `IsUp` is false on every link.
  if (!StoreName().empty()) Device::SetNetworkReachability(Reachability::kLocalNetwork);
}

void Services::Stop() {
  ServiceLink::DropAnswers();
  TheState().cloud = std::make_unique<Cloud>();
  Device::SetNetworkReachability(Reachability::kNone);
}

const ServiceSettings& Services::Settings() { return TheState().settings; }
ObjectStore& Services::Store() { return *TheState().cloud; }
const std::string& Services::StoreName() { return TheState().cloud->name; }
GamesService& Services::Games() { return TheState().games; }
AdvertClient& Services::Adverts() { return TheState().adverts; }
AppStore& Services::Purchases() { return TheState().purchases; }
RowDatabase* Services::LocalRows() { return TheState().cloud->Rows(); }

void Services::Fetch(const std::string& address, std::function<void(const WebAnswer&)> done) {
  Cloud& cloud = *TheState().cloud;
  if (s_web.Admit(address)) {
    cloud.Fetch(address, std::move(done));
  } else {
    // The qualified call goes past the override, so a refused request touches neither the network
    // nor the local host, and `done` still gets its error.
    cloud.Cloud::Fetch(address, std::move(done));
  }
}

}  // namespace vantora
