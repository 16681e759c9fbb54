/*
 * Moves the selection on the mission map to a given event, to the next unplayed one or between
 * difficulties. These requests end in a click on an item; OnSelectMissionItemEvents takes an
 * item's three records, draws them into the panels and settles on one. OnSelectMissionItemEvent
 * then stores it in Achievements::s_event_playing, prepares the mission and decides whether the
 * next button is enabled. Scrolling works the other way round: a panel that comes to the centre is
 * told if its record isn't the selected one. A forced difficulty has to be set before the click,
 * since the next selection uses it up.
 */
#include "game/menus/gui_events.h"

#include <algorithm>

#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_scroll_centring.h"
#include "engine/ui/ui_sound_player.h"
#include "engine/ui/ui_tween.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/menus/gui_event_details.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_mission_info_page.h"
#include "game/menus/gui_mission_item.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {

namespace {

// Lies below every mission index, so std::max lets a real requirement win over it.
constexpr int kNothingNeeded = -1;
constexpr int kDifficultyCount = 3;

void Click(GuiMissionItem* item) {
  // An item without an event is left unclicked, and the selection stays as it was.
  if (!item || !item->GetEvent()) return;
  item->GetObject().Send("OnClick");
  item->GetObject().Send("OnToggleSetTrue");
}

template <class Test>
Ref<GuiMissionItem> FindItem(const std::vector<Ref<GuiMissionItem>>& items, Test test) {
  // The first match wins, so the order of the list decides between several candidates.
  const auto found = std::ranges::find_if(items, [&](const GuiMissionItem* item) { return item && test(*item); });
  return found == items.end() ? nullptr : *found;
}

bool IsSelectedKind(bool is_static) {
  return Achievements::s_event_playing && Achievements::s_event_playing->IsStaticEvent() == is_static;
}

/// None if the event's plane is at hand.
Ref<PlayerPlaneModel> MissingPlane(const AchievementEx& event) {
  // Also null without a player controller, so null alone doesn't prove that the plane is unlocked.
  if (event.IsPlaneUnlocked() || !player_controller::s_instance) return nullptr;
  return player_controller::s_instance->GetPlayerPlaneModel(event.airplane_type);
}

/// The campaign index of the mission that has to be won first.
int NeededMission(const AchievementEx& event, const MissionPart& part) {
  // Live events share one campaign mission that opens them all; side events have no such
  // condition.
  const bool open_kind = event.IsStaticEvent() || Missions::IsDailyEventsPlayingUnlocked();
  const int needed = open_kind ? kNothingNeeded : Missions::s_daily_events_locked_mission_ix;
  if (event.HasEventFlag(EventFlag::EF_FREE_EASY)) return needed;
  if (part.mission_id == MissionId::SURVIVAL_JAPAN_1) {
    return Missions::IsMissionPartUnlocked(part) ? needed : std::max(needed, Missions::s_survival_locked_mission_ix);
  }
  const int index = Missions::GetMissionPartIx(part);
  // A main event needs the mission before its own, other events their own mission: 5 or 6 for
  // index 6. If live events open at 4, std::max reports 6 for a live event there.
  if (event.IsMainEvent()) return Missions::IsMissionPartUnlocked(part) ? needed : std::max(needed, index - 1);
  return Missions::IsMissionPartPassed(part) ? needed : std::max(needed, index);
}

void ExplainLock(const AchievementEx& event) {
  const Ref<MissionPartData> part = event.GetLockingPart();
  if (!part) return;
  const int mission = NeededMission(event, part->mission_part);
  const int gold_stars = event.HasEventFlag(EventFlag::EF_FREE_EASY) ? kNothingNeeded : part->GetGoldStars();
  const Ref<PlayerPlaneModel> plane = MissingPlane(event);
  // A needed mission comes first: the plane's name is given only when no mission is missing,
  // though its type is passed on either way.
  GuiMissionInfoPage::ShowInfoStatic(
      event.GetLocalizedName(), mission < 0 && plane ? plane->plane_name : " ", gold_stars, mission,
      event.IsPlaneUnlocked() ? PlayerPlaneType::PPT_NONE : event.airplane_type, MessagePageType::MPT_OK);
}

}  // namespace

