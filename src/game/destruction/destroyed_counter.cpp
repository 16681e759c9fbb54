/*
 * Counts messages down and answers with one of its own when the count runs out. Both classes start
 * from destroyed_count at creation and subtract before they compare, so a count of 3 is met by the
 * third message and a count of 0 by the first.
 */
#include "game/destruction/destroyed_counter.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(destroyed_counter);

void destroyed_counter::Describe(Type<destroyed_counter>& type) {
  type.Field("destroyed_count", &destroyed_counter::destroyed_count)
      .Watch("m_destroyed_cnt", &destroyed_counter::m_destroyed_cnt)
      .Message("OnPathDestroy", &destroyed_counter::OnPathDestroy);
}

void destroyed_counter::OnPathDestroy() {
  if (--m_destroyed_cnt <= 0) GetObject().Send("OnDestroyMy", {}, Receiver::kRequired);
}

VANTORA_COMPONENT(destroyed_counter2);

void destroyed_counter2::Describe(Type<destroyed_counter2>& type) {
  type.Field("destroyed_count", &destroyed_counter2::destroyed_count)
      .Field("run_events", &destroyed_counter2::run_events)
      .Field("secondary_count", &destroyed_counter2::secondary_count)
      .Field("secondary_object", &destroyed_counter2::secondary_object)
      .Watch("m_destroyed_cnt", &destroyed_counter2::m_destroyed_cnt)
      .Message("OnObjectDestroyed", &destroyed_counter2::OnObjectDestroyed);
}

void destroyed_counter2::OnObjectDestroyed() {
  if (--m_destroyed_cnt > 0) return;
  const MessageName message = run_events ? MessageName("RunEvents") : MessageName("OnForcedDestroy");
  if (m_secondary) {
    if (secondary_object) secondary_object->Send(message, {}, Receiver::kRequired);
    return;
  }
  // The own object is told before the second count starts. With counts of 3 and 2, the third death
  // reaches this object and the fifth secondary_object, which then hears of later ones too.
  GetObject().Send(message, {}, Receiver::kRequired);
  if (secondary_object && secondary_count != 0) {
    m_secondary = true;
    m_destroyed_cnt = secondary_count;
  }
}

}  // namespace vantora
