/*
 * Runs the loop by which a manager of events downloads its list, and reads, writes and compares
 * such lists. OnStart launches CoStart, which waits for the server's time and the first connection
 * probe, then runs CoUpdate again and again. When an attempt is due, CoUpdate hands control to the
 * subclass's AttemptCR. Once that has set eventsDownloaded, no further attempt is due until a
 * reconnect clears the flag.
 */
#include "game/online/event_source.h"

#include <algorithm>

#include "engine/platform/stores.h"
#include "engine/world/type.h"
#include "game/core/qyr_json.h"
#include "game/online/connection_checker.h"
#include "game/online/event_manager.h"
#include "game/online/internet_time.h"
#include "game/online/parse_db_adapter.h"
#include "game/online/social_ex.h"

namespace vantora {

VANTORA_COMPONENT(EventSource);

void EventSource::Describe(Type<EventSource>& type) { type.Watch("eventsDownloaded", &EventSource::eventsDownloaded); }

std::string EventSource::SerializeEvents(const Events& events) {
  JsonList texts;
  for (const EventDBO& event : events) texts.push_back(event.Serialize());
  return texts.empty() ? "" : QyrJSON::jsonEncode(texts);
}

EventSource::Events EventSource::DeserializeEvents(std::string_view text) {
  Events events;
  const JsonValue json = QyrJSON::jsonDecode(text);
  if (!json.AsList()) return events;
  for (const JsonValue& element : *json.AsList()) {
    if (std::optional<EventDBO> event = EventDBO::Deserialize(element.ToText())) events.push_back(std::move(*event));
  }
  return events;
}

void EventSource::SaveAllEventsToDevice(const Events& events, std::string_view store_name) {
  Stores::Plain().SetString(store_name, SerializeEvents(events));
  Stores::Flush();
}

// The result points into the given list, so it dangles once Adopt replaces that list or
// ClearAllEvents empties it.
const EventDBO* EventSource::Find(const Events& events, std::string_view id) {
  const auto event = std::ranges::find(events, id, &EventDBO::ID);
  return event == events.end() ? nullptr : &*event;
}

// An empty download counts as a failure and keeps the current list. A list that holds the same
// events in another order is taken but returns false: with A, B in memory, a download of B, A
// changes the order only, while an altered B or a missing A returns true.
bool EventSource::Adopt(Events& current, Events downloaded) {
  if (downloaded.empty() || SerializeEvents(current) == SerializeEvents(downloaded)) return false;
  const auto is_new = [&](const EventDBO& event) {
    const EventDBO* known = Find(current, event.ID);
    return !known || known->Serialize() != event.Serialize();
  };
  const auto is_gone = [&](const EventDBO& event) { return !Find(downloaded, event.ID); };
  // This has to be worked out before the move below, because is_new searches the old list and
  // is_gone searches the downloaded one.
  const bool changed = std::ranges::any_of(downloaded, is_new) || std::ranges::any_of(current, is_gone);
  current = std::move(downloaded);
  return changed;
}

void EventSource::Download(Query query, EventsCallback callback) {
  ParseDBAdapter::GetAllDBObjects(
      std::move(query), [callback](const ParseDBAdapter::Rows& rows) { callback(Events(rows.begin(), rows.end())); });
}

void EventSource::OnStart() { StartRoutine(CoStart()); }

Routine EventSource::CoStart() {
  while (!InternetTime::Initialized() || !ConnectionChecker::FirstTimeChecked()) co_await NextFrame();
  initialized = true;
  ConnectionChecker::InternetReconnected.Listen(this, [this] { OnInternetReconnect(); });
  while (true) co_await CoUpdate();
}

bool EventSource::IsAttemptDue() const {
  return !eventsDownloaded && SocialEx::s_instance && SocialEx::s_instance->playerInfoLoaded &&
         EventManager::s_load_enabled;
}

Routine EventSource::CoUpdate() {
  OnPass();
  if (IsAttemptDue()) co_await AttemptCR();
}

}  // namespace vantora
