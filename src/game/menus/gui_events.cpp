/*
 * Builds the mission map from the event records and keeps its items, detail panels, badges and
 * reward flights up to date. Reload signals only raise a flag; OnFrame polls it through
 * UpdateEvents, which starts a routine that recreates the records if needed and then the items.
 * Easy records get a place on the map, and medium and hard ones are attached to it afterwards.
 * Drawing depends on Achievements::s_event_playing, the shared selection: DrawPanel overwrites it,
 * so its callers have to select again when they are done. Sorting waits until it is first needed,
 * and a rebuild undoes it.
 */
#include "game/menus/gui_events.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/particles/particles.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_centring.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tween.h"
#include "engine/world/type.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/hud/emoji_label.h"
#include "game/menus/gui_event_details.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_mission_item.h"
#include "game/menus/internet_error_gui.h"
#include "game/online/event_manager.h"
#include "game/online/mission_manager.h"
#include "game/online/notifications_wrapper.h"
#include "game/online/social_ex.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {

namespace {

// RenewItemContainer finds the previous container by this name, so no other child of the
// templates' parent may use it.
constexpr char kContainerName[] = "_Dynamic_Event_Items_Root";

void ShowWaitingPanel(bool show) {
  if (SocialEx::s_instance) SocialEx::s_instance->show_waiting_panel = show;
}

/// Along the campaign, each mission followed by its side events; then the live events, from right to left.
int SortKey(const GuiMissionItem* item) {
  const Ref<AchievementEx> event = item ? item->GetEvent() : nullptr;
  const Ref<MissionPartData> part = event ? event->GetFirstMissionPartData() : nullptr;
  // Items without an event or a mission part sort last.
  if (!part) return std::numeric_limits<int>::max();
  // Mission index 4 gives 400 for its main event and 403 for a side event with static_pos 3, so
  // side events stay ahead of the next mission while static_pos is below 100. Live events start at
  // 10000, beyond a campaign of up to 100 missions.
  const int base = !event->IsStaticEvent() ? 10000 + ToInt(std::abs(item->GetObject().Position().x))
                   : event->IsMainEvent()  ? 0
                                           : part->static_pos;
  const int key = base + 100 * Missions::GetMissionPartIx(part->mission_part);
  return key == -1 ? 1000 : key;
}

void ShowBadge(UISprite* badge, UILabel* counter, int count) {
  SetNumber(counter, count);
  SetShown(badge, count > 0);
}

}  // namespace

// PlaceItem reads entry static_pos - 1, so the order is tied to the content: static_pos 1 lies at
// (-80, 130), and 9 opens the outer ring at (-80, 260). Reordering the entries moves side events
// on the map.
const std::array<Vec2, 22> GuiEvents::s_mission_event_offsets = {
    {{-80, 130}, {0, 160},    {80, 130},    {100, 0},    {80, -130}, {0, -160},  {-80, -130}, {-100, 0},
     {-80, 260}, {0, 290},    {80, 260},    {160, 195},  {180, 65},  {180, -65}, {160, -195}, {80, -260},
     {0, -290},  {-80, -260}, {-160, -195}, {-180, -65}, {-180, 65}, {-160, 195}}};

void GuiEvents::EventScrollPointIcon::Describe(Type<EventScrollPointIcon>& type) {
  type.Field("normal_icon", &EventScrollPointIcon::normal_icon)
      .Field("locked_icon", &EventScrollPointIcon::locked_icon);
}

void GuiEvents::EventScrollPointIcon::Show(bool unlocked) const {
  // With either icon unset, neither is touched; otherwise exactly one of them ends up active.
  if (!normal_icon || !locked_icon) return;
  normal_icon->SetActive(unlocked);
  locked_icon->SetActive(!unlocked);
}

VANTORA_COMPONENT(GuiEvents);
VANTORA_CLASS_STATE(GuiEvents, ClassState::Reset(Lasting::kScene, &GuiEvents::ClearStaticData),
                    ClassState::StartingValues(GuiEvents::s_instance, GuiEvents::s_inside_prev_next_difficulty,
                                               GuiEvents::s_select_forced_diff));

