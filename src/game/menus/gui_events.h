#pragma once

#include <array>

#include "engine/world/component.h"
#include "game/progress/reward_type.h"

namespace vantora {

class Achievement;
class AchievementEx;
class EmojiLabel;
class GuiEventDetails;
class GuiMissionItem;
class InternetErrorGUI;
class UILabel;
class UIScrollBar;
class UIScrollCentring;
class UISprite;
class UITweenAlpha;

/// The mission map: an item for each event, and a list of three panels for the difficulties of the selected one.
class GuiEvents : public Component {
 public:
  static void Describe(Type<GuiEvents>& type);

  /// A position dot of the list of panels. It needs both icons.
  struct EventScrollPointIcon {
    static void Describe(Type<EventScrollPointIcon>& type);
    void Show(bool unlocked) const;

    Ref<Object> normal_icon;
    Ref<Object> locked_icon;
  };

  static inline Ref<GuiEvents> s_instance;
  static inline bool s_inside_prev_next_difficulty = false;
  static inline int s_select_forced_diff = -1;
  /// Where side events lie from their campaign mission: an inner ring of 8, then an outer one, each clockwise.
  static const std::array<Vec2, 22> s_mission_event_offsets;

  Ref<UILabel> name_label;
  Ref<EmojiLabel> description_label;
  Ref<Object> mission_item_template;         ///< Copied for live events, which line up to its left.
  Ref<Object> mission_item_static_template;  ///< Copied for side events.
  Ref<GuiEventDetails> gui_event_details_1;  ///< Easy, medium and hard: children of the centring component.
  Ref<GuiEventDetails> gui_event_details_2;
  Ref<GuiEventDetails> gui_event_details_3;
  Ref<UIScrollCentring> gui_events_scroll_center;
  Ref<UITweenAlpha> gui_tween_alpha;  ///< Fades the selected event's details in.
  // Flights of rewards: particles that fly along +z and destroy themselves, and the counters that they aim at.
  Ref<Object> coins_shuriken;
  Ref<Object> ingots_shuriken;
  Ref<Object> gold_stars_shuriken;
  Ref<Object> coins_particles_target;
  Ref<Object> ingots_particles_target;
  Ref<Object> gold_stars_particles_target;
  Ref<UISprite> newEventsNotify;  ///< The badge of new live events.
  Ref<UILabel> newEventsCounter;
  Ref<UISprite> staticEventsNotify;
  Ref<UILabel> staticEventsCounter;
  Ref<UILabel> events_label;
  Vec2 m_islands_distance{500, 150};  ///< Between live events, which zigzag.
  int m_island_first_offset = 200;
  bool main_instance = true;
  std::vector<EventScrollPointIcon> scroll_point_icons;  ///< By difficulty.
  EventScrollPointIcon scroll_point_thumb;

  // For content alone.
  Ref<GuiEventDetails> survival_gui_event_details;
  Ref<UIScrollBar> gui_events_scroll_bar;
  Ref<InternetErrorGUI> internetErrorPage;
  Ref<Object> waitingPanel;
  Ref<Object> changedEventsNotify;
  Ref<Object> eventsButton;

  static void ClearStaticData() { s_instance = nullptr; }
  void OnEventsReloaded(bool changed);

  // Selecting

  /// Falls back on the last played event, the first mission, any open mission and any item, in that order.
  Ref<GuiMissionItem> SelectEvent(const std::string& id);
  void SelectLastPlayedEvent();
  void SelectNextDailyEvent() { SelectNextUnplayed(false); }
  void SelectNextStaticEvent() { SelectNextUnplayed(true); }
  void OnSelectNewestEvent() { SelectNextDailyEvent(); }
  void OnSelectNewestStaticEvent() { SelectNextStaticEvent(); }
  void OnSelectPrevDifficulty() { SelectPrevNextDifficulty(false, false); }
  void OnSelectNextDifficulty() { SelectPrevNextDifficulty(true, false); }
  void OnSelectNextDifficultyCycled() { SelectPrevNextDifficulty(true, true); }
  void OnSelectMissionItemEvents(Ref<AchievementEx> easy, Ref<AchievementEx> medium, Ref<AchievementEx> hard);
  void OnSelectMissionItemEvent(Ref<AchievementEx> event);

  // Drawing

  static void UpdateGuiAllStatic();
  void UpdateGuiAll();
  void UpdateGuiLabels();
  void UpdateGuiAllItems();
  void UpdateGuiAllEventDetails();
  void UpdateNotifyNumber();
  void UpdateScrollPointsGui(Ref<AchievementEx> event);
  /// Redraws the rewards of the panels that show this event, after a claim made elsewhere.
  void UpdateRewardsGuiOf(const Achievement* event);
  void PlayRewardParticleEffect(RewardType type, const Object& sender, int count);

  void OnCreate() override;
  void OnEnable() override { on_enable_first_frame = true; }
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDestroy() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  std::array<Ref<GuiEventDetails>, 3> Panels() const {
    return {gui_event_details_1, gui_event_details_2, gui_event_details_3};
  }

  void UpdateEvents();
  Routine CreateEventsAndGuiItemsCR(bool show_loading);
  void CreateEventListAndGuiItems();
  Ref<Object> RenewItemContainer();
  Ref<Object> PlaceItem(AchievementEx& event, Object& container, int& live_count);
  void AttachOtherDifficulties();
  void SortGuiMissionsItems();

  /// Leaves the panel's record selected, because weapons report their levels for the selected event.
  void DrawPanel(GuiEventDetails& panel);
  Ref<GuiMissionItem> SelectedItem() const;
  void SelectNextUnplayed(bool is_static);
  void SelectPrevNextDifficulty(bool next, bool wrap);
  void SelectEventAndScrollCenterTo(Ref<AchievementEx> event, Object& panel, bool smooth);
  /// Shows why the event cannot be played, if there is a reason; true if it can.
  bool ShowAvailability(Ref<AchievementEx> event);
  void OnEventsScrollBarChanged();
  void EventsScrollRecenter();
  Routine EventsScrollRecenterCR();

  std::vector<Ref<GuiMissionItem>> m_gui_mission_items;
  bool m_is_sorted = false;
  std::string m_selected_event_id_before_reload;
  bool on_enable_first_frame = false;
  bool m_events_loaded = false;
  bool m_events_reloaded = false;
  bool m_inside_creating_events_and_gui_cr = false;
};

}  // namespace vantora
