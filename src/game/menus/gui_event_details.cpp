/*
 * Fills a panel with one event and runs its countdown. SetAchievement stores the event and passes
 * it to the weapon and reward widgets, and UpdateGui then draws from that stored event; callers
 * need both, in that order. Drawing depends on whether the event is unlocked, on its rewards and
 * on how the player's firepower compares with what it asks for. For timed events outside the map's
 * panels, OnFrame redraws the remaining time and marks the end once. Claiming takes rewards one by
 * one until none is left.
 */
#include "game/menus/gui_event_details.h"

#include "engine/audio/sound_source.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tween.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/hud/emoji_label.h"
#include "game/hud/gui_rewards_package.h"
#include "game/hud/ui_texture_gradient.h"
#include "game/menus/gui_event_weapon.h"
#include "game/menus/gui_events.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_shop_weapon_slot.h"
#include "game/menus/menu_decor.h"
#include "game/online/internet_time.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {

namespace {

using namespace std::chrono_literals;

// The countdown shows no unit finer than minutes, so a redraw once a minute is enough.
constexpr float kCountdownPeriod = 60;
constexpr auto kBlinkTime = 300s;

}  // namespace

VANTORA_COMPONENT(GuiEventDetails);

void GuiEventDetails::Describe(Type<GuiEventDetails>& type) {
  type.Field("name_label", &GuiEventDetails::name_label)
      .Field("description_label", &GuiEventDetails::description_label)
      .Field("mission_locked_ui_root", &GuiEventDetails::mission_locked_ui_root)
      .Field("mission_locked_star_icon", &GuiEventDetails::mission_locked_star_icon)
      .Field("gui_event_weapon", &GuiEventDetails::gui_event_weapon)
      .Field("gui_rewards_package", &GuiEventDetails::gui_rewards_package)
      .Field("difficulty_gos", &GuiEventDetails::difficulty_gos)
      .Field("time_slider", &GuiEventDetails::time_slider)
      .Field("time_label", &GuiEventDetails::time_label)
      .Field("time_label_tween", &GuiEventDetails::time_label_tween)
      .Field("new_event_anim_2", &GuiEventDetails::new_event_anim_2)
      .Field("select_next_diff", &GuiEventDetails::select_next_diff)
      .Field("select_prev_diff", &GuiEventDetails::select_prev_diff)
      .Field("event_panel", &GuiEventDetails::event_panel)
      .Field("show_max_progress", &GuiEventDetails::show_max_progress)
      .Field("in_game", &GuiEventDetails::in_game)
      .Field("progress_slider", &GuiEventDetails::progress_slider)
      .Message("UpdateGui", &GuiEventDetails::UpdateGui)
      .Message("OnMenuPageActivated", &GuiEventDetails::OnMenuPageActivated)
      .Message("OnSetPlayingEventAndUpdateGui", &GuiEventDetails::OnSetPlayingEventAndUpdateGui)
      .Message("ClaimRewards", &GuiEventDetails::ClaimRewards);
}

// With no event the reward ladder is hidden and the rest is left alone, including whether this
// component is enabled.
void GuiEventDetails::SetAchievement(Ref<AchievementEx> event) {
  m_achievement = event;
  if (gui_event_weapon) gui_event_weapon->SetAchievement(event);
  SetShown(gui_rewards_package, event);
  if (!event) return;
  if (gui_rewards_package) {
    gui_rewards_package->SetAchievement(event);
    gui_rewards_package->SetRewardsPackage(event);
  }
  // Enabled means that OnFrame runs. Static events have no end to count down to, and the map's
  // panels show no countdown of their own.
  SetEnabled(!event->IsStaticEvent() && !event_panel);
}