void GuiEvents::Describe(Type<GuiEvents>& type) {
  type.Field("name_label", &GuiEvents::name_label)
      .Field("description_label", &GuiEvents::description_label)
      .Field("mission_item_template", &GuiEvents::mission_item_template)
      .Field("mission_item_static_template", &GuiEvents::mission_item_static_template)
      .Field("gui_event_details_1", &GuiEvents::gui_event_details_1)
      .Field("gui_event_details_2", &GuiEvents::gui_event_details_2)
      .Field("gui_event_details_3", &GuiEvents::gui_event_details_3)
      .Field("gui_events_scroll_center", &GuiEvents::gui_events_scroll_center)
      .Field("gui_tween_alpha", &GuiEvents::gui_tween_alpha)
      .Field("coins_shuriken", &GuiEvents::coins_shuriken)
      .Field("ingots_shuriken", &GuiEvents::ingots_shuriken)
      .Field("gold_stars_shuriken", &GuiEvents::gold_stars_shuriken)
      .Field("coins_particles_target", &GuiEvents::coins_particles_target)
      .Field("ingots_particles_target", &GuiEvents::ingots_particles_target)
      .Field("gold_stars_particles_target", &GuiEvents::gold_stars_particles_target)
      .Field("newEventsNotify", &GuiEvents::newEventsNotify)
      .Field("newEventsCounter", &GuiEvents::newEventsCounter)
      .Field("staticEventsNotify", &GuiEvents::staticEventsNotify)
      .Field("staticEventsCounter", &GuiEvents::staticEventsCounter)
      .Field("events_label", &GuiEvents::events_label)
      .Field("m_islands_distance", &GuiEvents::m_islands_distance)
      .Field("m_island_first_offset", &GuiEvents::m_island_first_offset)
      .Field("main_instance", &GuiEvents::main_instance)
      .Field("scroll_point_icons", &GuiEvents::scroll_point_icons)
      .Field("scroll_point_thumb", &GuiEvents::scroll_point_thumb)
      .Field("survival_gui_event_details", &GuiEvents::survival_gui_event_details)
      .Field("gui_events_scroll_bar", &GuiEvents::gui_events_scroll_bar)
      .Field("internetErrorPage", &GuiEvents::internetErrorPage)
      .Field("waitingPanel", &GuiEvents::waitingPanel)
      .Field("changedEventsNotify", &GuiEvents::changedEventsNotify)
      .Field("eventsButton", &GuiEvents::eventsButton)
      .Watch("m_events_loaded", &GuiEvents::m_events_loaded)
      .Message("SelectEvent", &GuiEvents::SelectEvent)
      .Message("SelectLastPlayedEvent", &GuiEvents::SelectLastPlayedEvent)
      .Message("OnSelectNewestEvent", &GuiEvents::OnSelectNewestEvent)
      .Message("OnSelectNewestStaticEvent", &GuiEvents::OnSelectNewestStaticEvent)
      .Message("OnSelectPrevDifficulty", &GuiEvents::OnSelectPrevDifficulty)
      .Message("OnSelectNextDifficulty", &GuiEvents::OnSelectNextDifficulty)
      .Message("OnSelectNextDifficultyCycled", &GuiEvents::OnSelectNextDifficultyCycled)
      .Message("UpdateGuiAll", &GuiEvents::UpdateGuiAll);
}

void GuiEvents::OnCreate() {
  // A secondary instance neither becomes s_instance nor listens for reloads, so static calls reach
  // the main map alone.
  if (!main_instance) return;
  s_instance = this;
  // Both managers report to one handler that only sets a flag, so two reloads before the next
  // rebuild cost a single rebuild.
  for (auto* reloaded : {&EventManager::EventsReloaded, &MissionManager::EventsReloaded}) {
    reloaded->Listen(this, [this](bool changed) { OnEventsReloaded(changed); });
  }
  SetShown(newEventsNotify, false);
  SetShown(staticEventsNotify, false);
}

void GuiEvents::OnDestroy() {
  // The check keeps a secondary instance, or an old map destroyed after its successor was created,
  // from clearing the current one.
  if (s_instance == this) s_instance = nullptr;
}

void GuiEvents::OnFrame() {
  // The routine may pause for a frame and sets m_events_loaded only near its end; without this
  // check a second one would start meanwhile.
  if (!m_inside_creating_events_and_gui_cr) UpdateEvents();
  // Right after enabling, the list may still be centred on a panel other than the selected one.
  // Reading it then could change the selection before OnLateFrame starts the recentring.
  if (!on_enable_first_frame) OnEventsScrollBarChanged();
}

