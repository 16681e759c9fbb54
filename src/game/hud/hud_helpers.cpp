/*
 * Small helpers shared by the interface: text for a value out of a maximum, key bindings lent to a
 * camera, and a content check for buttons that spend.
 */
#include "game/hud/hud_helpers.h"

#include <fmt/format.h>

#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_push_button.h"
#include "game/core/global_player_data.h"
#include "game/menus/gui_shop_iap.h"

namespace vantora {

std::string ValueOfMaximumText(int value, int maximum) {
  fmt::memory_buffer text;
  FormatValueOfMaximum(text, value, maximum);
  return fmt::to_string(text);
}

// Replaces what the buffer held. Clearing keeps its memory, so a buffer used again and again need
// not allocate each time. The apostrophes around the slash have an alpha of 00, which makes them
// the invisible spacers.
void FormatValueOfMaximum(fmt::memory_buffer& out, int value, int maximum) {
  out.clear();
  fmt::format_to(std::back_inserter(out), "{}{}{}{}", value, "[D0D0D000]'[D0D0D0FF]/[D0D0D000]'[D0D0D0FF]", maximum,
                 "[-]");
}

void AddSharedKeyBindings(UIInputCamera& camera) {
  // Without player data nothing is added, not even the bindings of the store page.
  if (!GlobalPlayerData::s_instance) return;
  if (GuiShopIAP::s_instance) camera.AddKeyBindings(&GuiShopIAP::s_instance->GetObject());
  camera.AddKeyBindings(GlobalPlayerData::s_instance->settings_dialog_instance);
}

void CheckSpendsOnPurpose(const Object* button, std::string_view field, std::vector<std::string>& problems) {
  // A missing button, or one without a UIPushButton, passes without a message.
  const Ref<UIPushButton> push = button ? button->Get<UIPushButton>() : nullptr;
  if (push && !push->deliberate) problems.push_back(fmt::format("{} spends, so it must be deliberate", field));
}

}  // namespace vantora