void GuiEventDetails::UpdateGui() {
  const Ref<AchievementEx> event = m_achievement;
  // Without an event the two texts are blanked with a space and the other widgets keep their last
  // state.
  SetText(name_label, event ? event->GetLocalizedName() : " ");
  SetText(description_label, event ? event->GetLocalizedText1() : " ");
  if (!event) return;
  // Makes OnFrame redraw the countdown on its next run instead of waiting out the rest of the
  // minute, which matters when the event has just changed.
  last_set_label_text_time = 0;
  SetShown(name_label, event_panel || event->IsVisible());
  ShowDifficultyBadge();

  const bool open = event->IsUnlocked() || !mission_locked_ui_root;
  SetShown(mission_locked_ui_root, !open);
  // The star marks a locked static event. For an open event the icon is not touched, as its root
  // is hidden.
  if (!open) SetShown(mission_locked_star_icon, event->IsStaticEvent());
  // An event that pays nothing, such as one that is only watched, has no goal to show either.
  const bool rewarded = open && !m_achievement->GetRewardsPackage()->rewards_list.empty();
  SetShown(gui_rewards_package, rewarded);
  if (rewarded && gui_rewards_package) ShowRewards();
  // The marker stays until the event has been played, and only static events have one.
  SetShown(new_event_anim_2, open && event->IsStaticEvent() && !event->GetPlayed());
  SetShown(select_next_diff, open);
  SetShown(select_prev_diff, open);

  if (event_panel && GuiEvents::s_instance) GuiEvents::s_instance->UpdateScrollPointsGui(event);
  if (gui_event_weapon) gui_event_weapon->UpdateGui();
}

void GuiEventDetails::UpdateRewardsGui() {
  if (m_achievement && IsShown(gui_rewards_package)) ShowRewards();
}

void GuiEventDetails::ShowDifficultyBadge() {
  const std::size_t level = Ordinal(m_achievement->GetDifficulty());
  for (std::size_t i = 0; i < difficulty_gos.size(); ++i) SetShown(difficulty_gos[i], i == level);
  if (level >= difficulty_gos.size() || !difficulty_gos[level]) return;
  const auto gradient = difficulty_gos[level]->GetInTree<UITextureGradient>(Inactive::kInclude);
  const auto label = difficulty_gos[level]->GetInTree<UILabel>(Inactive::kInclude);
  // This comes before the firepower is worked out, because that calculation can change the
  // weapon's level and is not worth doing with nothing to colour. The marker keeps its colour too.
  if (!gradient && !label) return;

  const int shortfall = FirepowerShortfall();
  const Color bottom = GuiShopWeaponSlot::s_upgrade_offset_diff_colors[Clamp(shortfall, 0, 5)];
  // The top colour lies two steps further along the scale than the bottom one. A shortfall of 2
  // gives colours 2 and 4, one of 5 gives 5 and 6, and a surplus such as -3 gives 0 and 1. The
  // table therefore needs at least seven entries.
  const Color top = GuiShopWeaponSlot::s_upgrade_offset_diff_colors[Clamp(shortfall + 2, 1, 6)];
  if (gradient) {
    gradient->mGradientLeftTop = gradient->mGradientRightTop = top;
    gradient->mGradientLeftBottom = gradient->mGradientRightBottom = bottom;
    gradient->MarkChanged();
  }
  if (label) {
    label->SetGradient(bottom, bottom);
    label->SetText(level == 0 ? "Easy" : level == 1 ? "Medium" : "Hard");
  }
  if (const auto marker = new_event_anim_2 ? new_event_anim_2->Get<UISprite>() : nullptr) marker->SetColor(bottom);
}

