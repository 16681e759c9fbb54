#pragma once

#include "engine/world/component.h"
#include "game/core/game_enums.h"
#include "game/core/mission_id.h"

namespace vantora {

class AchievementEx;
class GuiAchievementsForMission;
class MissionPart;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;

/// An event on the mission map, with its records for the three difficulties.
class GuiMissionItem : public Component {
 public:
  static void Describe(Type<GuiMissionItem>& type);

  MissionId mission_id = MissionId::BERLIN_1;
  int mission_part = 1;
  eDifficulty difficulty = eDifficulty::EASY;
  Ref<UILabel> mission_name_ui_label;    ///< The mission's number.
  Ref<Object> mission_locked_ui_root;    ///< Gives way to the price in gold stars.
  Ref<Object> mission_locked_2_ui_root;  ///< Keeps its depth when the item is raised.
  Ref<UILabel> gold_stars_label;
  Ref<UISprite> mission_ui_sprite;   ///< Grey while the event is not available.
  Ref<Object> mission_texture_root;  ///< A picture of the place, copied onto live events that are set there.
  Ref<UITexture> ach_star_1_icon;    ///< The gold stars, by difficulty. None shows unless all three are set.
  Ref<UITexture> ach_star_2_icon;
  Ref<UITexture> ach_star_3_icon;
  Ref<Object> new_event_anim;

  // For content alone.
  Ref<UISprite> mission_selection_ui_sprite;
  Ref<Object> airplane_ui_root;
  Ref<UITexture> airplane_ui_texture;
  Ref<Object> ach_star_1, ach_star_2, ach_star_3;
  Ref<Object> ach_star_1b, ach_star_2b, ach_star_3b;
  Ref<Object> challenge_1, challenge_2, challenge_3;
  Ref<Object> changed_event_anim;
  Ref<GuiAchievementsForMission> m_gui_achievements_for_mission;
  bool update_next_frame = false;

  void SetBossFight(bool boss_fight) { m_boss_fight = boss_fight; }
  bool GetBossFight() const { return m_boss_fight; }
  void SetEvent(Ref<AchievementEx> easy) { m_event = easy; }
  void SetEvent2(Ref<AchievementEx> medium) { m_event_2 = medium; }
  void SetEvent3(Ref<AchievementEx> hard) { m_event_3 = hard; }
  Ref<AchievementEx> GetEvent() const { return m_event; }
  Ref<AchievementEx> GetEvent2() const { return m_event_2; }
  Ref<AchievementEx> GetEvent3() const { return m_event_3; }
  Ref<AchievementEx> GetEventForDifficulty(int difficulty_ix) const;
  bool ContainsEventId(const std::string& id) const;
  bool ContainsEvent(Ref<AchievementEx> event) const;
  bool IsMissionInfoEqualTo(MissionId id, int part, eDifficulty part_difficulty) const;
  bool IsMissionInfoEqualTo(const MissionPart& part) const;

  void UpdateGui();
  void OnClick();
  void OnChallengerPhotoClick() { OnClick(); }
  void CenterOnClick();
  /// Bind these to its toggle: they raise it above its neighbours, and lower it in two stages.
  void OnSelected();
  void OnDeselected();
  Routine PlayUnlockEffectsCR();

  void OnCreate() override;

 private:
  void ShowLocks(bool shown);
  void ShowPrice(bool locked);
  void ShowStars(bool available);
  bool IsNew() const;
  /// How far it is raised.
  int Lift() const;
  void AdjustDepth(int change);
  Routine FinishLoweringCR();

  bool m_boss_fight = false;
  Ref<AchievementEx> m_event;
  Ref<AchievementEx> m_event_2;
  Ref<AchievementEx> m_event_3;
  Ref<UIWidget> m_root_widget;
  int m_ui_start_depth = 0;
};

/// Holds a label for content. It does nothing with it.
class GuiMissionEnergyInfo : public Component {
 public:
  static void Describe(Type<GuiMissionEnergyInfo>& type);

  Ref<UILabel> energy_label;
};

}  // namespace vantora
