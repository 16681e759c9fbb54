/*
 * Registers small menu components and ties their fields and messages to string names. Two of them
 * act: `GuiParticleStarter` hands its object to `GuiEvents` when enabled, and `GuiSoftLookAt`
 * turns a camera distance into a 0 to 1 value in its frame update. The others are described or
 * registered here without any further logic.
 */
#include "game/menus/menu_decor.h"

#include "engine/audio/sound_source.h"
#include "engine/render/material.h"
#include "engine/world/type.h"
#include "game/menus/gui_events.h"

namespace vantora {

VANTORA_COMPONENT(GuiParticleStarter);

void GuiParticleStarter::Describe(Type<GuiParticleStarter>& type) {
  type.Field("reward_type", &GuiParticleStarter::reward_type);
}

void GuiParticleStarter::OnEnable() {
  // Without a `GuiEvents` instance the effect is skipped, not postponed; the next chance is the
  // next time the object is enabled.
  if (!GuiEvents::s_instance) return;
  GuiEvents::s_instance->PlayRewardParticleEffect(reward_type, GetObject(),
                                                  reward_type == RewardType::RT_COINS ? 10 : 1);
}

VANTORA_COMPONENT(GuiSoftLookAt);

void GuiSoftLookAt::Describe(Type<GuiSoftLookAt>& type) {
  type.Field("Camera_3d", &GuiSoftLookAt::Camera_3d)
      .Field("dst", &GuiSoftLookAt::dst)
      .Field("switch_step", &GuiSoftLookAt::switch_step);
}

void GuiSoftLookAt::OnFrame() {
  // Up to a distance of 0.7 the result is 0, and from about 1.155 (0.7 + 1 / 2.2) it is 1. At 1.0
  // it is 0.3 * 2.2 = 0.66. With no camera `dst` keeps its last value.
  if (switch_step == 0 && Camera_3d)
    dst = Clamp01((Distance(GetObject().Position(), Camera_3d->Position()) - 0.7f) * 2.2f);
  // Runs through 0, 1, 2 whether or not a measurement was made, so two of three frames skip the
  // distance work.
  switch_step = (switch_step + 1) % 3;
}

VANTORA_COMPONENT(GuiMainMenuCamera);

void GuiMainMenuCamera::Describe(Type<GuiMainMenuCamera>& type) {
  using T = GuiMainMenuCamera;
  type.Field("Levels", &T::Levels)
      .Field("Paths", &T::Paths)
      .Field("NextLevel", &T::NextLevel)
      .Field("Camera_Anim_btw_Lev", &T::Camera_Anim_btw_Lev)
      .Field("Unlocked_level_Count", &T::Unlocked_level_Count)
      .Field("path_name", &T::path_name)
      .Field("unlock_material_mesh", &T::unlock_material_mesh)
      .Field("lock_material_mesh", &T::lock_material_mesh)
      .Field("color_select", &T::color_select)
      .Field("color_path", &T::color_path)
      .Field("back_achi", &T::back_achi)
      .Field("back_buttonAchi", &T::back_buttonAchi);
}

VANTORA_COMPONENT(GuiMainMenuPath);

void GuiMainMenuPath::Describe(Type<GuiMainMenuPath>& type) {
  type.Field("this_path_name", &GuiMainMenuPath::this_path_name);
}

VANTORA_COMPONENT(GuiGoals);

// The handler is empty, so receiving this message changes nothing.
void GuiGoals::Describe(Type<GuiGoals>& type) { type.Message("UpdateGui", &GuiGoals::UpdateGui); }

VANTORA_COMPONENT(GuiCredits);

void GuiCredits::Describe(Type<GuiCredits>& type) {
  using T = GuiCredits;
  type.Field("wait_time", &T::wait_time)
      .Field("fade_in", &T::fade_in)
      .Field("fade_out", &T::fade_out)
      .Field("music", &T::music)
      .Field("seek_time", &T::seek_time)
      .Field("victory_ui_root", &T::victory_ui_root);
}

VANTORA_COMPONENT(GuiDebugPage);

void GuiDebugPage::Describe(Type<GuiDebugPage>& type) {
  using T = GuiDebugPage;
  type.Field("toggles", &T::toggles).Field("labels", &T::labels).Field("list", &T::list).Field("button", &T::button);
}

// Neither this type nor the next has fields or messages to expose, hence no `Describe` for them.
VANTORA_COMPONENT(GuiScoreMpGoalItem);
VANTORA_COMPONENT(GuiTutorial);

}  // namespace vantora
