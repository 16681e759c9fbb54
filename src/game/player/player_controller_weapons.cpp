/*
 * Arms and shows the player's plane: registers running weapons, switches the flown plane model,
 * calls the tail gunner in and out, runs an event's weapon cycle and turns input into weapon picks
 * and bombs. Most of it works on the plane that GetActivePlaneModel() finds at s_plane_model_ix;
 * several callers use that result unchecked, so the index must point at a plane first.
 * UpdatePlaneModel leaves all planes disarmed, and arming follows as a separate step. The cycle
 * publishes its turn in s_cycle_weapon_ix, which PlayerPlaneModel reads when the plane is armed
 * again between turns.
 */
#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_input_camera.h"
#include "game/core/globals.h"
#include "game/core/input_my.h"
#include "game/core/platform_utils.h"
#include "game/hud/gui_hud.h"
#include "game/hud/gui_hud_weapon_selection_dynamic.h"
#include "game/player/object_list.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon_tail_gunner.h"
#include "game/player/player_temporal_shield.h"
#include "game/player/tail_gunner_controller.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"

namespace vantora {
namespace {

using enum eControllsType;
using enum eSpecialWeaponType;

constexpr float kGunnerReturnShieldTime = 1.5f;
// Upper bound, itself excluded, for the time that UpdateRetouch adds up from Clock::UnscaledDelta
// while no finger steers.
constexpr float kRetouchWindow = 9;

// The one firepower weapon shared by the planes when levels are not kept per plane; null until the
// inventory exists.
Ref<PlayerSpecialWeapon> SharedFirepower() {
  return PlayerInventory::s_instance ? PlayerInventory::s_instance->GetWeapon(SW_FIREPOWER) : nullptr;
}

/// Among the planes that are bought; the first wins a tie.
template <class Level>
Ref<PlayerSpecialWeapon> BestFirepower(const std::vector<Ref<PlayerPlaneModel>>& models, Level level_of) {
  Ref<PlayerSpecialWeapon> best;
  int best_level = 0;
  for (const Ref<PlayerPlaneModel>& model : models) {
    const Ref<PlayerSpecialWeapon> weapon = model && model->IsPurchased() ? model->GetFirepowerWeapon() : nullptr;
    if (!weapon) continue;
    const int level = level_of(*weapon);
    // Testing best first lets the first weapon in whatever its level. Levels 0, 3, 3 take the
    // first, replace it with the second since 3 > 0, and skip the third since 3 <= 3.
    if (best && level <= best_level) continue;
    best = weapon;
    best_level = level;
  }
  return best;
}

}  // namespace

// The registry

void player_controller::ActivateWeapon(PlayerSpecialWeapon* weapon) {
  // A full registry drops the weapon without touching the counters. A later DeactivateWeapon then
  // finds no entry and leaves them alone too, so they stay in step with the array.
  if (m_active_weapons_cnt == kMaxActiveWeapons) return;
  m_active_weapons[m_active_weapons_cnt++] = weapon;
  // The counters add up the flags of the registered weapons. DeactivateWeapon subtracts the same
  // flags again, so they must not change while the weapon is registered.
  m_exclusive_weapon_active_cnt += weapon->exclusive;
  m_player_invulnerable_weapon_cnt += weapon->player_invulnerable;
  GuiHud::Invalidate();
}

// Compares by identity, not by type, and looks only at the first m_active_weapons_cnt entries; -1
// means not registered.
int player_controller::FindActiveWeapon(const PlayerSpecialWeapon* weapon) const {
  for (int i = 0; i < m_active_weapons_cnt; ++i) {
    if (m_active_weapons[i].Get() == weapon) return i;
  }
  return -1;
}

void player_controller::DeactivateWeapon(const PlayerSpecialWeapon* weapon) {
  const int entry = FindActiveWeapon(weapon);
  if (entry < 0) return;
  // The last entry fills the gap, so order is not kept. Removing A from A, B, C lowers the count
  // to 2, moves C to place 0 and empties place 2, leaving C, B. If the removed entry is the last,
  // it is copied onto itself and then emptied.
  m_active_weapons[entry] = m_active_weapons[--m_active_weapons_cnt];
  m_active_weapons[m_active_weapons_cnt] = nullptr;
  m_exclusive_weapon_active_cnt = std::max(m_exclusive_weapon_active_cnt - weapon->exclusive, 0);
  m_player_invulnerable_weapon_cnt = std::max(m_player_invulnerable_weapon_cnt - weapon->player_invulnerable, 0);
}

bool player_controller::IsWeaponActive(const PlayerSpecialWeapon* weapon) const {
  return FindActiveWeapon(weapon) >= 0;
}

// Forgets the weapons without telling them to stop; stopping them is up to the plane models'
// DeactivateAllWeapons.
void player_controller::ClearActiveWeapons() {
  m_active_weapons.fill(nullptr);
  m_active_weapons_cnt = m_exclusive_weapon_active_cnt = m_player_invulnerable_weapon_cnt = 0;
  m_temporal_shield_active = false;
}

// Plane models

Ref<PlayerPlaneModel> player_controller::GetActivePlaneModel() const {
  return EntryAt(plane_models_list, s_plane_model_ix);
}

Ref<PlayerPlaneModel> player_controller::GetPlayerPlaneModel(PlayerPlaneType plane_type) const {
  return EntryAt(plane_models_list, GetPlayerPlaneModelIndex(plane_type));
}

int player_controller::GetPlayerPlaneModelIndex(PlayerPlaneType plane_type) const {
  for (int i = 0; i < std::ssize(plane_models_list); ++i) {
    if (plane_models_list[i] && plane_models_list[i]->plane_type == plane_type) return i;
  }
  return -1;
}

// A type that is not in the list leaves the flown plane as it is.
void player_controller::UpdatePlaneModelByType(PlayerPlaneType plane_type) {
  const int index = GetPlayerPlaneModelIndex(plane_type);
  if (index < 0) return;
  s_plane_model_ix = index;
  UpdatePlaneModel();
}

// Points the controller's cached transform, shadow, renderer and materials at the plane in
// s_plane_model_ix and hides the others. The index must be set beforehand, and the plane comes out
// of this disarmed.
void player_controller::UpdatePlaneModel() {
  // Or the flash would be taken for the plane's own paint.
  if (m_inside_material_change) SetDefaultMaterialSafe();
  const Ref<PlayerPlaneModel> flown = GetActivePlaneModel();
  m_plane_transform = flown->GetObject();
  plane_shadow = flown->shadow;
  m_plane_renderer = flown->plane_renderer;
  m_material_hit = flown->material_hit;
  // A plane without a renderer leaves the previous shared material in place.
  if (m_plane_renderer) m_shared_material = m_plane_renderer->SharedMaterial();

  for (const Ref<PlayerPlaneModel>& model : plane_models_list) {
    if (!model) continue;
    // The flown plane is disarmed and hidden along with the rest, which is why it is switched on
    // again after the loop and why ActivatePlaneModel has to arm it afterwards.
    model->DeactivateAllWeapons();
    model->GetObject().SetActive(false);
  }
  m_plane_transform->SetActive(true);
  flown->InitPlaneModel();
  GuiHud::Invalidate();
}

void player_controller::LoadPlaneModelsState() {
  for (const Ref<PlayerPlaneModel>& model : plane_models_list) {
    if (model) model->LoadState();
  }
}

void player_controller::SavePlaneModelsState() {
  for (const Ref<PlayerPlaneModel>& model : plane_models_list) {
    if (model) model->SaveState();
  }
}

void player_controller::ActivatePlaneModel(bool show) {
  const Ref<PlayerPlaneModel> model = GetActivePlaneModel();
  if (show) {
    UpdatePlaneModel();
    // Must follow UpdatePlaneModel, which has just stopped the weapons of all planes.
    model->ActivateMainOrEventWeapon();
  } else {
    model->GetObject().SetActive(false);
    model->DeactivateAllWeapons();
  }
  // Collider and invulnerability are switched together: a hidden plane has no collider and is
  // marked invulnerable.
  SetColliderEnabled(show);
  m_invulnerable = !show;
}

// Unlike ActivatePlaneModel, this neither activates nor deactivates weapons and leaves
// m_invulnerable alone. On the way back a temporal shield covers the plane instead; on the way out
// that shield is ended.
void player_controller::ActivatePlaneModelForTailGunner(bool show) {
  const Ref<PlayerPlaneModel> model = GetActivePlaneModel();
  model->GetObject().SetActive(show);
  SetColliderEnabled(show);
  if (show) {
    model->InitPlaneModel();
    ActivateTemporalShield(kGunnerReturnShieldTime, kShieldBlinkTime);
  } else {
    DeactivateTemporalShield();
  }
  GuiHud::Invalidate();
}

void player_controller::ActivateTemporalShield(float shield_time, float blink_time) {
  const Ref<PlayerPlaneModel> model = GetActivePlaneModel();
  if (model && model->temporal_shield) model->temporal_shield->ActivateTemporalShield(shield_time, blink_time);
}

void player_controller::DeactivateTemporalShield() {
  const Ref<PlayerPlaneModel> model = GetActivePlaneModel();
  if (model && model->temporal_shield) model->temporal_shield->DeactivateTemporalShield();
}

// Goes over the whole list because a shield may belong to a plane that is no longer the flown one,
// which DeactivateTemporalShield would not reach.
void player_controller::DeactivateAllTemporalShields() {
  for (const Ref<PlayerPlaneModel>& model : plane_models_list) {
    if (model && model->temporal_shield) model->temporal_shield->DeactivateTemporalShield();
  }
}

// The tail gunner

Ref<PlayerSpecialWeaponTailGunner> player_controller::FindTailGunner(eSpecialWeaponType weapon_type) const {
  const Ref<PlayerPlaneModel> model = GetActivePlaneModel();
  // Without a TailGunnerController there is no gunner to hand over to. Callers take null to mean
  // that there is nothing to do.
  if (!model || !TailGunnerController::s_instance) return nullptr;
  return model->FindWeapon(weapon_type).As<PlayerSpecialWeaponTailGunner>();
}

// Without a type only the super gunner is called in, while DeactivateTailGunner without a type
// sends both kinds back.
void player_controller::ActivateTailGunner() { ActivateTailGunner(SW_SUPER_TAIL_GUNNER); }

void player_controller::ActivateTailGunner(eSpecialWeaponType weapon_type) {
  const auto gunner = FindTailGunner(weapon_type);
  if (gunner && !gunner->IsWeaponActive()) gunner->ActivateTailGunner();
}

void player_controller::ActivateTailGunnerScreenFade() {
  const auto gunner = FindTailGunner(SW_SUPER_TAIL_GUNNER);
  if (gunner && !gunner->IsWeaponActive()) gunner->ActivateTailGunnerScreenFade();
}

void player_controller::DeactivateTailGunner() {
  DeactivateTailGunner(SW_TAIL_GUNNER);
  DeactivateTailGunner(SW_SUPER_TAIL_GUNNER);
}

void player_controller::DeactivateTailGunner(eSpecialWeaponType weapon_type) {
  const auto gunner = FindTailGunner(weapon_type);
  if (!gunner || !gunner->IsWeaponActive()) return;
  gunner->DeactivateTailGunner();
  // Ends its timer, and any faded switch that it runs.
  gunner->GetObject().SetActive(false);
  gunner->GetObject().SetActive(true);
}

void player_controller::DeactivateTailGunnerScreenFade() {
  DeactivateTailGunnerScreenFade(SW_TAIL_GUNNER);
  DeactivateTailGunnerScreenFade(SW_SUPER_TAIL_GUNNER);
}

void player_controller::DeactivateTailGunnerScreenFade(eSpecialWeaponType weapon_type) {
  const auto gunner = FindTailGunner(weapon_type);
  if (gunner && gunner->IsWeaponActive()) StartRoutine(gunner->DeactivateTailGunnerScreenFadeCR());
}

// Event weapons

void player_controller::ActivateOrCycleWeapons() {
  // The old cycle has to end first, or two routines would both write s_cycle_weapon_ix and arm the
  // plane in turn.
  m_weapon_cycle.Stop();
  m_weapon_cycle = StartRoutine(ActivateOrCycleWeaponsCR());
}

Routine player_controller::ActivateOrCycleWeaponsCR() {
  // Until the first turn begins, -1 makes ActivateMainOrEventWeapon use the event's own weapon
  // instead of a turn left over from an earlier cycle.
  s_cycle_weapon_ix = -1;
  co_await NextFrame();
  // Bound to the static itself, not a copy, so the loop's condition notices when the event is
  // cleared during a wait.
  const Ref<AchievementEx>& event = Achievements::s_event_playing;
  // Without the list of the weapons to take turns there is nothing to cycle through.
  if (!Achievements::HasPlayingEventFlag(EventFlag::EF_CYCLE) || event->cycle_weapons.empty() ||
      event->all_weapons.empty()) {
    GetActivePlaneModel()->ActivateMainOrEventWeapon();
    co_return;
  }

  // Copied so that the index stays within this list even if the event changes during a wait. It
  // was found non-empty above, which the modulo relies on.
  const std::vector<eSpecialWeaponType> cycle = event->all_weapons;
  bool after_gunner = false;
  for (int i = 0; event; i = (i + 1) % std::ssize(cycle)) {
    const float seconds = event->GetCycleWeaponTime(i);
    const bool gunner = cycle[i] == SW_TAIL_GUNNER;
    // A gunner's turn publishes 0, so a plane armed meanwhile gets the first weapon of the list.
    // For weapon, gunner, weapon the published turns are 0, 0, 2.
    s_cycle_weapon_ix = gunner ? 0 : i;
    // The gunner arms the plane by itself when it hands back.
    if (gunner || !after_gunner) GetActivePlaneModel()->ActivateEventWeapon(cycle[i], gunner ? seconds : 0);
    // In that same example the third turn is published but not armed here, and the first weapon is
    // armed again when the cycle wraps.
    after_gunner = gunner;
    co_await Seconds(seconds);
    while (!gunner && MustWeaponCycleWait()) co_await NextFrame();
  }
}

// Stretches a turn beyond its time while the plane is in no state to change weapons. The gunner's
// turn does not ask this and ends on time.
bool player_controller::MustWeaponCycleWait() const {
  return !alive || IsAnimated() || IsSomeExclusiveWeaponActive() || globals::IsInsideMissionVictory();
}

// Levels

Ref<PlayerSpecialWeapon> player_controller::GetFirepowerWeapon() const {
  const Ref<PlayerPlaneModel> model = GetActivePlaneModel();
  return model ? model->GetFirepowerWeapon() : nullptr;
}

Ref<PlayerSpecialWeapon> player_controller::GetSidePlaneWeapon() const {
  const Ref<PlayerPlaneModel> model = GetActivePlaneModel();
  return model ? model->GetSidePlaneWeapon() : nullptr;
}

int player_controller::GetMaxFirepowerUpgrade() const {
  const auto weapon = GetFirepowerWeapon();
  return weapon ? weapon->max_upgrade : 0;
}

int player_controller::GetFirepowerUpgrade() const {
  const auto weapon = GetFirepowerWeapon();
  return weapon ? weapon->upgrade : 0;
}

int player_controller::GetFirepowerUpgradeEvent() const {
  const auto weapon = GetFirepowerWeapon();
  return weapon ? weapon->GetUpgradeEventHack() : 0;
}

int player_controller::GetMaxSidePlaneUpgrade() const {
  const auto weapon = GetSidePlaneWeapon();
  return weapon ? weapon->max_upgrade : 0;
}

int player_controller::GetSidePlaneUpgradeEvent() const {
  const auto weapon = GetSidePlaneWeapon();
  return weapon ? weapon->GetUpgradeEventHack() : 0;
}

Ref<PlayerSpecialWeapon> player_controller::GetMaxAvailableFirepowerWeapon() const {
  if (!PlayerInventory::IsUsingFirepowerPerPlane()) return SharedFirepower();
  return BestFirepower(plane_models_list, [](PlayerSpecialWeapon& weapon) { return weapon.upgrade; });
}

Ref<PlayerSpecialWeapon> player_controller::GetMaxAvailableFirepowerEventWeapon() const {
  if (!PlayerInventory::IsUsingFirepowerPerPlane()) return SharedFirepower();
  if (Achievements::EventAirplaneSpecific()) {
    // For an event tied to one plane only that plane counts, and a free one is accepted;
    // BestFirepower wants a bought one.
    const Ref<PlayerPlaneModel> model = GetPlayerPlaneModel(Achievements::s_event_playing->airplane_type);
    return model && model->IsPurchasedOrFree() ? model->GetFirepowerWeapon() : nullptr;
  }
  return BestFirepower(plane_models_list, [](PlayerSpecialWeapon& weapon) {
    weapon.GetUpgradeInfo();
    return weapon.GetUpgradeOrAmmoEventHack();
  });
}

void player_controller::SetBulletsFirerateRatio(float ratio) { GetActivePlaneModel()->SetBulletsFirerateRatio(ratio); }

void player_controller::ShowBombReloadBar(bool show) { GuiHud::ShowBombReloadBar(show); }

// The weapon picker and the bomb

void player_controller::UpdateWeaponPicker() {
  // Needed both to open the picker and to keep it open: once it fails, an open picker is hidden.
  const bool allowed = alive && !IsAnimated() && !TailGunnerController::IsOn();
  if (!GuiHud::IsWeaponSelectionDynamicActive()) {
    if (!allowed) return;
    const bool by_mouse = m_use_controlls_type == CTRL_MOUSE && InputMy::GetSelectWeaponMouseDown();
    if (by_mouse || InputMy::GetSelectWeaponKeyDown()) GuiHud::ShowWeaponSelectionDynamic();
    // Returns in the call that opens the picker. Otherwise the key press that opened it would
    // reach DriveWeaponPicker, which takes that key as a request to close.
    return;
  }
  // Moved before the picker is driven, because the mouse pick casts its ray from this position.
  m_cursor_pos = FollowMouse(m_cursor_pos);
  using enum GamePadKeyType;
  const bool cancelled = std::ranges::any_of(std::array{B_CIRCLE, Y_TRIANGLE, X_SQUARE}, InputMy::GetGamePadKeyDown);
  if (cancelled || !allowed) {
    GuiHud::HideWeaponSelectionDynamic();
  } else {
    DriveWeaponPicker();
  }
}

void player_controller::DriveWeaponPicker() {
  const Ref<GuiHudWeaponSelectionDynamic> picker = GuiHud::s_instance->weapon_selection_dynamic;
  if (m_use_controlls_type == CTRL_MOUSE) {
    // With the mouse, the button is held while pointing and its release activates the selection.
    // The key branches below are not reached under CTRL_MOUSE.
    if (!InputMy::GetSelectWeaponMouse()) {
      StartRoutine(picker->OnActivateDynamicWeapon());
    } else if (const Ref<Object> pointed_at = UIInputCamera::Raycast(m_cursor_pos)) {
      picker->OnTrySelectDynamicWeapon(pointed_at);
    }
  } else if (InputMy::GetUpKey()) {
    // The keys select and activate in one press; there is no separate confirmation.
    picker->OnTrySelectDynamicWeaponUp();
    StartRoutine(picker->OnActivateDynamicWeapon());
  } else if (InputMy::GetDownKey()) {
    picker->OnTrySelectDynamicWeaponDown();
    StartRoutine(picker->OnActivateDynamicWeapon());
  } else if (InputMy::GetBombKeyDown() || InputMy::GetSelectWeaponKeyDown()) {
    GuiHud::HideWeaponSelectionDynamic();
  }
}

// Lifting the steering finger and putting it down again asks for a bomb.
bool player_controller::UpdateRetouch() {
  if (m_use_controlls_type != CTRL_TOUCH && m_use_controlls_type != CTRL_RELATIVE) return false;
  if (!IsFingerSteering()) {
    // Grows from call to call while no finger steers, and is read and reset on the first call that
    // finds one steering again.
    m_last_touch_time += Clock::UnscaledDelta();
    return false;
  }
  GuiHud::HideWeaponSelectionDynamic();
  // The exchange makes the answer true once per lift. After a lift of 0.3 the first call gives
  // true and the next reads 0 and gives false; a lift of 9 or more gives false at once.
  const float lifted_for = std::exchange(m_last_touch_time, 0);
  return lifted_for > 0 && lifted_for < kRetouchWindow;
}

void player_controller::UpdateBomb(bool retouched) {
  const Ref<PlayerPlaneModel> model = GetActivePlaneModel();
  // The tutorial step that asks for a bomb gets past the reload test, but not past the animation
  // test.
  if (IsAnimated() || (model->IsBombReloading() && m_tutorial_action != TutorialActionType::TA_DROP_BOMB)) return;
  const bool tapped =
      m_use_controlls_type == CTRL_TILT && PlatformUtils::GetTouchBegan() && !PlatformUtils::GetTouchLocked();
  const bool clicked = m_use_controlls_type == CTRL_MOUSE && Input::Pressed(Key::MouseLeft);
  // The second tap and the bomb key count under any control scheme, the plain tap only with tilt
  // and the click only with the mouse. Several at once still ask for one bomb.
  if (!PlatformUtils::GetTouchSecondTap() && !InputMy::GetBombKeyDown() && !tapped && !clicked && !retouched) return;
  model->ActivateBomb();
  // Counted even if none fell: the tutorial must not wait for a reload in slow motion.
  Stats::StatsBombDropped();
}

}  // namespace vantora