int GuiEventDetails::FirepowerShortfall() const {
  Ref<PlayerSpecialWeapon> weapon;
  if (const Ref<player_controller> player = player_controller::s_instance;
      player && PlayerSpecialWeapon::s_show_suitable_upgrade) {
    const Ref<PlayerPlaneModel> plane = player->GetActivePlaneModel();
    // In a mission the plane being flown decides; in the menus it is the best firepower weapon
    // available to the player for events.
    weapon = !in_game ? player->GetMaxAvailableFirepowerEventWeapon() : plane ? plane->GetFirepowerWeapon() : nullptr;
  }
  // With no weapon to compare, or with the comparison switched off, the colour follows the
  // difficulty alone: 0, 2 or 5.
  if (!weapon) {
    const eDifficulty difficulty = m_achievement->GetDifficulty();
    return difficulty == eDifficulty::EASY ? 0 : difficulty == eDifficulty::MEDIUM ? 2 : 5;
  }
  // This has the weapon take on the level that the selected event imposes.
  weapon->GetUpgradeInfo();
  // A weapon at level 4 where 7 is suitable gives 3. A stronger weapon gives a negative number,
  // which the caller clamps.
  return weapon->GetSuitableUpgrade() - weapon->GetUpgradeOrAmmoEventHack();
}

// The ladder always gets the recorded best as well as the figure to display, which is the same
// value when records are shown. Only a main event passes a score. Callers make sure that there is
// an event and a ladder.
void GuiEventDetails::ShowRewards() {
  const int best = m_achievement->GetAchievementProgress();
  const int current = show_max_progress ? best : m_achievement->GetCurrentAchievementProgress();
  const int score = show_max_progress ? m_achievement->score : globals::s_player_score;
  gui_rewards_package->UpdateGui(best, current, m_achievement->IsMainEvent() ? score : GuiRewardsPackage::kNoScore);
}

void GuiEventDetails::OnScrollSelected() {
  // The events page is told only of a real change of event, while the redraw below happens either
  // way.
  if (m_achievement != Achievements::s_event_playing && GuiEvents::s_instance) {
    GuiEvents::s_instance->OnSelectMissionItemEvent(m_achievement);
  }
  UpdateGui();
}

void GuiEventDetails::OnMenuPageActivated() {
  if (GuiMainMenu::s_instance) GuiMainMenu::s_instance->SetNextButtonText("NEXT");
  UpdateGui();
}

void GuiEventDetails::OnSetPlayingEventAndUpdateGui() {
  // The panel is hidden altogether when no event is being played.
  GetObject().SetActive(Achievements::s_event_playing);
  if (!Achievements::s_event_playing) return;
  SetAchievement(Achievements::s_event_playing);
  UpdateGui();
}

// Claims at most one reward and returns false once nothing more can be claimed, which is what ends
// the loops in both callers.
bool GuiEventDetails::ClaimNextReward() {
  return m_achievement && gui_rewards_package &&
         gui_rewards_package->ClaimNextReward(m_achievement->GetAchievementProgress());
}

void GuiEventDetails::ClaimRewards() {
  if (!m_achievement || !gui_rewards_package) return;
  while (ClaimNextReward()) continue;
  // One redraw is enough here, since the rewards are all claimed within a single call.
  UpdateGui();
}

Routine GuiEventDetails::ClaimRewardsWithParticlesCR() {
  co_await Seconds(0.5f);
  while (ClaimNextReward()) {
    // Redrawing after each claim lets the ladder change step by step, a fifth of a second apart.
    UpdateGui();
    co_await Seconds(0.2f);
  }
}

void GuiEventDetails::OnFrame() {
  if (!m_achievement || m_achievement->IsStaticEvent()) return;
  const UtcTime now = InternetTime::UTCNow();
  // The start belongs to the event and the end does not, so at validTo itself it is over. The
  // result is written into the event, where other holders of the same event see it.
  m_achievement->isPlayable = m_achievement->validFrom <= now && now < m_achievement->validTo;
  if (!m_achievement->isPlayable) {
    // The exchange lets ShowFinished run once, not on every frame after the end.
    if (!std::exchange(event_finished_right_away, true)) ShowFinished();
  } else if (last_set_label_text_time == 0 || Clock::Now() - last_set_label_text_time >= kCountdownPeriod) {
    ShowTimeLeft(now);
    last_set_label_text_time = Clock::Now();
    // The panel may since have been given another event, which will end in its turn.
    event_finished_right_away = false;
  }
}