void GuiEvents::OnLateFrame() {
  if (std::exchange(on_enable_first_frame, false) && main_instance) StartRoutine(EventsScrollRecenterCR());
}

void GuiEvents::CheckContent(std::vector<std::string>& problems) const {
  if (!main_instance) return;
  if (!mission_item_template || !mission_item_static_template)
    problems.push_back("the map stays empty without both item templates");
  if (!gui_events_scroll_center || !gui_event_details_1) {
    problems.push_back("nothing can be selected without gui_events_scroll_center and gui_event_details_1");
  }
}

void GuiEvents::OnEventsReloaded(bool changed) {
  // A later report of no change doesn't withdraw a rebuild that is already due.
  if (changed) m_events_reloaded = true;
}

void GuiEvents::UpdateEvents() {
  if (!EventManager::Instance() || !MissionManager::Instance()) return;
  // While loading is disabled the old map stays, and m_events_reloaded keeps the rebuild pending
  // until loading is allowed again.
  if (m_events_reloaded && EventManager::s_load_enabled) m_events_loaded = false;
  if (!m_events_loaded && EventManager::eventsPrepared && MissionManager::eventsPrepared) {
    // In the first frame after enabling, the build runs without the waiting panel and without
    // giving up a frame.
    StartRoutine(CreateEventsAndGuiItemsCR(!on_enable_first_frame));
  }
}

Routine GuiEvents::CreateEventsAndGuiItemsCR(bool show_loading) {
  m_inside_creating_events_and_gui_cr = true;
  if (show_loading) {
    ShowWaitingPanel(true);
    // Gives the waiting panel a frame to appear, because the rebuild below runs without a pause.
    co_await NextFrame();
  }
  // The choice of now, not of when the download came: the rebuild may wait, and the player may choose meanwhile.
  if (m_events_reloaded && Achievements::s_event_playing) {
    // The identifier is kept rather than the record, because the list is about to be created
    // again.
    m_selected_event_id_before_reload = Achievements::s_event_playing->GetIdentifier();
  }
  // Without a reload, existing records are reused and only the items are made again.
  if (m_events_reloaded || Achievements::s_events_achievements.empty()) Achievements::CreateEventsListFromDB();
  CreateEventListAndGuiItems();
  m_events_loaded = true;
  // Cleared only here: a reload reported during the pause above is seen by the checks after it and
  // is covered by this build.
  m_events_reloaded = false;
  if (show_loading) ShowWaitingPanel(false);
  m_inside_creating_events_and_gui_cr = false;
}

// Works in two passes, because a medium or hard record may come before its easy one in the list.
// Easy records create the items, then AttachOtherDifficulties fills in the rest; drawing and
// reselecting wait for both.
void GuiEvents::CreateEventListAndGuiItems() {
  if (Achievements::s_events_achievements.empty() || !mission_item_template || !mission_item_static_template ||
      !GuiMainMenu::s_instance)
    return;
  const Ref<Object> container = RenewItemContainer();
  m_gui_mission_items.clear();
  m_is_sorted = false;

  int live_count = 0;
  for (const Ref<AchievementEx>& event : Achievements::s_events_achievements) {
    if (!event || !event->HasEventFlag(EventFlag::EF_DIF_EASY)) continue;
    const Ref<Object> object = PlaceItem(*event, *container, live_count);
    // No campaign item stands for the event's mission, so the event gets no place on the map, and
    // its other difficulties find no item either.
    if (!object) continue;
    object->SetActive(true);
    object->SetName(event->GetIdentifier());
    if (const auto item = object->Get<GuiMissionItem>()) {
      item->SetEvent(event);
      m_gui_mission_items.push_back(item);
    }
    if (const auto details = object->Get<GuiEventDetails>()) {
      details->SetAchievement(event);
      details->UpdateGui();
    }
  }

  AttachOtherDifficulties();
  for (GuiMissionItem* item : m_gui_mission_items) item->UpdateGui();
  // Taking the id out keeps a later rebuild from jumping back to it. It may name a medium or hard
  // record, so those have to be attached by now.
  if (!m_selected_event_id_before_reload.empty()) SelectEvent(std::exchange(m_selected_event_id_before_reload, ""));
  UpdateNotifyNumber();
}

