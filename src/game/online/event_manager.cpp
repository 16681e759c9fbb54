/*
 * Keeps the live events and their leaderboards, with a copy of the events on the device.
 * `LoadAllEventsFromDevice` supplies the cached list; `AttemptCR` then downloads a newer one
 * through `GetPlayerEvents`, at most once a day after a download that brought events, and saves it
 * if it differs. Leaderboards take a separate path: `LoadLeaderboard` only registers one, and
 * `OnPass` starts the downloads.
 */
#include "game/online/event_manager.h"

#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/world/type.h"
#include "game/online/connection_checker.h"
#include "game/online/global_ex.h"
#include "game/online/internet_time.h"
#include "game/online/leader_board.h"
#include "game/online/pending.h"
#include "game/online/photo_loader.h"
#include "game/online/social_ex.h"
#include "services/object_store.h"

namespace vantora {
namespace {

constexpr char kListKey[] = "events_list_1_5_7";
constexpr char kDayKey[] = "events_download_date_1_5_7_day";
constexpr char kMonthKey[] = "events_download_date_1_5_7_month";
constexpr char kYearKey[] = "events_download_date_1_5_7_year";

UtcTime LoadDownloadDate() {
  // With nothing saved, the defaults give a day long past, so the first download is not held back.
  const KeyValueStore& store = Stores::Plain();
  return TimeOf({store.GetInt(kYearKey, 2010), store.GetInt(kMonthKey, 1), store.GetInt(kDayKey, 1)})
      .value_or(kMinTime);
}

void SaveDownloadDate(UtcTime date) {
  // Only the day is kept, not the time, which matches the start of day that `GetPlayerEvents`
  // compares with.
  const DateParts parts = PartsOf(date);
  Stores::Plain().SetInt(kDayKey, parts.day);
  Stores::Plain().SetInt(kMonthKey, parts.month);
  Stores::Plain().SetInt(kYearKey, parts.year);
  Stores::Flush();
}

}  // namespace

VANTORA_COMPONENT(EventManager);
VANTORA_CLASS_STATE(EventManager,
                    ClassState::StartingValues(EventManager::s_instance, EventManager::eventsToShow,
                                               EventManager::eventsPrepared, EventManager::s_last_download_date,
                                               EventManager::s_load_enabled, EventManager::EventsReloaded));

void EventManager::Describe(Type<EventManager>& type) {
  type.Base<EventSource>().Static("eventsPrepared", &eventsPrepared).Static("s_load_enabled", &s_load_enabled);
}

Ref<EventManager> EventManager::Instance() {
  if (!s_instance) s_instance = Object::Create("0_EventManager")->Add<EventManager>();
  return s_instance;
}

void EventManager::OnDestroy() {
  s_instance = nullptr;
  ReleaseLeaderboards();
}

void EventManager::LoadAllEventsFromDevice() {
  // A list already in memory is kept, as it may be newer than the cached one.
  if (!eventsToShow.empty()) return;
  eventsToShow = DeserializeEvents(Stores::Plain().GetString(kListKey));
  s_last_download_date = LoadDownloadDate();
  eventsPrepared = true;
}

void EventManager::SaveAllEventsToDevice() { SaveAllEventsToDevice(eventsToShow, kListKey); }

void EventManager::GetPlayerEvents(UtcTime now_date_time, EventsCallback callback) {
  // The caller gets an empty list both when today's download is done and when the game is offline,
  // so empty does not mean that no events exist.
  if (StartOfDay(now_date_time) == s_last_download_date || !ConnectionChecker::Connected()) return callback({});
  const std::string today = FormatTime(now_date_time, EventDBO::dateTimeFormat);
  Query query(kLiveEventsClass);
  // The date format has the year first and fixed widths, so its texts sort like dates. The bounds
  // match the exclusive `ValidTo` and the inclusive `ValidFrom`.
  Download(query.WhereGreater("validTo", today).WhereLessOrEqual("validFrom", today).WhereEqual("active", true),
           std::move(callback));
}

Routine EventManager::AttemptCR() {
  // Read once, so that the query, the saved day and the filter below agree even if midnight passes
  // during the download.
  const UtcTime now = InternetTime::UTCNow();
  co_await NextFrame();
  const Pending<Events> downloaded;
  GetPlayerEvents(now, downloaded);
  while (!downloaded.Ready()) co_await NextFrame();

  eventsDownloaded = true;
  // An empty answer leaves the day unmarked, so a later attempt may ask again on the same day.
  if (!downloaded->empty()) {
    s_last_download_date = StartOfDay(now);
    SaveDownloadDate(now);
  }
  // Only now are ended events dropped, after the emptiness check: a download that held nothing but
  // ended events still counts for the day.
  std::erase_if(*downloaded, [now](const EventDBO& event) { return event.ValidTo <= now; });
  const bool changed = Adopt(eventsToShow, std::move(*downloaded));
  if (changed) SaveAllEventsToDevice();
  OnEventsReloaded(changed);
}

// Leaderboards

const LeaderBoard* EventManager::FindBoard(const std::string& event_id, LeaderboardTypes type) const {
  for (const auto& board : Leaderboards) {
    if (board->event_id == event_id && board->leaderboard_type == type) return board.get();
  }
  return nullptr;
}

void EventManager::LoadLeaderboard(const std::string& event_id, LeaderboardTypes type) {
  // Needs a logged-in player, and a board for the same event and type is not added twice.
  if (!GlobalEx::player || FindBoard(event_id, type)) return;
  LeaderBoard& board = *Leaderboards.emplace_back(std::make_shared<LeaderBoard>());
  board.player_id = GlobalEx::player->ID;
  board.event_id = event_id;
  board.leaderboard_type = type;
}

bool EventManager::LeaderboardPrepared(const std::string& event_id, LeaderboardTypes type) const {
  const LeaderBoard* board = FindBoard(event_id, type);
  return board && board->Prepared;
}

EventManager::Ranking EventManager::GetLeaderboard(const std::string& event_id, LeaderboardTypes type,
                                                   int& position) const {
  const LeaderBoard* board = FindBoard(event_id, type);
  // -1 tells the caller that there is no such board.
  position = board ? board->player_pos : -1;
  return board ? board->Players : Ranking();
}

EventManager::Ranking EventManager::GetLeaderboard(const std::string& event_id, LeaderboardTypes type) const {
  int position = 0;
  return GetLeaderboard(event_id, type, position);
}

void EventManager::ReleaseLeaderboards() {
  // The member is emptied first, so no lookup finds a board whose photos are being destroyed.
  for (const auto& board : std::exchange(Leaderboards, {})) {
    for (const auto& player : board->Players) PhotoLoader::DestroyPlayerPhoto(*player);
  }
}

void EventManager::OnPass() {
  const Ref<SocialEx> coordinator = SocialEx::Instance();
  if (!coordinator) return;
  for (const auto& board : Leaderboards) {
    // A friends board is held back until the friends are loaded; later passes try it again.
    const bool waits_for_friends =
        board->leaderboard_type == LeaderboardTypes::Friends && !coordinator->friendsDataLoaded;
    if (board->Download && !board->Downloading && !waits_for_friends) StartRoutine(DownloadLeaderBoard(board));
  }
}

// Takes shared ownership, so the board outlives the waits even if `ReleaseLeaderboards` drops it
// from the list.
Routine EventManager::DownloadLeaderBoard(std::shared_ptr<LeaderBoard> board) {
  co_await board->DownloadEventLeaderBoard();
  Routine photos = PhotoLoader::LoadPlayersPhotos({board->Players.begin(), board->Players.end()});
  co_await std::move(photos);
  board->Download = board->Downloading = false;
  // Set after the photos as well as the ranking, so `LeaderboardPrepared` does not report a board
  // whose photo loading is still running.
  board->Prepared = true;
}

}  // namespace vantora
