/*
 * Keeps the list of mission events in memory and on the device, and renews it when the server's
 * version calls for that. LoadAllEventsFromDevice fills the list from the saved copy or, failing
 * that, from the built-in text. AttemptCR, started by the loop in EventSource, downloads a list,
 * records its version, saves the events if they changed, and raises EventsReloaded whatever the
 * outcome.
 */
#include "game/online/mission_manager.h"

#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/world/type.h"
#include "game/online/connection_checker.h"
#include "game/online/pending.h"
#include "game/progress/game_data_wrapper.h"
#include "services/object_store.h"

namespace vantora {
namespace {

constexpr char kUnknownVersion[] = "0.0.0";
constexpr int kMaxEvents = 1000;

std::string ListName() { return MissionManager::s_use_test_table ? "mission_events_list_test" : "mission_events_list"; }
// The table's name is part of the key, so the test list and the normal one are cached apart. The
// version is stored under the bare prefix, which both share.
std::string ListKey() { return std::string(MissionManager::missions_local_prefs) + "_" + ListName(); }

}  // namespace

VANTORA_COMPONENT(MissionManager);
VANTORA_CLASS_STATE(MissionManager,
                    ClassState::StartingValues(MissionManager::s_instance, MissionManager::eventsToShow,
                                               MissionManager::eventsPrepared, MissionManager::s_device_version,
                                               MissionManager::s_server_version, MissionManager::s_use_test_table,
                                               MissionManager::EventsReloaded));

void MissionManager::Describe(Type<MissionManager>& type) {
  type.Base<EventSource>()
      .Static("eventsPrepared", &eventsPrepared)
      .Static("s_device_version", &s_device_version)
      .Static("s_server_version", &s_server_version);
}

Ref<MissionManager> MissionManager::Instance() {
  if (!s_instance) s_instance = Object::Create("0_MissionManager")->Add<MissionManager>();
  return s_instance;
}

void MissionManager::LoadAllEventsFromDevice() {
  // A list in memory is left alone, so the cached copy can't replace a downloaded one.
  if (!eventsToShow.empty()) return;
  if (const std::string version = Stores::Plain().GetString(missions_local_prefs); !version.empty()) {
    s_device_version = version;
  }
  std::string text = Stores::Plain().GetString(ListKey());
  if (text.empty()) {
    if (const Ref<TextAsset> built_in = Resources::Load<TextAsset>(ListName())) text = built_in->text;
  }
  eventsToShow = DeserializeEvents(text);
  eventsPrepared = true;
}

void MissionManager::SaveAllEventsToDevice() { SaveAllEventsToDevice(eventsToShow, ListKey()); }

void MissionManager::GetPlayerEvents(EventsCallback callback) {
  if (!ConnectionChecker::Connected() || !GameDataWrapper::CompareVersions(s_device_version, s_server_version)) {
    // An empty list stands for nothing to take. The caller's wait still ends, and Adopt keeps the
    // current events.
    return callback({});
  }
  Query query(s_use_test_table ? kMissionEventsTestClass : kMissionEventsClass);
  Download(query.WhereEqual("active", true).Limit(kMaxEvents), std::move(callback));
}

Routine MissionManager::AttemptCR() {
  // The loop after this waits until the server's version is known. It also ends when the
  // connection drops, since the version might then never come, and GetPlayerEvents answers with an
  // empty list.
  co_await NextFrame();
  while (ConnectionChecker::Connected() && s_server_version == kUnknownVersion) co_await NextFrame();
  const Pending<Events> downloaded;
  GetPlayerEvents(downloaded);
  while (!downloaded.Ready()) co_await NextFrame();

  // Set even if nothing came, so a failed download is tried again only after a reconnect.
  eventsDownloaded = true;
  // The version moves on only with events in hand. After an empty answer the old one stays, and
  // the next attempt compares the versions afresh.
  if (!downloaded->empty()) {
    s_device_version = s_server_version;
    Stores::Plain().SetString(missions_local_prefs, s_device_version);
    Stores::Flush();
  }
  const bool changed = Adopt(eventsToShow, std::move(*downloaded));
  if (changed) SaveAllEventsToDevice();
  OnEventsReloaded(changed);
}

}  // namespace vantora
