#pragma once

#include <optional>

#include "engine/world/component.h"
#include "game/menus/gui_menu_page_type.h"

namespace vantora {

class AchievementEx;
class GuiAchievementsForMission;
class GuiMenuPage;
class GuiMissionEnergyInfo;
class GuiMissionItem;
class GuiPlaneSelection;
class GuiPlayerInfo;
class GuiVictory;
class SoundSource;
class UICheckToggle;
class UIClipPanel;
class UILabel;
class UILocalizedLabel;
class UISoundPlayer;
class UIWidget;

/// The root of the menu scene. It switches pages and remembers the way back, greets the player who returns from a
/// mission, and hands the selected event to the loader. The class-level operations do nothing outside that scene.
class GuiMainMenu : public Component {
 public:
  static void Describe(Type<GuiMainMenu>& type);

  static inline Ref<GuiMainMenu> s_instance;
  static inline bool s_initialized = false;  ///< A menu has existed in this run.
  static inline bool s_first_time = true;
  static inline int s_last_rank = 0;  ///< The last rank that was celebrated and paid for.

  Ref<Object> m_back_button_root;  ///< BACK and NEXT are shared by all pages.
  Ref<Object> m_next_button_root;
  Ref<UILabel> m_next_button_label;
  Ref<UILocalizedLabel> m_next_button_localize;
  Ref<Object> m_next_button_on_map;  ///< The map's play button.
  std::vector<Ref<Object>> iap_shop_buttons;
  Ref<UIWidget> safe_area;  ///< Anchored "screen fill"; its sides follow the safe area in landscape.
  Ref<GuiVictory> gui_event_victory;
  Ref<SoundSource> main_menu_music;
  Ref<SoundSource> victory_music;
  Ref<SoundSource> game_over_music;
  float main_menu_music_seek = 0;  ///< Seconds into the piece at which it starts.
  float victory_music_seek = 0;
  float game_over_music_seek = 0;
  Ref<UISoundPlayer> mission_select_play_sound;
  Ref<Object> icon_orientation_to_landscape;
  Ref<Object> icon_orientation_to_landscape_2;
  Ref<Object> icon_orientation_to_portrait;
  Ref<Object> icon_orientation_to_portrait_2;
  Ref<Object> rate_this_app_button;
  Ref<Object> loading_panel;
  Ref<Object> mission_unlock_effect;  ///< Moved onto a newly unlocked mission.
  Ref<Object> energy_message_root;
  std::vector<Ref<GuiMissionItem>> m_gui_mission_items;  ///< One for each easy campaign part, in order.

  // For content alone.
  Ref<GuiAchievementsForMission> gui_achievements_for_mission;
  Ref<Object> shop_button_root;
  Ref<GuiMissionEnergyInfo> gui_mission_energy_info;
  Ref<Object> gui_event_unlocked_effect;
  Ref<Object> gui_event_button;
  Ref<Object> gui_survival_button;
  Ref<Object> gui_gems_shop_button;
  Ref<Object> gui_gems_2_shop_button;
  Ref<Object> gui_coins_shop_button;
  Ref<UIClipPanel> black_fade_ui_panel;
  Ref<UIClipPanel> root_panel;
  Ref<UICheckToggle> coop_two_players_toggle;
  Ref<GuiPlaneSelection> m_gui_plane_selection;

  static void ClearStaticData() { s_instance = nullptr; }

  // Pages

  static void ActivateMenuPage(eGuiMenuPageType type);
  static Ref<GuiMenuPage> FindMenuPage(eGuiMenuPageType type);
  static Ref<GuiMenuPage> GetActiveMenuPage();
  bool IsMenuPageInStack(eGuiMenuPageType type) const;

  void UpdateNextButtonState();
  void SetNextButtonText(const std::string& key);
  void ActivateNextButton(bool active);
  void EnableNextButton(bool enabled);
  void EnableNextButtonOnMap(bool enabled);
  bool IsNextButtonOnMapEnabled() const;

  static void UpdateGuiStatic();
  static void UpdateGuiPlayerInfoStatic();
  void UpdateGui();
  void UpdateGuiPlayerInfo();
  void UpdateGuiWithMessage() { GetObject().Broadcast("UpdateGui"); }
  void SetIAPShopButtonActive(bool active);
  void UpdateOrientationIcon();

  // Missions

  /// Makes the event's first part the next one to load, or the campaign's first if it has none.
  static void PrepareMissionFromEvent(Ref<AchievementEx> event);
  Routine LoadPreparedMission();
  /// The index is clamped; none only if there are no items.
  Ref<GuiMissionItem> GetGuiMissionItem(int order_ix) const;
  /// Unlocks what the last mission has earned, and selects that mission on the map.
  void SelectMissionItem();
  void ShowRankUpPage() { StartRoutine(ShowRankUpPageCR()); }
  void SelectUnlockedMissionWithEffects() { StartRoutine(SelectUnlockedMissionWithEffectsCR()); }
  void StartOrientationChange() { StartRoutine(OrientationChangeCR()); }

  // Buttons

  void OnArcadeSelected() { StartRoutine(UpdateGuiNextFrameCR()); }
  void OnSurvivalSelected() { StartRoutine(UpdateGuiNextFrameCR()); }
  void OnChangeResolution();
  void OnChangeTargetFPS();
  void ShowEnergyMessage();
  void SelectLastPlayedCampaign();
  void OnShowHighScore() { StartRoutine(OnShowHighScoreCR()); }
  void OnRateThisApp() { StartRoutine(OnRateThisAppCR()); }
  void OnGameExit();

  void OnCreate() override;
  void OnStart() override { StartRoutine(StartUpCR()); }
  void OnFrame() override;
  void OnDestroy() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  struct MusicChoice {
    Ref<SoundSource> source;
    float seek;
  };

  /// The page that BACK or NEXT leads to; `GMP_NONE` if the request is settled.
  eGuiMenuPageType ResolveBack();
  eGuiMenuPageType ResolveNext();
  void SwitchTo(GuiMenuPage& page);
  void PushOnStack(eGuiMenuPageType type);
  void ShowNextTextFor(const GuiMenuPage& page);

  /// True if the loading panel is now showing, and so deserves a frame.
  bool BeginLeaving();
  Routine OrientationChangeCR();
  Routine UpdateGuiNextFrameCR();
  Routine OnShowHighScoreCR();
  Routine OnRateThisAppCR();

  Routine StartUpCR();
  void OpenFirstPage();
  void FinishStartUp();
  void FitSafeArea();
  MusicChoice OpenResultPage();
  void PrepareMusic(MusicChoice music);
  Routine SelectPlayButtonCR();
  Routine MusicAndSoundsFadeInCR();
  Routine CheckVideoAdAvailableCR();
  Routine ShowRankUpPageCR();
  Routine SelectUnlockedMissionWithEffectsCR();
  Ref<GuiMissionItem> SelectNewlyUnlockedMission();

  std::vector<Ref<GuiMenuPage>> m_menu_pages;
  std::vector<eGuiMenuPageType> m_gui_pages_stack;
  std::vector<Ref<GuiPlayerInfo>> m_gui_player_info_list;
  bool m_loading_prepared_mission = false;
};

}  // namespace vantora