Ref<Object> GuiEvents::RenewItemContainer() {
  mission_item_template->SetActive(false);
  mission_item_static_template->SetActive(false);
  // The container becomes a sibling of the live template, so that the local position from which a
  // copy is shifted keeps its meaning.
  Object& parent = mission_item_template->Parent() ? *mission_item_template->Parent() : GetObject();
  // Goes before its successor of the same name is created, so that old and new copies are never on
  // the map together.
  DestroyNow(parent.Find(kContainerName));
  return Object::Create(kContainerName, &parent);
}

// Picks one of three places: a main event takes over the campaign item itself, a side event gets a
// copy near its mission, and a live event a copy in the line. Only the last raises live_count, so
// the line has no gaps.
Ref<Object> GuiEvents::PlaceItem(AchievementEx& event, Object& container, int& live_count) {
  const Ref<MissionPartData> part = event.GetFirstMissionPartData();
  const auto campaign_item =
      part ? GuiMainMenu::s_instance->GetGuiMissionItem(Missions::GetMissionPartIx(part->mission_part)) : nullptr;
  if (!campaign_item) return nullptr;
  if (event.IsStaticEvent() && event.IsMainEvent()) return campaign_item->GetObject();

  if (event.IsStaticEvent()) {
    const Ref<Object> item = mission_item_static_template->CopyUnder(container);
    // Positions out of range land on the nearest slot: 0 uses the first offset and 30 the 22nd.
    // Side events of one mission that share a slot lie on top of each other.
    const Vec2 offset = s_mission_event_offsets[Clamp(part->static_pos, 1, std::ssize(s_mission_event_offsets)) - 1];
    // The campaign item may have another parent, so its world position is converted to the
    // container's space before the offset is added.
    item->SetLocalPosition(container.PointToLocal(campaign_item->GetObject().Position()) + Vec3(offset, 0));
    return item;
  }

  const Ref<Object> item = mission_item_template->CopyUnder(container);
  // With the default distances, the first three live events are shifted from the template by
  // (-200, 0), (-700, 150) and (-1200, 0).
  const Vec3 offset(-(m_islands_distance.x * live_count + m_island_first_offset),
                    m_islands_distance.y * (live_count % 2), 0);
  item->SetLocalPosition(item->LocalPosition() + offset);
  ++live_count;
  if (event.version_valid && campaign_item->mission_texture_root) {
    const Ref<Object> picture = campaign_item->mission_texture_root->CopyUnder(*item);
    picture->SetLocalPosition(kZero);
    picture->SetLocalScale(kOne);
  }
  return item;
}

void GuiEvents::AttachOtherDifficulties() {
  for (const Ref<AchievementEx>& event : Achievements::s_events_achievements) {
    if (!event || event->HasEventFlag(EventFlag::EF_DIF_EASY)) continue;
    // The easy record's own identifier is the key that joins the difficulties. Each listed item
    // has an event by now, because CreateEventListAndGuiItems sets it before adding the item.
    const auto item =
        std::ranges::find(m_gui_mission_items, event->GetIdentifierWithDifficulty(0),
                          [](const GuiMissionItem* candidate) { return candidate->GetEvent()->GetIdentifier(); });
    if (item == m_gui_mission_items.end()) continue;
    if (event->HasEventFlag(EventFlag::EF_DIF_MEDIUM)) {
      (*item)->SetEvent2(event);
    } else {
      (*item)->SetEvent3(event);
    }
  }
}

void GuiEvents::SortGuiMissionsItems() {
  // Sorts once after a rebuild. Live events are keyed by their position, so the items have to be
  // placed first; equal keys keep the order of the event list.
  if (!std::exchange(m_is_sorted, true)) std::ranges::stable_sort(m_gui_mission_items, {}, SortKey);
}

void GuiEvents::UpdateGuiAllStatic() {
  if (s_instance) s_instance->UpdateGuiAll();
}

void GuiEvents::UpdateGuiAll() {
  UpdateGuiLabels();
  UpdateGuiAllItems();
  UpdateGuiAllEventDetails();
  UpdateNotifyNumber();
}

