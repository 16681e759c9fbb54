#pragma once

#include <string>

namespace vantora {

class Playthrough;

/// From the menu, or on the way to it: unlocks the event if need be, starts it, and waits for the pre-flight shop.
void OpenMission(Playthrough& playthrough, const std::string& event_id);
/// Raises the flown plane's firepower to the level that the open mission is tuned for.
void GrantSuitableFirepower();
void CloseShop(Playthrough& playthrough);

}  // namespace vantora