Ref<GuiMissionItem> GuiEvents::SelectEvent(const std::string& id) {
  if (m_gui_mission_items.empty()) return nullptr;
  Ref<GuiMissionItem> found;
  // Empty ids are skipped, so passing one leads straight to the fallbacks.
  for (const std::string& wanted : {id, Missions::s_last_played_event_id, Missions::s_default_event_id}) {
    if (found || wanted.empty()) continue;
    found = FindItem(m_gui_mission_items, [&](const GuiMissionItem& item) { return item.ContainsEventId(wanted); });
  }
  if (!found) {
    found = FindItem(m_gui_mission_items, [](const GuiMissionItem& item) {
      return item.GetEvent() && item.GetEvent()->IsMainEvent() && item.GetEvent()->IsUnlocked();
    });
  }
  if (!found) found = m_gui_mission_items.front();
  Click(found);
  return found;
}

void GuiEvents::SelectLastPlayedEvent() {
  const bool daily = Missions::s_last_played_type == LastPlayedType::LPT_DAILY_EVENT;
  SelectEvent(daily ? Missions::s_last_played_daily_event_id : Missions::s_last_played_event_id);
}

void GuiEvents::SelectNextUnplayed(bool is_static) {
  if (m_gui_mission_items.empty()) return;
  SortGuiMissionsItems();
  const std::string last_played = is_static ? Missions::s_last_played_event_id : Missions::s_last_played_daily_event_id;
  // Coming from the other kind, the first call only returns to the last played event of this kind,
  // and the next one moves on. If the fallbacks end on the wrong kind, the search below begins at
  // the start of the list.
  if (!IsSelectedKind(is_static)) {
    SelectEvent(last_played);
    if (IsSelectedKind(is_static)) return;
  }

  std::vector<Ref<GuiMissionItem>> order = m_gui_mission_items;
  if (const auto current = IsSelectedKind(is_static) ? SelectedItem() : nullptr) {
    // Starts after the current item and wraps around: with A, B, C, D and B selected, the order
    // becomes C, D, A, B.
    std::rotate(order.begin(), std::ranges::find(order, current) + 1, order.end());
  }
  const auto next = FindItem(order, [is_static](const GuiMissionItem& item) {
    // Matches the count in UpdateNotifyNumber, so the search finds the events that the badges
    // announce.
    const Ref<AchievementEx> event = is_static ? item.GetEvent() : item.GetEvent3();
    return event && event->IsUnlocked() && event->IsStaticEvent() == is_static &&
           !(is_static ? event->GetPlayed() : event->GetPlayedSomeDifficulty());
  });
  if (next) {
    Click(next);
  } else {
    SelectEvent(last_played);
  }
}

Ref<GuiMissionItem> GuiEvents::SelectedItem() const {
  return FindItem(m_gui_mission_items,
                  [](const GuiMissionItem& item) { return item.ContainsEvent(Achievements::s_event_playing); });
}

void GuiEvents::SelectPrevNextDifficulty(bool next, bool wrap) {
  SortGuiMissionsItems();
  const Ref<GuiMissionItem> item = SelectedItem();
  if (!item) return;
  const int wanted = Ordinal(Achievements::s_event_playing->GetDifficulty()) + (next ? 1 : -1);
  // A step up from hard gives 3, which wraps to 0 (easy) or is clamped to 2 (hard). Adding the
  // count before the remainder keeps a step down from 0 from going negative.
  s_select_forced_diff = wrap ? (wanted + kDifficultyCount) % kDifficultyCount : Clamp(wanted, 0, kDifficultyCount - 1);
  s_inside_prev_next_difficulty = true;
  // The flag has to be up while the click is handled, where it keeps the fade from starting over.
  Click(item);
  s_inside_prev_next_difficulty = false;
}

void GuiEvents::OnSelectMissionItemEvents(Ref<AchievementEx> easy, Ref<AchievementEx> medium, Ref<AchievementEx> hard) {
  // Taken before the early return, so that a forced difficulty can't leak into a later click.
  const int forced = std::exchange(s_select_forced_diff, -1);
  if (!easy) {
    OnSelectMissionItemEvent(nullptr);
    if (gui_tween_alpha) gui_tween_alpha->PlayReverse();
    return;
  }

  const std::array events{easy, medium, hard};
  const auto panels = Panels();
  // Each DrawPanel moves the selection to its own record, and the choice below settles it. A
  // missing difficulty sets null, which replaces the record of the previous item.
  for (int i = 0; i < kDifficultyCount; ++i) {
    if (!panels[i]) continue;
    panels[i]->SetAchievement(events[i]);
    DrawPanel(*panels[i]);
  }

  // A forced difficulty beats the last played one, which is flagged on the easy record; without
  // either, easy is chosen.
  int chosen = forced >= 0                                                 ? forced
               : easy->HasEventFlag(EventFlag::EF_LAST_PLAYED_DIFF_MEDIUM) ? 1
               : easy->HasEventFlag(EventFlag::EF_LAST_PLAYED_DIFF_HARD)   ? 2
                                                                           : 0;
  // An event may have fewer difficulties; an empty panel would leave nothing selected.
  if (chosen >= kDifficultyCount || !panels[chosen] || !events[chosen]) chosen = 0;
  // The list glides only for a forced difficulty; otherwise it jumps to the panel.
  if (gui_events_scroll_center && panels[chosen]) {
    SelectEventAndScrollCenterTo(events[chosen], panels[chosen]->GetObject(), forced >= 0);
  }
  if (gui_tween_alpha && !s_inside_prev_next_difficulty) gui_tween_alpha->Restart();
}