void GuiEvents::UpdateGuiLabels() {
  const Ref<AchievementEx> event = Achievements::s_event_playing;
  SetText(name_label, event ? event->GetLocalizedName() : " ");
  SetText(description_label, event ? event->GetLocalizedText1() : " ");
  // With nothing selected, the thumb keeps its last look.
  if (event) scroll_point_thumb.Show(event->IsUnlocked());
}

void GuiEvents::UpdateGuiAllItems() {
  for (GuiMissionItem* item : m_gui_mission_items) {
    if (item) item->GetObject().Send("UpdateGui");
  }
}

void GuiEvents::UpdateGuiAllEventDetails() {
  // DrawPanel replaces the selection with each panel's record, so it is held here and selected
  // again at the end. That last call has the effects of a fresh selection: it prepares the
  // mission, checks availability and can play the sound.
  const Ref<AchievementEx> selected = Achievements::s_event_playing;
  for (GuiEventDetails* panel : Panels()) {
    if (panel) DrawPanel(*panel);
  }
  OnSelectMissionItemEvent(selected);
}

void GuiEvents::DrawPanel(GuiEventDetails& panel) {
  Achievements::s_event_playing = panel.GetAchievement();
  GuiMainMenu::PrepareMissionFromEvent(panel.GetAchievement());
  panel.UpdateGui();
}

void GuiEvents::UpdateRewardsGuiOf(const Achievement* event) {
  for (GuiEventDetails* panel : Panels()) {
    // Compares records, not identifiers, and leaves the selection alone, which DrawPanel would
    // not.
    if (panel && event && panel->GetAchievement().Get() == event) panel->UpdateRewardsGui();
  }
}

// Counts an event once by looking at a single difficulty: the easy record of a side event, the
// hard one of a live event. Locked records don't count.
void GuiEvents::UpdateNotifyNumber() {
  int live_count = 0;
  int static_count = 0;
  for (const AchievementEx* event : Achievements::s_events_achievements) {
    if (!event || !event->IsUnlocked()) continue;
    if (event->IsStaticEvent()) {
      static_count += event->GetDifficulty() == eDifficulty::EASY && !event->GetPlayed();
    } else {
      live_count += event->GetDifficulty() == eDifficulty::HARD && !event->GetPlayedSomeDifficulty();
    }
  }
  if (const auto badges = NotificationsWrapper::Instance()) {
    // Receives 1 or 0 rather than the number: three new live events show 3 on the badge but give 1
    // here, and side events have no influence.
    badges->SetNotificationsCount(GameNotificationType::Events, live_count > 0);
  }
  ShowBadge(newEventsNotify, newEventsCounter, live_count);
  ShowBadge(staticEventsNotify, staticEventsCounter, static_count);
  SetText(events_label, "Events");
}

void GuiEvents::UpdateScrollPointsGui(Ref<AchievementEx> event) {
  if (!event) return;
  const std::size_t index = Ordinal(event->GetDifficulty());
  if (index < scroll_point_icons.size()) scroll_point_icons[index].Show(event->IsUnlocked());
}

void GuiEvents::PlayRewardParticleEffect(RewardType type, const Object& sender, int count) {
  constexpr int kMostPerSecond = 8;
  // Serves both models and targets, so the two belong to the same reward. Any other type yields
  // null, and nothing flies.
  const auto pick = [type](Ref<Object> coins, Ref<Object> gems, Ref<Object> stars) {
    return type == RewardType::RT_COINS       ? coins
           : type == RewardType::RT_GEMS      ? gems
           : type == RewardType::RT_GOLD_STAR ? stars
                                              : nullptr;
  };
  const Ref<Object> model = pick(coins_shuriken, ingots_shuriken, gold_stars_shuriken);
  const Ref<Object> target = pick(coins_particles_target, ingots_particles_target, gold_stars_particles_target);
  if (!model || !target || count <= 0) return;

  const Ref<Object> flight = model->Copy(sender.Position(), kNoRotation);
  if (!model->IsTemplate()) flight->SetParent(model->Parent());
  // Set after the parent, since a new parent may change the local scale.
  flight->SetLocalScale(kOne);
  flight->LookAt(target->Position());
  // A count of 3 gives a rate of 3, while 50 is capped at 8.
  if (const auto particles = flight->Get<Particles>()) particles->rate = std::min(count, kMostPerSecond);
  // Comes after aim and rate, so that the particles start with both in place.
  flight->SetActive(true);
  target->SetActive(true);
}

}  // namespace vantora
