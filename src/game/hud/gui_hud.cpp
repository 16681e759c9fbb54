/*
 * Keeps one display alive across scenes and draws the state of the player, the event and the
 * tutorial on it. StartInit puts its parts back to their starting state, and GameStartedFromShop
 * then fades the icons in. Changes to shown values are gathered in s_need_update, and
 * UpdateGuiIfNeeded turns them into one Redraw of score, coins, health and weapon slots. Tutorial
 * texts, the hit flash, the screen fade and the loading screen are switched directly, outside that
 * redraw.
 */
#include "game/hud/gui_hud.h"

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_clip_panel.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_tween.h"
#include "engine/world/type.h"
#include "game/core/global_player_data.h"
#include "game/core/global_resources.h"
#include "game/core/globals.h"
#include "game/core/gui_my.h"
#include "game/core/gui_settings.h"
#include "game/core/input_my.h"
#include "game/core/missions.h"
#include "game/core/platform_utils.h"
#include "game/hud/gui_hud_weapon_selection_dynamic.h"
#include "game/hud/gui_hud_weapon_slot.h"
#include "game/hud/gui_pause_menu.h"
#include "game/hud/gui_revive.h"
#include "game/hud/hud_helpers.h"
#include "game/menus/gui_plane_selection.h"
#include "game/menus/gui_shop.h"
#include "game/player/player_controller.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/player_inventory.h"

