/*
 * Declares menu components whose public fields are filled through the names given in `Describe`.
 * `GuiParticleStarter` and `GuiSoftLookAt` do their work in engine callbacks, and `GuiGoals`
 * gathers the `GuiScoreMpGoalItem` objects beneath it at start. None of the types depends on
 * another here except `GuiGoals` on that item type.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/world/component.h"
#include "game/progress/reward_type.h"

namespace vantora {

class Material;
class SoundSource;

/// Sends a reward flying from its object to the balance, each time it is enabled.
class GuiParticleStarter : public Component {
 public:
  static void Describe(Type<GuiParticleStarter>& type);

  // The default is not filtered out: `OnEnable` passes `RT_NONE` on like any other value.
  RewardType reward_type = RewardType::RT_NONE;

  void OnEnable() override;
};

/// Measures, every third frame, how far its object is from a camera.
class GuiSoftLookAt : public Component {
 public:
  static void Describe(Type<GuiSoftLookAt>& type);

  Ref<Object> Camera_3d;
  float dst = 0;  ///< 0 when near, up to 1.
  // Measuring happens at 0, so starting from 1 puts the first measurement on the third frame.
  int switch_step = 1;

  void OnFrame() override;
};

// The rest only hold values for content.

class GuiMainMenuCamera : public Component {
 public:
  static void Describe(Type<GuiMainMenuCamera>& type);

  std::vector<Ref<Object>> Levels;
  std::vector<Ref<Object>> Paths;
  int NextLevel = 0;
  Ref<Object> Camera_Anim_btw_Lev;
  int Unlocked_level_Count = 0;
  std::string path_name;
  Ref<Material> unlock_material_mesh;
  Ref<Material> lock_material_mesh;
  Color color_select;
  Color color_path;
  Ref<Object> back_achi;
  Ref<Object> back_buttonAchi;
};

class GuiMainMenuPath : public Component {
 public:
  static void Describe(Type<GuiMainMenuPath>& type);

  std::string this_path_name;
};

// An empty marker: `GuiGoals` finds its items by looking for this type.
class GuiScoreMpGoalItem : public Component {};

class GuiGoals : public Component {
 public:
  static void Describe(Type<GuiGoals>& type);

  void UpdateGui() {}
  // The tree is searched once, at start, so items added to it later do not enter the list.
  void OnStart() override { m_items = GetObject().GetAllInTree<GuiScoreMpGoalItem>(); }

 private:
  std::vector<Ref<GuiScoreMpGoalItem>> m_items;
};

class GuiCredits : public Component {
 public:
  static void Describe(Type<GuiCredits>& type);

  float wait_time = 30;
  Ref<Object> fade_in;
  Ref<Object> fade_out;
  Ref<SoundSource> music;
  float seek_time = 0;
  Ref<Object> victory_ui_root;
};

class GuiDebugPage : public Component {
 public:
  static void Describe(Type<GuiDebugPage>& type);

  std::vector<Ref<Object>> toggles;
  std::vector<Ref<Object>> labels;
  Ref<Object> list;
  Ref<Object> button;
};

class GuiTutorial : public Component {};

}  // namespace vantora
