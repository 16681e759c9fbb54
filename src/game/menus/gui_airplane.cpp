/*
 * Places and switches the camera rig that shows the player's plane, and keeps that preview moving.
 * Activation lines the rig up with the plane, shifts the camera for an uneven safe area and only
 * then turns the rig on. Drawing does nothing while the rig is off.
 */
#include "game/menus/gui_airplane.h"

#include "engine/base/class_state.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"
#include "game/combat/bullets_manager.h"
#include "game/core/platform_utils.h"
#include "game/hud/gui_hud.h"
#include "game/player/player_controller.h"

namespace vantora {
namespace {

/// Keeps the plane in the middle of the safe area when a cut-out takes from one side of the screen.
float CutOutShift() {
  constexpr float kUnitsPerScreen = 110;
  constexpr float kMostShift = 20;
  const Ref<UIWidget> safe_area = GuiHud::s_instance ? GuiHud::s_instance->safe_area : nullptr;
  if (!safe_area || !PlatformUtils::IsLandscape()) return 0;
  // Equal margins cancel out: anchors at 0.05 and 0.95 give 0. With a cut-out on the left alone,
  // 0.05 and 1 give -0.05, a shift of -5.5 units.
  const float imbalance = 1 - safe_area->Anchor(UISide::kRight).relative - safe_area->Anchor(UISide::kLeft).relative;
  return Clamp(imbalance * kUnitsPerScreen, -kMostShift, kMostShift);
}

}  // namespace

VANTORA_COMPONENT(gui_airplane);
VANTORA_CLASS_STATE(gui_airplane, ClassState::StartingValues(gui_airplane::s_instance, gui_airplane::s_cam_pos_y));

void gui_airplane::Describe(Type<gui_airplane>& type) { type.Field("airplane_camera", &gui_airplane::airplane_camera); }

void gui_airplane::Activate() {
  if (!s_instance) return;
  Object& rig = s_instance->GetObject();
  // Follows the plane across the ground but keeps the rig's own height. The player's transform
  // must exist by now.
  rig.SetPosition(WithY(player_controller::s_player_transform->Position(), rig.Position().y));
  if (s_instance->airplane_camera) {
    Object& eye = s_instance->airplane_camera->GetObject();
    eye.SetLocalPosition({CutOutShift(), s_cam_pos_y, eye.LocalPosition().z});
  }
  rig.SetActive(true);
}

void gui_airplane::Deactivate() { SetShown(s_instance, false); }

void gui_airplane::DrawAirplane() {
  if (!s_instance || !s_instance->GetObject().IsActive()) return;
  BulletsManager::UpdateInternalAll();
  player_controller::s_instance->UpdateShadow();
}

}  // namespace vantora