void GuiEventDetails::ShowTimeLeft(UtcTime now) {
  using std::chrono::floor;
  const auto since_start = [&](UtcTime time) {
    // The cast makes the later division a fractional one; whole ticks would give 0 until the very
    // end.
    return static_cast<double>(time.time_since_epoch().count()) - m_achievement->validFrom.time_since_epoch().count();
  };
  SetShown(time_slider, true);
  // Four hours into a ten-hour event the slider stands at 0.4.
  if (time_slider) time_slider->SetValue(since_start(now) / since_start(m_achievement->validTo));
  if (!time_label) return;

  const auto left = m_achievement->validTo - now;
  const auto days = floor<std::chrono::days>(left).count();
  const Ref<UITweenAlpha> blink = BlinkTween();
  if (days >= 1) {
    // The tween may still be running from an event that was about to end.
    if (blink) blink->SetEnabled(false);
    return time_label->SetText(fmt::format("{} {}", days, UILanguageTable::Get(days == 1 ? "SID_Day" : "SID_Days")));
  }
  // Rounded up, so that it never reads 00:00 while the event runs.
  const auto minutes = floor<std::chrono::minutes>(left + 1min).count();
  // With 90 seconds left, the added minute makes 2.5, floored to 2, and the label reads 00:02.
  // Just under a day reads 24:00, as the hours are not wrapped.
  time_label->SetText(fmt::format("{:02}:{:02}", minutes / 60, minutes % 60));
  // Tested only when the label is redrawn, so the blinking can begin up to a minute after the
  // limit is passed.
  if (blink && left < kBlinkTime) blink->SetEnabled(true);
}

void GuiEventDetails::ShowFinished() {
  SetShown(time_slider, true);
  if (time_slider) time_slider->SetValue(1);
  SetText(time_label, UILanguageTable::Get("SID_Finished"));
  if (const Ref<UITweenAlpha> blink = BlinkTween()) {
    // Rewinding before the tween is stopped keeps the label from being left half faded.
    blink->ResetToBeginning();
    blink->SetEnabled(false);
  }
  // The next call of BlinkTween looks the tween up again on the label itself.
  time_label_tween = nullptr;
}

Ref<UITweenAlpha> GuiEventDetails::BlinkTween() {
  if (!time_label_tween && time_label) time_label_tween = time_label->Get<UITweenAlpha>();
  return time_label_tween;
}

VANTORA_COMPONENT(GuiEventRewardPage);

// These fields are only registered here; the page has no messages and no code that fills its
// widgets.
void GuiEventRewardPage::Describe(Type<GuiEventRewardPage>& type) {
  type.Field("event_name_label", &GuiEventRewardPage::event_name_label)
      .Field("enemy_type", &GuiEventRewardPage::enemy_type)
      .Field("coins_reward_particle_start", &GuiEventRewardPage::coins_reward_particle_start)
      .Field("ingots_reward_particle_start", &GuiEventRewardPage::ingots_reward_particle_start)
      .Field("position_reward_particle_start", &GuiEventRewardPage::position_reward_particle_start)
      .Field("final_position_label", &GuiEventRewardPage::final_position_label)
      .Field("position_reward_label", &GuiEventRewardPage::position_reward_label)
      .Field("achieved_coins_label", &GuiEventRewardPage::achieved_coins_label)
      .Field("achieved_ingots_label", &GuiEventRewardPage::achieved_ingots_label)
      .Field("achieved_score_value", &GuiEventRewardPage::achieved_score_value)
      .Field("achieved_score_info", &GuiEventRewardPage::achieved_score_info)
      .Field("counting_sound", &GuiEventRewardPage::counting_sound);
}

}  // namespace vantora
