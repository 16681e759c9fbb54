#pragma once

#include <string>

#include "game/online/event_source.h"

namespace vantora {

/// The events of the mission map, which are the campaign. They start as the text "mission_events_list" and are
/// replaced for good when the remote configuration announces a newer list.
class MissionManager : public EventSource {
 public:
  static void Describe(Type<MissionManager>& type);

  static constexpr char missions_local_prefs[] = "Vx2_Mission_Events_1_5_3";

  static inline Ref<MissionManager> s_instance;
  static inline Events eventsToShow;
  static inline bool eventsPrepared = false;
  static inline std::string s_device_version = "1.0.0";
  static inline std::string s_server_version = "0.0.0";  ///< Until the remote configuration's version is known.
  static inline bool s_use_test_table = false;
  static inline EventsLoadedEventHandler EventsReloaded;

  /// Made on demand; it goes with the scene.
  static Ref<MissionManager> Instance();
  static const Events& EventsToShow() { return eventsToShow; }
  static bool EventsPrepared() { return eventsPrepared; }
  static const EventDBO* GetEvent(std::string_view event_id) { return Find(eventsToShow, event_id); }

  static void LoadAllEventsFromDevice();
  using EventSource::SaveAllEventsToDevice;
  static void SaveAllEventsToDevice();
  static void ClearAllEvents() { eventsToShow.clear(); }
  static void OnEventsReloaded(bool changed) { EventsReloaded.Raise(changed); }

 private:
  Routine AttemptCR() override;
  static void GetPlayerEvents(EventsCallback callback);
};

}  // namespace vantora
