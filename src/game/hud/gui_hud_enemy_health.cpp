/*
 * Shows health bars above enemies, taken from a fixed pool of copies of one template. Adding an
 * enemy only ties it to a free bar; the late frame step then places, fills and shows that bar, and
 * repeats this while the tie lasts. Removing an enemy hides its bar and returns it to the pool. A
 * bar is free exactly when its enemy reference is none.
 */
#include "game/hud/gui_hud.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_tween.h"
#include "game/destruction/destroyable.h"
#include "game/player/camera_movement.h"

namespace vantora {

namespace {

constexpr int kBarCount = 50;
/// As a share of the screen's height.
constexpr float kDefaultBarLift = 0.05f;
/// So that a living enemy's bar is never empty.
constexpr float kLeastFill = 0.02f;

}  // namespace

// Needs `enemy_health_root` to be set. The copies go beside the template, or under the display if
// it has no parent, and end up inactive.
void GuiHud::CreateEnemyHealthPool() {
  m_enemy_health_hud.resize(kBarCount);
  for (EnemyHealthHud& bar : m_enemy_health_hud) {
    const Ref<Object> parent = enemy_health_root->Parent();
    const Ref<Object> root = enemy_health_root->CopyUnder(parent ? *parent : GetObject());
    root->SetActive(true);
    bar = {nullptr, root, root->GetInTree<UISlider>(), root->GetInTree<UILabel>()};
    SetShown(bar.m_enemy_health_label, false);
    root->SetActive(false);
  }
}

void GuiHud::AddEnemyHealthHud(destroyable* enemy) {
  if (!s_instance || !enemy) return;
  // An enemy that already has a bar gets no second one. While all 50 are taken, a 51st enemy goes
  // without and is not queued.
  EnemyHealthHud* bar = s_instance->FindEnemyHealthBar(enemy) ? nullptr : s_instance->FindEnemyHealthBar(nullptr);
  if (!bar) return;
  bar->m_enemy_destroyable = enemy;
  // Hidden until it is next placed, or it could flash where its last enemy was.
  bar->m_enemy_health_root->SetActive(false);
}

void GuiHud::RemoveEnemyHealthHud(destroyable* enemy) {
  EnemyHealthHud* bar = s_instance && enemy ? s_instance->FindEnemyHealthBar(enemy) : nullptr;
  if (!bar) return;
  bar->m_enemy_destroyable = nullptr;
  bar->m_enemy_health_root->SetActive(false);
}

void GuiHud::ClearEnemyHealthHud() {
  if (!s_instance) return;
  for (EnemyHealthHud& bar : s_instance->m_enemy_health_hud) {
    bar.m_enemy_destroyable = nullptr;
    bar.m_enemy_health_root->SetActive(false);
  }
}

GuiHud::EnemyHealthHud* GuiHud::FindEnemyHealthBar(const destroyable* enemy) {
  const auto bar = std::ranges::find_if(
      m_enemy_health_hud, [enemy](const EnemyHealthHud& candidate) { return candidate.m_enemy_destroyable == enemy; });
  return bar == m_enemy_health_hud.end() ? nullptr : &*bar;
}

void GuiHud::OnLateFrame() {
  HoldTheWorldWhileItStandsStill();
  ShowLiftHint();
  // Without these cameras only the two steps above run.
  if (!m_ui_camera || !UIInputCamera::CurrentCamera() || !camera_movement::s_camera) return;
  for (EnemyHealthHud& bar : m_enemy_health_hud) {
    if (bar.m_enemy_destroyable) PlaceEnemyHealthBar(bar, *camera_movement::s_camera);
  }
  if (IsShown(player_hit_tween) && player_hit_tween->Value() == 0) SetShown(player_hit_tween, false);
}

void GuiHud::PlaceEnemyHealthBar(EnemyHealthHud& bar, const Camera& game_camera) {
  const destroyable& enemy = *bar.m_enemy_destroyable;
  Vec3 point = game_camera.WorldToViewport(enemy.GetObject().Position());
  // The viewport's height is 1, so an offset of 8 lifts the bar by 0.08 of it. An offset of 0
  // means the default 0.05, not no lift.
  point.y += enemy.health_hud_offset == 0 ? kDefaultBarLift : enemy.health_hud_offset * 0.01f;
  bar.m_enemy_health_root->SetPosition(m_ui_camera->ViewportToWorld(WithZ(point, 0)));
  if (bar.m_enemy_health_slider) bar.m_enemy_health_slider->SetValue(std::max(enemy.GetHealthPercentage(), kLeastFill));
  bar.m_enemy_health_root->SetActive(true);
}

}  // namespace vantora
