// Event rows, whether cached on the device as one text or downloaded as rows of the object store. Every event that is
// read must be written back the same, and the registry must take whatever the rows say without failing.
#include <cstdlib>

#include "fuzz_world.h"
#include "game/online/event_manager.h"
#include "game/online/event_source.h"
#include "game/online/mission_manager.h"
#include "game/progress/achievements.h"
#include "services/wire_format.h"

using namespace vantora;

namespace {

void CheckRoundTrip(const std::vector<EventDBO>& events) {
  for (const EventDBO& event : events) {
    const std::string written = event.Serialize();
    const std::optional<EventDBO> again = EventDBO::Deserialize(written);
    if (!again || again->Serialize() != written) std::abort();
  }
}

std::vector<EventDBO> Downloaded(std::string_view text) {
  std::vector<EventDBO> events;
  try {
    for (const DBObject& row : ReadAnswer(text).rows) events.emplace_back(row);
  } catch (const std::exception&) {
  }
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartFuzzWorld();
  // The first byte says where the text comes from, and for which of the two managers.
  if (size == 0) return 0;
  const bool from_server = data[0] & 1;
  const bool missions = data[0] & 2;
  const std::string_view text = TextOf(data + 1, size - 1);
  std::vector<EventDBO> events = from_server ? Downloaded(text) : EventSource::DeserializeEvents(text);
  CheckRoundTrip(events);
  if (EventSource::DeserializeEvents(EventSource::SerializeEvents(events)).size() != events.size()) std::abort();

  (missions ? MissionManager::eventsToShow : EventManager::eventsToShow) = std::move(events);
  Achievements::CreateEventsListFromDB();
  RunFuzzFrame();
  EventManager::eventsToShow.clear();
  MissionManager::eventsToShow.clear();
  return 0;
}