namespace vantora {

namespace {

/// The icons wait at this alpha until play starts.
constexpr float kHiddenIconsAlpha = 0.00125f;
// A 16:9 screen has an aspect of 1.78 and stays without borders, while 18:9 has 2.0 and gets them.
// Upright, 9:16 is 0.56 and stays clear of the narrow limit, while 9:18 is 0.5 and falls below it.
constexpr float kWideAspect = 1.8f;
constexpr float kNarrowAspect = 0.53f;
/// Real seconds that a finger stays down in the bombing lesson before the player is told to lift it: longer than a tap.
constexpr float kLiftHintDelay = 0.6f;

}  // namespace

VANTORA_COMPONENT(GuiHud);
VANTORA_CLASS_STATE(GuiHud, ClassState::StartingValues(GuiHud::s_instance, GuiHud::s_need_update,
                                                       GuiHud::s_weapon_selection_time_scale));

void GuiHud::Describe(Type<GuiHud>& type) {
  type.Field("safe_area", &GuiHud::safe_area)
      .Field("score_label", &GuiHud::score_label)
      .Field("score_progress", &GuiHud::score_progress)
      .Field("score_event_texture", &GuiHud::score_event_texture)
      .Field("coins_label", &GuiHud::coins_label)
      .Field("lifes_label", &GuiHud::lifes_label)
      .Field("score_mp_label", &GuiHud::score_mp_label)
      .Field("tutorial_tween", &GuiHud::tutorial_tween)
      .Field("tutorial_gos", &GuiHud::tutorial_gos)
      .Field("tutorial_lift_hint", &GuiHud::tutorial_lift_hint)
      .Field("health_progress", &GuiHud::health_progress)
      .Field("health_root_widget", &GuiHud::health_root_widget)
      .Field("screen_fade", &GuiHud::screen_fade)
      .Field("gui_revive", &GuiHud::gui_revive)
      .Field("gui_pause_menu", &GuiHud::gui_pause_menu)
      .Field("buy_gems_dialog", &GuiHud::buy_gems_dialog)
      .Field("iap_shop_buttons", &GuiHud::iap_shop_buttons)
      .Field("gui_shop", &GuiHud::gui_shop)
      .Field("gui_plane_selection", &GuiHud::gui_plane_selection)
      .Field("weapon_selection", &GuiHud::weapon_selection)
      .Field("weapon_selection_dynamic", &GuiHud::weapon_selection_dynamic)
      .Field("bomb_reloading", &GuiHud::bomb_reloading)
      .Field("loading_root", &GuiHud::loading_root)
      .Field("hud_icons_ui_panel", &GuiHud::hud_icons_ui_panel)
      .Field("buttons_layout_list", &GuiHud::buttons_layout_list)
      .Field("controllers_atlas_list", &GuiHud::controllers_atlas_list)
      .Field("controller_atlas_ref", &GuiHud::controller_atlas_ref)
      .Field("cursor_panel", &GuiHud::cursor_panel)
      .Field("enemy_health_root", &GuiHud::enemy_health_root)
      .Field("borders_18_9_root", &GuiHud::borders_18_9_root)
      .Field("borders_9_18_root", &GuiHud::borders_9_18_root)
      .Field("player_hit_tween", &GuiHud::player_hit_tween)
      .Static("s_need_update", &s_need_update)
      .Message("OnTutorialTweenFinished", &GuiHud::OnTutorialTweenFinished)
      .Message("OnWeaponSelectionClick", &GuiHud::OnWeaponSelectionClick)
      .Message("OnShowShopIAPClick", &GuiHud::OnShowShopIAPClick)
      .Message("OnBuyCoinsBack", &GuiHud::OnBuyCoinsBack)
      .Message("OnShowSettingsClick", &GuiHud::OnShowSettingsClick)
      .Message("OnHideSettingsClick", &GuiHud::OnHideSettingsClick)
      .Message("ShowBuyGemsDialog", &GuiHud::ShowBuyGemsDialog)
      .Message("HideBuyGemsDialog", &GuiHud::HideBuyGemsDialog)
      .Message("ShowPauseMenu", &GuiHud::ShowPauseMenu);
}

void GuiHud::OnCreate() {
  // The first display stays for the whole run, so one that comes with a later scene removes
  // itself.
  if (s_instance) return Destroy(&GetObject());
  s_instance = this;
  GetObject().KeepAcrossScenes();
  // Collected once and without inactive objects, so a slot that is switched off at this moment is
  // missing from every later redraw. CheckContent watches for that.
  m_gui_hud_weapons = GetObject().GetAllInTree<GuiHudWeaponSlot>();
  m_ui_camera = GetObject().GetInTree<Camera>();
  if (enemy_health_root) CreateEnemyHealthPool();
}

void GuiHud::OnStart() {
  if (const auto input = m_ui_camera ? m_ui_camera->Get<UIInputCamera>() : nullptr) AddSharedKeyBindings(*input);
}

void GuiHud::OnAppPause(bool paused) {
  if (!paused) return player_controller::PauseMusicAndSounds();
  PauseForAbsence();
}

void GuiHud::OnAppFocus(bool focused) {
  // On a desktop the player turns to another window far more often than they minimise this one, and the flight would
  // go on unseen. The music that the pause stopped stays off when they come back, as after a restore.
  if (!focused) PauseForAbsence();
}

void GuiHud::PauseForAbsence() {
  // Losing the focus and being paused can both be reported for the same absence; the second report
  // finds the game paused or the menu open and does nothing.
  if (!player_controller::s_paused && gui_pause_menu && !IsShown(gui_pause_menu)) ShowPauseMenu();
}

void GuiHud::CheckContent(std::vector<std::string>& problems) const {
  if (!GetObject().GetInTree<UIInputCamera>(Inactive::kInclude)) problems.push_back("needs a UIInputCamera below it");
  if (!gui_revive) problems.push_back("without gui_revive a lost plane freezes the game");
  if (!gui_pause_menu) problems.push_back("without gui_pause_menu a mission cannot be paused or left");
  if (weapon_selection) problems.push_back("weapon_selection hides every weapon slot; leave it empty");
  for (const Ref<GuiHudWeaponSlot>& slot : GetObject().GetAllInTree<GuiHudWeaponSlot>(Inactive::kInclude)) {
    // Climbs from the slot to just below the display itself and tests each object's own switch, so
    // the message names the object that is off and not merely a slot below it. Two slots under one
    // such parent report it twice.
    for (const Object* object = &slot->GetObject(); object != &GetObject(); object = object->Parent()) {
      if (!object->IsActiveSelf())
        problems.push_back(object->Path() + " holds a weapon slot and must be stored active");
    }
  }
}

void GuiHud::StartInit() {
  HideRevive();
  SetShown(tutorial_tween, false);
  SetShown(player_hit_tween, false);
  FitSafeArea();
  UpdateButtonsLayout();
  if (weapon_selection) ShowWeaponSelectionButton();
  SetShown(weapon_selection_dynamic, false);
  SetShown(bomb_reloading, false);
  SetShown(loading_root, false);
  SetScreenFadeColor(kClear);
  SetAllActive(iap_shop_buttons, Missions::IsIAPUnlocked());
  if (hud_icons_ui_panel) hud_icons_ui_panel->SetAlpha(kHiddenIconsAlpha);
  ShowBorders();
  ShowEventIcon();
  // Sent after the safe area, the button layout and the borders are set, so that anchored parts
  // are placed by their final shape.
  GetObject().Broadcast("ResetAnchors");
}

void GuiHud::FitSafeArea() {
  if (!safe_area || !PlatformUtils::CanUseSafeArea()) return;
  const Rect safe = PlatformUtils::GetScreenSafeAreaRelativeRect();
  const bool landscape = PlatformUtils::IsLandscape();
  // The rectangle is in shares of the screen. In landscape, x 0.05 and width 0.9 put the sides at
  // 0.05 and 0.95, and the top stays at the screen's edge. Upright, the sides use the full width
  // and the top comes down instead.
  safe_area->SetAnchorRelative(UISide::kLeft, landscape ? safe.x : 0);
  safe_area->SetAnchorRelative(UISide::kRight, landscape ? safe.x + safe.width : 1);
  safe_area->SetAnchorRelative(UISide::kBottom, safe.y);
  safe_area->SetAnchorRelative(UISide::kTop, landscape ? 1 : safe.y + safe.height);
}

void GuiHud::UpdateButtonsLayout() {
  SetAllActive(buttons_layout_list, false);
  const std::size_t chosen = Ordinal(gui_settings::s_buttons_layout);
  // A setting beyond the end of the list leaves all layouts hidden.
  if (chosen < buttons_layout_list.size()) SetShown(buttons_layout_list[chosen], true);
  Invalidate();
}

void GuiHud::ShowWeaponSelectionButton() {
  SetShown(weapon_selection, true);
  SetButtonEnabled(&weapon_selection->GetObject(), true);
  for (const GuiHudWeaponSlot* slot : m_gui_hud_weapons) {
    // Hides the parent, which takes the slot and whatever else it holds off the screen.
    if (slot) SetShown(slot->GetObject().Parent(), false);
  }
}

void GuiHud::ShowBorders() {
  const int height = PlatformUtils::GetScreenHeight();
  // An unknown height gives an aspect of 1, which lies between the two limits and so shows no
  // borders.
  const float aspect = height > 0 ? static_cast<float>(PlatformUtils::GetScreenWidth()) / height : 1;
  SetShown(borders_18_9_root, aspect > kWideAspect);
  SetShown(borders_9_18_root, aspect < kNarrowAspect);
}

void GuiHud::ShowEventIcon() {
  m_show_event_progress = true;
  const Ref<AchievementEx> event = Achievements::s_event_playing;
  if (!score_event_texture || !event) return;
  // A main event whose highest reward has been received has no progress left to show. The icon
  // then changes to the one for score, and RedrawScore reads the same flag to show the plain
  // score.
  m_show_event_progress = !(event->IsMainEvent() && event->ReceivedMaxReward());
  score_event_texture->SetTexture(
      GlobalResources::GetEventIcon(m_show_event_progress ? event->enemy_type : eEnemyType::SCORE));
  SetShown(score_event_texture, true);
}

void GuiHud::GameStartedFromShop() {
  if (!s_instance) return;
  // The two routines run side by side, and each takes about one real second.
  s_instance->StartRoutine(s_instance->FadeInIconsCR());
  s_instance->StartRoutine(s_instance->FadeOutLoadingMusicCR());
}

Routine GuiHud::FadeInIconsCR() {
  if (!hud_icons_ui_panel) co_return;
  // Counts real seconds down from 1, so the fade keeps its length when the game's clock is slowed
  // or stopped. With 0.25 left the alpha is about 0.75.
  for (float left = 1; left > 0; left -= Clock::UnscaledDelta()) {
    hud_icons_ui_panel->SetAlpha(Lerp(1, kHiddenIconsAlpha, left));
    co_await NextFrame();
  }
  // The last step of the loop still has a little time left, so the full value is set here.
  hud_icons_ui_panel->SetAlpha(1);
}

Routine GuiHud::FadeOutLoadingMusicCR() {
  if (!GlobalPlayerData::s_instance) co_return;
  const Ref<SoundSource> music = GlobalPlayerData::s_instance->loading_screen_music_instance;
  if (!music) co_return;
  const float volume = music->volume;
  for (float left = 1; left > 0; left -= Clock::UnscaledDelta()) {
    // Scales the volume the music had at the start: from 0.8, half a second in, it is at 0.4.
    music->volume = left * volume;
    co_await NextFrame();
  }
  music->Stop();
  SetShown(music, false);
}

void GuiHud::UpdateGuiIfNeeded() {
  // However many values change in between, they cost a single redraw.
  if (s_need_update) UpdateGui();
}

void GuiHud::UpdateGui() {
  // Returns without clearing s_need_update, so a change made while the display is off is drawn
  // once it is active again.
  if (!s_instance || !s_instance->GetObject().IsActive()) return;
  s_instance->Redraw();
  s_need_update = false;
}

void GuiHud::Redraw() {
  if (score_label) RedrawScore();
  SetNumber(coins_label, PlayerInventory::GetCoins());
  if (score_mp_label) {
    SetShown(score_mp_label->GetObject().Parent(), true);
    score_mp_label->SetText(fmt::format("x{:.1f}", PlayerInventory::GetScoreMP()));
  }
  // RedrawHealth uses the player without testing for one, so the test has to be made here.
  if (player_controller::s_instance) RedrawHealth();
  for (GuiHudWeaponSlot* slot : m_gui_hud_weapons) {
    if (slot) slot->UpdateGui();
  }
}

void GuiHud::RedrawScore() {
  int value = 0;
  int maximum = 0;
  if (const Ref<AchievementEx> event = Achievements::s_event_playing) {
    // No package means no goal: the maximum stays 0 and the player's score is shown in place of
    // the event's progress.
    const RewardsPackage* package = m_show_event_progress ? event->GetRewardsPackage() : nullptr;
    value = package ? event->GetCurrentAchievementProgress() : globals::s_player_score;
    maximum = package ? package->GetMaxRewardCondition() : 0;
  }
  // The goal is shown until it is reached: 30 of 100 shows both numbers, while 100 of 100 shows
  // 100 alone.
  if (maximum > 0 && value < maximum) {
    fmt::memory_buffer text;
    FormatValueOfMaximum(text, value, maximum);
    score_label->SetText({text.data(), text.size()});
  } else {
    score_label->SetNumber(value);
  }

  if (!score_progress) return;
  if (maximum > 0) score_progress->SetValue(static_cast<float>(value) / maximum);
  // The bar appears half transparent from the first point on and stays hidden at zero or without a
  // goal.
  score_progress->SetAlpha(maximum > 0 && value >= 1 ? 0.5f : 0);
}

void GuiHud::RedrawHealth() {
  const player_controller& player = *player_controller::s_instance;
  SetNumber(lifes_label, player.lifes_cnt);
  if (health_progress) {
    // Health counts to 100 and the slider to 1, so 75 gives 0.75.
    health_progress->SetValue(player.health * 0.01f);
    // Made invisible at almost no health, so that the empty slider leaves no remnant on screen.
    health_progress->SetAlpha(player.health <= 0.001f ? 0 : 1);
  }
  if (health_root_widget) health_root_widget->SetAlpha(player.IsPlayerInvulnerable() ? 0 : 1);
}

void GuiHud::ShowTutorialText(TutorialActionType action, std::string_view text) {
  if (!tutorial_tween) return;
  SetAllActive(tutorial_gos, false);
  const int index = Ordinal(action);
  // Index 0 has no object of its own. An action at 0 or past the end of the list shows the tween
  // with none of them.
  if (index > 0 && index < std::ssize(tutorial_gos)) SetShown(tutorial_gos[index], true);
  SetShown(tutorial_tween, true);
  tutorial_tween->PlayForward();
  // Cancels a hiding that is still under way; otherwise the end of the tween would take this new
  // text off the screen.
  m_wait_hide_tutorial_finish = false;
}

void GuiHud::ShowLiftHint() {
  if (!tutorial_lift_hint) return;
  const bool bomb_lesson = player_controller::s_instance &&
                           player_controller::s_instance->GetTutorialAction() == TutorialActionType::TA_DROP_BOMB;
  const auto touches = Input::Touches();
  // Any finger still on the screen counts, so changing from one to another without a gap keeps the
  // time running.
  const bool finger_down = std::ranges::any_of(touches, [](const Touch& touch) { return !touch.IsOver(); });
  // Real seconds, for the lesson all but stops the world. The first touch of a double tap is no reason to say it.
  m_finger_held = bomb_lesson && finger_down ? m_finger_held + Clock::UnscaledDelta() : 0;
  // Lifting the last finger or leaving the lesson has set the time to 0, which hides the hint in
  // the same call. Two taps of 0.4 seconds with a pause between them do not add up to the delay.
  SetShown(tutorial_lift_hint, m_finger_held >= kLiftHintDelay);
}

void GuiHud::HideTutorialText() {
  if (!tutorial_tween) return;
  tutorial_tween->PlayReverse();
  // The object stays shown while the tween runs back, and OnTutorialTweenFinished hides it at the
  // end.
  m_wait_hide_tutorial_finish = true;
}

void GuiHud::OnTutorialTweenFinished() {
  // The tween also reports the end of its way forward, when the text must stay; the flag tells the
  // two apart and is used up here.
  if (std::exchange(m_wait_hide_tutorial_finish, false)) SetShown(tutorial_tween, false);
}

void GuiHud::ShowPlayerHit() {
  const auto flash = Part(&GuiHud::player_hit_tween);
  SetShown(flash, true);
  // A further hit during the flash starts it from the beginning again.
  if (flash) flash->Restart();
}

void GuiHud::SetScreenFadeColor(Color color) {
  const auto fade = Part(&GuiHud::screen_fade);
  if (fade) fade->SetColor(color);
  // At practically no alpha the sheet is switched off instead of being drawn invisibly over the
  // screen.
  SetShown(fade, color.a > 0.0001f);
}

void GuiHud::ShowBombReloadBar(bool show) { SetShown(Part(&GuiHud::bomb_reloading), show); }

void GuiHud::ShowLoading() {
  if (!Part(&GuiHud::loading_root)) return;
  // Without a loading screen the function has already returned, and the cursor stays as it is.
  GUIMy::HideCursor();
  s_instance->loading_root->SetActive(true);
}

void GuiHud::ShowCursor() { SetShown(Part(&GuiHud::cursor_panel), true); }

void GuiHud::HideCursor() { SetShown(Part(&GuiHud::cursor_panel), false); }

void GuiHud::UpdateControllerButtons() {
  // The menu needs the icons too, before the display has ever been created.
  const Ref<Object> object = GlobalPlayerData::s_instance ? GlobalPlayerData::s_instance->hud_instance : nullptr;
  const Ref<GuiHud> hud = object ? object->Get<GuiHud>() : nullptr;
  if (!hud || !hud->controller_atlas_ref) return;
  const std::size_t index = Ordinal(InputMy::s_controller_type);
  // A controller type beyond the list forwards to nothing, so the icons of the previous controller
  // do not remain.
  hud->controller_atlas_ref->ForwardTo(index < hud->controllers_atlas_list.size() ? hud->controllers_atlas_list[index]
                                                                                  : nullptr);
}

}  // namespace vantora
