/*
 * Remembers that a trigger was entered in a game mode that the component's flags allow.
 */
#include "game/scripting/checkpoint.h"

#include "engine/world/type.h"
#include "game/scripting/level_filter.h"

namespace vantora {

VANTORA_COMPONENT(checkpoint);

void checkpoint::Describe(Type<checkpoint>& type) {
  type.Field("level_end", &checkpoint::level_end)
      .Field("arcade", &checkpoint::arcade)
      .Field("survival", &checkpoint::survival)
      .Watch("m_trigerred", &checkpoint::m_trigerred)
      .Message("OnTriggerEnterMy", &checkpoint::OnTriggerEnterMy);
}

// `|=` keeps an earlier true, so entering again in a mode that is not allowed cannot clear it.
void checkpoint::OnTriggerEnterMy() { m_trigerred |= AllowsGameMode(arcade, survival); }

}  // namespace vantora
