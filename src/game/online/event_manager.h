#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/online/event_source.h"
#include "game/online/leaderboard_types.h"

namespace vantora {

class LeaderBoard;
class LeaderBoardPlayerInfo;

/// The live events, downloaded at most once for each day of server time, and the events' leaderboards.
class EventManager : public EventSource {
 public:
  using Ranking = std::vector<std::shared_ptr<LeaderBoardPlayerInfo>>;

  static void Describe(Type<EventManager>& type);

  static inline Ref<EventManager> s_instance;
  static inline Events eventsToShow;
  static inline bool eventsPrepared = false;  ///< The cache has been read.
  static inline UtcTime s_last_download_date = std::chrono::sys_days(std::chrono::year(2010) / 1 / 1);
  /// Cleared to hold back downloads of both kinds of event, while a mission's result is on screen.
  static inline bool s_load_enabled = true;
  static inline EventsLoadedEventHandler EventsReloaded;

  std::vector<std::shared_ptr<LeaderBoard>> Leaderboards;

  /// Made on demand; it goes with the scene.
  static Ref<EventManager> Instance();
  static const Events& EventsToShow() { return eventsToShow; }
  static bool EventsPrepared() { return eventsPrepared; }
  static const EventDBO* GetEvent(std::string_view event_id) { return Find(eventsToShow, event_id); }
  static std::string GetLocalizedEventName(const std::string& name) { return name.empty() ? " " : name; }
  static std::string GetLocalizedEventDescription(const std::string& text) { return GetLocalizedEventName(text); }

  static void LoadAllEventsFromDevice();
  using EventSource::SaveAllEventsToDevice;
  static void SaveAllEventsToDevice();
  static void ClearAllEvents() { eventsToShow.clear(); }
  static void OnEventsReloaded(bool changed) { EventsReloaded.Raise(changed); }

  /// Asks for a board; each is downloaded once.
  void LoadLeaderboard(const std::string& event_id, LeaderboardTypes type);
  bool LeaderboardPrepared(const std::string& event_id, LeaderboardTypes type) const;
  /// `position` is the local player's, or -1.
  Ranking GetLeaderboard(const std::string& event_id, LeaderboardTypes type, int& position) const;
  Ranking GetLeaderboard(const std::string& event_id, LeaderboardTypes type) const;
  /// Forgets every board and frees its photos.
  void ReleaseLeaderboards();

  void OnDestroy() override;

 private:
  void OnPass() override;
  Routine AttemptCR() override;
  static void GetPlayerEvents(UtcTime now_date_time, EventsCallback callback);
  Routine DownloadLeaderBoard(std::shared_ptr<LeaderBoard> board);
  const LeaderBoard* FindBoard(const std::string& event_id, LeaderboardTypes type) const;
};

}  // namespace vantora
