/*
 * Fills and shows a single shared panel that tells what an event still requires: a text, stars, a
 * mission and a plane. Callers use the static functions, which do nothing until OnCreate has
 * registered the instance. Visibility is switched on the parent, so the component's own object
 * keeps its active flag, and IsActive on it tells whether the frame is up.
 */
#include "game/menus/gui_mission_info_page.h"

#include "engine/base/class_state.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/global_resources.h"
#include "game/core/globals.h"
#include "game/hud/emoji_label.h"
#include "game/hud/hud_helpers.h"
#include "game/progress/player_inventory.h"

namespace vantora {

VANTORA_COMPONENT(GuiMissionInfoPage);
VANTORA_CLASS_STATE(GuiMissionInfoPage, ClassState::StartingValues(GuiMissionInfoPage::s_instance));

void GuiMissionInfoPage::Describe(Type<GuiMissionInfoPage>& type) {
  type.Field("message_label", &GuiMissionInfoPage::message_label)
      .Field("caption_label", &GuiMissionInfoPage::caption_label)
      .Field("update_button", &GuiMissionInfoPage::update_button)
      .Field("lock_icon_root", &GuiMissionInfoPage::lock_icon_root)
      .Field("gold_stars_label", &GuiMissionInfoPage::gold_stars_label)
      .Field("airplane_icon", &GuiMissionInfoPage::airplane_icon)
      .Field("mission_number_label", &GuiMissionInfoPage::mission_number_label)
      .Message("OnUpdateClick", &GuiMissionInfoPage::OnUpdateClick)
      .Message("HideInfo", &GuiMissionInfoPage::HideInfo);
}

void GuiMissionInfoPage::OnCreate() {
  s_instance = this;
  // Hidden only after registering, since ShowInfoStatic finds the panel through s_instance.
  SetShown(GetObject().Parent(), false);
}

void GuiMissionInfoPage::OnDestroy() {
  // Another instance may have registered since; that one must stay.
  if (s_instance == this) s_instance = nullptr;
}

void GuiMissionInfoPage::CheckContent(std::vector<std::string>& problems) const {
  if (!GetObject().IsActiveSelf() || !IsShown(GetObject().Parent())) {
    problems.push_back("must be stored active, in an active frame of its own; it hides itself");
  }
}

void GuiMissionInfoPage::ShowInfoStatic(std::string_view caption, std::string_view text, int gold_stars, int mission_ix,
                                        PlayerPlaneType plane, MessagePageType type) {
  if (s_instance) s_instance->ShowInfo(caption, text, gold_stars, mission_ix, plane, type);
}

void GuiMissionInfoPage::HideInfoStatic() {
  if (s_instance) s_instance->HideInfo();
}

void GuiMissionInfoPage::ShowInfo(std::string_view caption, std::string_view text, int gold_stars, int mission_ix,
                                  PlayerPlaneType plane, MessagePageType type) {
  // Alpha is restored only when the panel comes up from hidden. A call while it is already up just
  // replaces the contents.
  if (!GetObject().IsActive()) {
    SetShown(GetObject().Parent(), true);
    if (const auto widget = Get<UIWidget>()) widget->SetAlpha(1);
  }
  // Kept for OnUpdateClick, which acts on the update type alone.
  m_type = type;
  SetText(message_label, text);
  SetText(caption_label, caption);
  SetShown(lock_icon_root, true);
  if (mission_number_label) {
    SetShown(mission_number_label->GetObject().Parent(), mission_ix >= 0);
    // The index counts from zero, so 4 reads "#5"; -1 would read "#0", but the line above has
    // hidden the parent then.
    mission_number_label->SetText(fmt::format("#{}", mission_ix + 1));
  }
  ShowTexture(airplane_icon, plane == PlayerPlaneType::PPT_NONE ? nullptr : GlobalResources::GetAirplaneIcon(plane));

  const int owned = PlayerInventory::GetCurrency(CurrencyType::CT_GOLD_STAR);
  // Shown only on a shortfall: 3 owned of 5 needed shows the label, 5 of 5 hides it, and so does
  // -1 with any balance from zero up.
  SetShown(gold_stars_label, owned < gold_stars);
  if (owned < gold_stars) SetText(gold_stars_label, ValueOfMaximumText(owned, gold_stars));
  SetShown(update_button, type == MessagePageType::MPT_UPDATE);
}

void GuiMissionInfoPage::HideInfo() {
  if (GetObject().IsActive()) SetShown(GetObject().Parent(), false);
  SetShown(update_button, false);
}

void GuiMissionInfoPage::OnUpdateClick() {
  // Rating and updating both happen on the game's page of the store.
  if (m_type == MessagePageType::MPT_UPDATE) globals::RateThisApp();
}

}  // namespace vantora
