#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/component.h"
#include "engine/world/event.h"
#include "game/online/event_dbo.h"

namespace vantora {

struct Query;

/// Raised after every attempt at a download, with whether the events changed.
using EventsLoadedEventHandler = Signal<bool>;

/// What the managers of live events and of mission events share: one attempt at a download for each connection, and
/// the form in which a list is cached.
class EventSource : public Component {
 public:
  using Events = std::vector<EventDBO>;
  using EventsCallback = std::function<void(Events)>;

  static void Describe(Type<EventSource>& type);

  bool eventsDownloaded = false;  ///< This connection's attempt is over.

  /// The server's time and the first probe are in.
  bool Initialized() const { return initialized; }
  void OnInternetReconnect() { eventsDownloaded = false; }

  /// A JSON array of texts, each holding one event's JSON; empty for no events.
  static std::string SerializeEvents(const Events& events);
  /// Skips what is not an event.
  static Events DeserializeEvents(std::string_view text);
  static void SaveAllEventsToDevice(const Events& events, std::string_view store_name);

  void OnStart() override;

 protected:
  static const EventDBO* Find(const Events& events, std::string_view id);
  /// Takes a download unless it is empty. True if more than the order changed.
  static bool Adopt(Events& current, Events downloaded);
  static void Download(Query query, EventsCallback callback);

  /// Work for every pass, whether or not an attempt is due.
  virtual void OnPass() {}
  /// Passes wait for it, so two attempts never overlap. It must set `eventsDownloaded`.
  virtual Routine AttemptCR() = 0;

 private:
  Routine CoStart();
  Routine CoUpdate();
  bool IsAttemptDue() const;

  bool initialized = false;
};

}  // namespace vantora
