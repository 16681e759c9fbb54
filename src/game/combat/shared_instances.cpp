/*
 * Raises the global lasting flag for a holder whose root is kept, and restores the earlier value
 * at the end, so scopes can nest.
 */
#include "game/combat/shared_instances.h"

#include "game/core/globals.h"

namespace vantora {

SharingScope::SharingScope(const Component& holder) : m_was_lasting(IsLasting()) {
  if (holder.GetObject().Root().IsKept()) globals::s_loading_static_player_data = true;
}

SharingScope::~SharingScope() { globals::s_loading_static_player_data = m_was_lasting; }

bool SharingScope::IsLasting() { return globals::s_loading_static_player_data; }

}  // namespace vantora
