#pragma once

#include <array>

#include "engine/world/component.h"

namespace vantora {

/// `Deactivate` removes the object when the condition holds; `Activate` keeps it only then.
VANTORA_ENUM(ObjectActivationFilterAction, Deactivate, Activate);

/// Of the platforms only `Platform_Android` holds, on every device. `Rate_This_App` counts each time it is asked.
VANTORA_ENUM(ObjectActivationFilterType, Debug_Version = 0, Debug_Tester_Active, GameMode_Arcade = 100,
             GameMode_Survival, Tutorial_Shop = 150, Tutorial_Game, Event_Any = 200, Event_No_Boss, Event_Boss_Only,
             Event_Challange, Event_Ground_Enemy, Event_Distance, Event_No_Anim, Event_Variant_1, Event_Bomb_Only,
             Event_Near_Attacks, Event_Sparse_Attacks, Diff_Easy = 300, Diff_Medium, Diff_Hard, Screen_Portrait = 400,
             Screen_Landscape, Screen_9_16, Screen_9_18, Screen_90_195, Screen_Fov_Greater_60, Platform_iOS = 600,
             Platform_Android, Platform_Mac, Platform_PC, Platform_Standalone, Platform_Android_TV, Market_Google = 701,
             Country_China = 800, Country_Korea, Country_Japan, Has_Facebook = 900, Has_GameCenter,
             Has_Orientation_Switch, Has_AdMob_Banner, Has_Coop, Has_Restore_Purchases, Has_Controller_Connected,
             Has_Video_Ads, Action_AdMob_UI_Camera_ViewportRect = 1100, Rate_This_App, Action_UI_Camera_SafeArea,
             Has_UI_Camera_SafeArea);

/// Switches its object off at creation unless it belongs in this game mode, difficulty, screen or device. It never
/// switches anything on, and with its defaults it always removes the object.
class ObjectActivationFilter : public Component {
 public:
  static void Describe(Type<ObjectActivationFilter>& type);

  bool debug_test = false;        ///< Has no effect.
  bool handle_on_enable = false;  ///< Asks again each time it is enabled.
  ObjectActivationFilterAction action = ObjectActivationFilterAction::Activate;
  ObjectActivationFilterType filter = ObjectActivationFilterType::Debug_Version;

  /// `object` is only needed to fit its camera to the safe area.
  static bool GetFilterResult(ObjectActivationFilterType condition, Object* object = nullptr);
  /// Whether an object so filtered stays.
  static bool GetFilterResult(ObjectActivationFilterType condition, ObjectActivationFilterAction action);

  // For tools that strip a build: false if a condition that is fixed for the build removes the object.
  static bool GetBuildFilterResult(const Object& object);
  /// Looks at the nearest three filters at and above the object.
  static bool GetBuildFilterResultForDependency(const Object& object);

  void ApplyFilter();

  void OnCreate() override { ApplyFilter(); }
  void OnEnable() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  bool IsFixedForBuild() const;

  static const std::array<ObjectActivationFilterType, 9> s_remove_from_build;
};

/// The same for a list of conditions, which holds when any of them does.
class ObjectActivationFilterEx : public Component {
 public:
  static void Describe(Type<ObjectActivationFilterEx>& type);

  ObjectActivationFilterAction action = ObjectActivationFilterAction::Activate;
  // These three have no effect.
  bool debug_test = false;
  bool editor_test = false;
  bool release_test = false;
  std::vector<ObjectActivationFilterType> filter_list;

  void OnCreate() override;
};

}  // namespace vantora