void GuiEvents::SelectEventAndScrollCenterTo(Ref<AchievementEx> event, Object& panel, bool smooth) {
  // Selects first, so that once the panel is centred its record already is the selected one and
  // OnEventsScrollBarChanged stays quiet.
  OnSelectMissionItemEvent(event);
  if (smooth) {
    gui_events_scroll_center->CenterOn(&panel);
  } else {
    gui_events_scroll_center->CenterOnJumpTo(&panel);
  }
}

void GuiEvents::OnSelectMissionItemEvent(Ref<AchievementEx> event) {
  // Null is allowed: it blanks the labels, disables the next button and plays no sound.
  Achievements::s_event_playing = event;
  if (event) GuiMainMenu::PrepareMissionFromEvent(event);
  const bool playable = event && ShowAvailability(event);
  if (const Ref<GuiMainMenu> menu = GuiMainMenu::s_instance) {
    if (event && menu->mission_select_play_sound) menu->mission_select_play_sound->Play();
    menu->EnableNextButtonOnMap(playable);
  }
  UpdateGuiLabels();
}

bool GuiEvents::ShowAvailability(Ref<AchievementEx> event) {
  // The easy record speaks for all three, but its panel is empty until an item has been clicked.
  const Ref<AchievementEx> bound = gui_event_details_1 ? gui_event_details_1->GetAchievement() : nullptr;
  const AchievementEx& easy = bound ? *bound : *event;
  if (!easy.version_valid) {
    GuiMissionInfoPage::ShowInfoStatic(easy.GetLocalizedName(), UILanguageTable::Get("SID_Locked_Event_Update_Info"),
                                       kNothingNeeded, kNothingNeeded, PlayerPlaneType::PPT_NONE,
                                       MessagePageType::MPT_UPDATE);
    return false;
  }
  if (!easy.IsUnlocked()) {
    ExplainLock(easy);
    return false;
  }

  if (easy.IsPlaneUnlocked()) GuiMissionInfoPage::HideInfoStatic();
  // A missing plane is explained but doesn't decide the result by itself.
  if (const Ref<PlayerPlaneModel> plane = MissingPlane(easy)) {
    GuiMissionInfoPage::ShowInfoStatic(easy.GetLocalizedName(), plane->plane_name, kNothingNeeded, kNothingNeeded,
                                       easy.airplane_type, MessagePageType::MPT_OK);
  }
  // Asks the chosen record itself: with easy open and hard locked, selecting hard returns false
  // without an explanation of that lock.
  return event->isPlayable && event->IsUnlocked();
}

void GuiEvents::OnEventsScrollBarChanged() {
  const Ref<Object> centred = gui_events_scroll_center ? gui_events_scroll_center->CenteredObject() : nullptr;
  for (GuiEventDetails* panel : Panels()) {
    // Only on a change: redrawing a panel in every frame would be wasted work.
    const bool changed = panel && panel->GetAchievement() != Achievements::s_event_playing;
    if (changed && &panel->GetObject() == centred) panel->OnScrollSelected();
  }
}

void GuiEvents::EventsScrollRecenter() {
  const auto panels = Panels();
  const Ref<AchievementEx> selected = Achievements::s_event_playing;
  if (!gui_events_scroll_center || !selected || !panels[0] || !panels[1] || !panels[2]) return;
  for (GuiEventDetails* panel : panels) {
    if (panel->GetAchievement() != selected) continue;
    gui_events_scroll_center->CenterOnJumpTo(&panel->GetObject());
    // The selection already is this panel's record, so it can be drawn without the switch that
    // DrawPanel makes.
    return panel->UpdateGui();
  }
}

Routine GuiEvents::EventsScrollRecenterCR() {
  EventsScrollRecenter();
  // Repeats in the next two frames and reads the selection anew each time, so a layout or
  // selection that still changes right after enabling is followed.
  for (int frame = 0; frame < 2; ++frame) {
    co_await NextFrame();
    EventsScrollRecenter();
  }
}

}  // namespace vantora
