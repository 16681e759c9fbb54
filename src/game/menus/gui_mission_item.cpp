/*
 * Draws one event of the mission map from up to three event records, one per difficulty, and
 * reacts to clicks and selection. The easy record drives nearly everything: without it UpdateGui
 * and OnClick do nothing. UpdateGui works out availability once and hands it to the helpers for
 * locks, price and stars, whose order matters because the price can take down a lock. Selection is
 * separate: it moves widget depths, and the current depth itself tells which stage the item is in.
 */
#include "game/menus/gui_mission_item.h"

#include "engine/ui/ui_clip_panel.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_scroll_centring.h"
#include "engine/ui/ui_scroll_mover.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/menus/gui_achievements_for_mission.h"
#include "game/menus/gui_events.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/player_inventory.h"

namespace vantora {

namespace {

/// Half of what the selected item is raised by.
constexpr int kDepthStep = 10;
constexpr Color kUnavailableTint = Color::Grey(0.53f);
constexpr float kUnlockSeconds = 2;

}  // namespace

VANTORA_COMPONENT(GuiMissionItem);

void GuiMissionItem::Describe(Type<GuiMissionItem>& type) {
  type.Field("mission_id", &GuiMissionItem::mission_id)
      .Field("mission_part", &GuiMissionItem::mission_part)
      .Field("difficulty", &GuiMissionItem::difficulty)
      .Field("mission_name_ui_label", &GuiMissionItem::mission_name_ui_label)
      .Field("mission_locked_ui_root", &GuiMissionItem::mission_locked_ui_root)
      .Field("mission_locked_2_ui_root", &GuiMissionItem::mission_locked_2_ui_root)
      .Field("gold_stars_label", &GuiMissionItem::gold_stars_label)
      .Field("mission_ui_sprite", &GuiMissionItem::mission_ui_sprite)
      .Field("mission_texture_root", &GuiMissionItem::mission_texture_root)
      .Field("ach_star_1_icon", &GuiMissionItem::ach_star_1_icon)
      .Field("ach_star_2_icon", &GuiMissionItem::ach_star_2_icon)
      .Field("ach_star_3_icon", &GuiMissionItem::ach_star_3_icon)
      .Field("new_event_anim", &GuiMissionItem::new_event_anim)
      .Field("mission_selection_ui_sprite", &GuiMissionItem::mission_selection_ui_sprite)
      .Field("airplane_ui_root", &GuiMissionItem::airplane_ui_root)
      .Field("airplane_ui_texture", &GuiMissionItem::airplane_ui_texture)
      .Field("ach_star_1", &GuiMissionItem::ach_star_1)
      .Field("ach_star_2", &GuiMissionItem::ach_star_2)
      .Field("ach_star_3", &GuiMissionItem::ach_star_3)
      .Field("ach_star_1b", &GuiMissionItem::ach_star_1b)
      .Field("ach_star_2b", &GuiMissionItem::ach_star_2b)
      .Field("ach_star_3b", &GuiMissionItem::ach_star_3b)
      .Field("challenge_1", &GuiMissionItem::challenge_1)
      .Field("challenge_2", &GuiMissionItem::challenge_2)
      .Field("challenge_3", &GuiMissionItem::challenge_3)
      .Field("changed_event_anim", &GuiMissionItem::changed_event_anim)
      .Field("m_gui_achievements_for_mission", &GuiMissionItem::m_gui_achievements_for_mission)
      .Field("update_next_frame", &GuiMissionItem::update_next_frame)
      .Message("UpdateGui", &GuiMissionItem::UpdateGui)
      .Message("OnClick", &GuiMissionItem::OnClick)
      .Message("OnChallengerPhotoClick", &GuiMissionItem::OnChallengerPhotoClick)
      .Message("CenterOnClick", &GuiMissionItem::CenterOnClick)
      .Message("OnSelected", &GuiMissionItem::OnSelected)
      .Message("OnDeselected", &GuiMissionItem::OnDeselected);
}

void GuiMissionItem::OnCreate() {
  m_root_widget = Get<UIWidget>();
  // The depth at rest, which Lift measures from. It must be read before the item is first raised.
  if (m_root_widget) m_ui_start_depth = m_root_widget->Depth();
}

Ref<AchievementEx> GuiMissionItem::GetEventForDifficulty(int difficulty_ix) const {
  return difficulty_ix == 0 ? m_event : difficulty_ix == 1 ? m_event_2 : difficulty_ix == 2 ? m_event_3 : nullptr;
}

bool GuiMissionItem::ContainsEventId(const std::string& id) const {
  return std::ranges::any_of(std::array{m_event, m_event_2, m_event_3},
                             [&](const AchievementEx* event) { return event && event->GetIdentifier() == id; });
}

bool GuiMissionItem::ContainsEvent(Ref<AchievementEx> event) const {
  // The null check keeps a null argument from matching an empty slot.
  return event && (event == m_event || event == m_event_2 || event == m_event_3);
}

bool GuiMissionItem::IsMissionInfoEqualTo(MissionId id, int part, eDifficulty part_difficulty) const {
  return mission_id == id && mission_part == part && difficulty == part_difficulty;
}

bool GuiMissionItem::IsMissionInfoEqualTo(const MissionPart& part) const {
  return part.IsEqualTo(mission_id, mission_part, difficulty);
}

void GuiMissionItem::UpdateGui() {
  if (!m_event) return;
  const bool has_plane = m_event->IsPlaneUnlocked();
  // With the plane unlocked but the event locked, available is false and locked is true. With the
  // plane missing both are false, so the item is grey and has no lock.
  const bool available = has_plane && m_event->IsUnlocked() && m_event->version_valid;
  // A missing plane is shown by the weapon row, in place of a lock.
  const bool locked = has_plane && !available;
  ShowLocks(locked);

  if (mission_ui_sprite) {
    const bool visible = m_event->IsVisible();
    // Holds back static side events alone; main events and events that are not static stay
    // clickable whenever they are visible.
    const bool restricted = m_event->IsStaticEvent() && !m_event->IsMainEvent() &&
                            Missions::s_locked_mission_visibility == LockedMissionVisibility::LMV_SIDE_DISABLED;
    SetShown(mission_ui_sprite, visible);
    if (const auto button = Get<UIPushButton>())
      button->SetEnabled(visible && (!restricted || m_event->IsSideEventEnabled()));
    // An invisible event stops here, so its name, price and stars keep what they last had.
    if (!visible) return;
    mission_ui_sprite->SetColor(available ? kWhite : kUnavailableTint);
  }

  SetShown(mission_name_ui_label, m_event->IsMainEvent());
  // The part index counts from zero: index 2 reads "3".
  SetText(mission_name_ui_label,
          mission_id == MissionId::SURVIVAL_JAPAN_1 ? "S" : std::to_string(m_event->GetFirstMissionPartIx() + 1));
  // Must follow ShowLocks, because a price replaces the first lock that it has just switched on.
  ShowPrice(locked);
  ShowStars(available);
  SetShown(new_event_anim, IsNew());
}

void GuiMissionItem::ShowLocks(bool shown) {
  SetShown(mission_locked_ui_root, shown);
  SetShown(mission_locked_2_ui_root, shown);
}

void GuiMissionItem::ShowPrice(bool locked) {
  if (!gold_stars_label) return;
  // There is no part when the item is not locked, which leaves short_of_stars false and the label
  // hidden.
  const Ref<MissionPartData> part = locked ? m_event->GetLockingPart() : nullptr;
  const int owned = PlayerInventory::GetCurrency(CurrencyType::CT_GOLD_STAR);
  const bool short_of_stars = part && owned < part->GetGoldStars();
  SetShown(gold_stars_label, short_of_stars);
  if (!short_of_stars) return;
  // With 12 owned and 20 needed this reads "12/20"; the second lock stays up beside it.
  gold_stars_label->SetText(fmt::format("{}/{}", owned, part->GetGoldStars()));
  SetShown(mission_locked_ui_root, false);
}

void GuiMissionItem::ShowStars(bool available) {
  if (!ach_star_1_icon || !ach_star_2_icon || !ach_star_3_icon) return;
  int level = 0;
  for (UITexture* star : {ach_star_1_icon, ach_star_2_icon, ach_star_3_icon}) {
    const Ref<AchievementEx> event = GetEventForDifficulty(level++);
    SetShown(star, available);
    // A slot with no event is drawn black, like a star not yet earned.
    star->SetColor(event && event->ReceivedGoldStar() ? kWhite : kBlack);
  }
}

bool GuiMissionItem::IsNew() const {
  // UpdateGui has already checked m_event. A static event is new while unlocked and unplayed; any
  // other has to have its hard record unlocked and no difficulty played.
  if (!m_event_2 || !m_event_3) return false;
  return m_event->IsStaticEvent() ? !m_event->GetPlayed() && m_event->IsUnlocked()
                                  : m_event_3->IsUnlocked() && !m_event_3->GetPlayedSomeDifficulty();
}

void GuiMissionItem::OnClick() {
  if (!m_event) return;
  if (GuiEvents::s_instance) GuiEvents::s_instance->OnSelectMissionItemEvents(m_event, m_event_2, m_event_3);
  UpdateGui();
  CenterOnClick();
}

void GuiMissionItem::CenterOnClick() {
  constexpr float kStrength = 6;
  if (const auto centring = GetObject().GetAbove<UIScrollCentring>()) {
    // A centring component above ends the search even when disabled; the panel is then left alone.
    if (centring->IsEnabled()) centring->CenterOn(&GetObject());
    return;
  }
  const auto panel = GetObject().GetAbove<UIClipPanel>();
  if (!panel || panel->clipping == UIClipping::None) return;
  Object& map = panel->GetObject();
  const auto view = map.Get<UIScrollView>();
  // The map goes to the negated local position of the item: an item at (300, -40) gives the target
  // (-300, 40). An axis that cannot scroll, or a panel with no scroll view, keeps the map's
  // present value.
  Vec3 target = -map.PointToLocal(GetObject().Position());
  if (!view || !view->CanMoveHorizontally()) target.x = map.LocalPosition().x;
  if (!view || !view->CanMoveVertically()) target.y = map.LocalPosition().y;
  UIScrollMover::Begin(map, target, kStrength);
}

// The -1 without a root widget matches none of the lifts tested below, so such an item is not
// raised or lowered.
int GuiMissionItem::Lift() const { return m_root_widget ? m_root_widget->Depth() - m_ui_start_depth : -1; }

void GuiMissionItem::AdjustDepth(int change) {
  // Hidden widgets move too, so they are at the right depth if shown later.
  for (UIWidget* widget : GetObject().GetAllInTree<UIWidget>(Inactive::kInclude)) {
    if (&widget->GetObject() != mission_locked_2_ui_root) widget->SetDepth(widget->Depth() + change);
  }
}

void GuiMissionItem::OnSelected() {
  // From rest (0) this adds 20; caught halfway down (10) it adds 10. Either way the lift ends at
  // 20, and at 20 a repeated call changes nothing.
  if (Lift() == 0 || Lift() == kDepthStep) AdjustDepth(2 * kDepthStep - Lift());
}

void GuiMissionItem::OnDeselected() {
  if (Lift() != 2 * kDepthStep) return;
  AdjustDepth(-kDepthStep);
  StartRoutine(FinishLoweringCR());
}

Routine GuiMissionItem::FinishLoweringCR() {
  co_await Seconds(0.35f);
  // If the item was selected again during the wait, it is back at 20 and this step is skipped.
  if (Lift() == kDepthStep) AdjustDepth(-kDepthStep);
}

Routine GuiMissionItem::PlayUnlockEffectsCR() {
  ShowLocks(true);
  for (float left = kUnlockSeconds; left > 0; left -= Clock::Delta()) {
    for (const Object* lock : {mission_locked_ui_root, mission_locked_2_ui_root}) {
      // A linear fade over the two seconds: with 1 second left the alpha is 0.5.
      if (const auto widget = lock ? lock->Get<UIWidget>() : nullptr) widget->SetAlpha(left / kUnlockSeconds);
    }
    co_await NextFrame();
  }
  ShowLocks(false);
}

VANTORA_COMPONENT(GuiMissionEnergyInfo);

void GuiMissionEnergyInfo::Describe(Type<GuiMissionEnergyInfo>& type) {
  type.Field("energy_label", &GuiMissionEnergyInfo::energy_label);
}

}  // namespace vantora
