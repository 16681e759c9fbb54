/*
 * Runs the result page of a mission. OnStart copies the earnings, fills in the headers and labels,
 * and starts routines that count up coins, gems and stars, and that handle ads where there are
 * any. The continue button is held until the count ends. Watching a rewarded video to its end pays
 * the copied earnings again and counts the labels on to twice the amount. OnDisable is the closing
 * step: it claims event rewards, updates the main menu and clears the shared played event, so all
 * that reads that event must run before it.
 */
#include "game/hud/gui_victory.h"

#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/ui/ui_gamepad_binding.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/global_resources.h"
#include "game/core/globals.h"
#include "game/hud/emoji_label.h"
#include "game/menus/gui_event_details.h"
#include "game/menus/gui_event_weapon.h"
#include "game/menus/gui_events.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_menu_button.h"
#include "game/menus/gui_menu_page.h"
#include "game/menus/gui_score.h"
#include "game/online/event_manager.h"
#include "game/online/qyr_analytics.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

constexpr int kNoMaximum = -1;
constexpr float kCountSeconds = 2;
constexpr float kHoldSeconds = 5;
constexpr float kPauseSeconds = 0.25f;

// The maximum follows the percent sign: 40 with a maximum of 100 gives "40 % / 100" as a
// percentage and "40 / 100" otherwise.
std::string CountText(int value, int maximum, bool percentage) {
  const std::string text = fmt::format("{}{}", value, percentage ? " %" : "");
  return maximum == kNoMaximum ? text : fmt::format("{} / {}", text, maximum);
}

/// There is none without an earlier record to improve on.
void ShowImprovement(UILabel& label, int value, int record, Color color) {
  // A gain needs both numbers above zero: 1200 against a record of 1000 shows "+200", while a
  // record of 0 or a lower value hides the label.
  const int gain = value > 0 && record > 0 ? value - record : 0;
  SetShown(&label, gain > 0);
  if (gain <= 0) return;
  label.SetColor(color);
  label.SetText(fmt::format("+{}", gain));
}

}  // namespace

VANTORA_COMPONENT(GuiVictory);
VANTORA_CLASS_STATE(GuiVictory,
                    ClassState::StartingValues(GuiVictory::s_played_event_ptr, GuiVictory::s_last_high_score,
                                               GuiVictory::s_last_high_progress));

void GuiVictory::Describe(Type<GuiVictory>& type) {
  type.Field("event_name", &GuiVictory::event_name)
      .Field("event_description", &GuiVictory::event_description)
      .Field("event_counter_label", &GuiVictory::event_counter_label)
      .Field("event_counter_icon", &GuiVictory::event_counter_icon)
      .Field("distance_label", &GuiVictory::distance_label)
      .Field("enemy_destroyed_label", &GuiVictory::enemy_destroyed_label)
      .Field("enemy_destroyed_count_label", &GuiVictory::enemy_destroyed_count_label)
      .Field("money_earned_label", &GuiVictory::money_earned_label)
      .Field("ingots_label", &GuiVictory::ingots_label)
      .Field("silver_stars_label", &GuiVictory::silver_stars_label)
      .Field("score_label", &GuiVictory::score_label)
      .Field("score_delta_color_plus", &GuiVictory::score_delta_color_plus)
      .Field("score_delta_label", &GuiVictory::score_delta_label)
      .Field("progress_delta_label", &GuiVictory::progress_delta_label)
      .Field("double_coins_button", &GuiVictory::double_coins_button)
      .Field("gui_event_details", &GuiVictory::gui_event_details)
      .Field("header_victory_go", &GuiVictory::header_victory_go)
      .Field("header_event_go", &GuiVictory::header_event_go)
      .Field("header_game_over_go", &GuiVictory::header_game_over_go)
      .Field("victory_bg", &GuiVictory::victory_bg)
      .Field("game_over_bg", &GuiVictory::game_over_bg)
      .Field("continue_button", &GuiVictory::continue_button)
      .Field("counting_sound", &GuiVictory::counting_sound)
      .Field("score_mp", &GuiVictory::score_mp)
      .Field("score_mp_label", &GuiVictory::score_mp_label)
      .Field("score_rank_waitingPanel", &GuiVictory::score_rank_waitingPanel)
      .Watch("m_game_finished_reason", &GuiVictory::m_game_finished_reason)
      .Static("s_last_high_score", &s_last_high_score)
      .Static("s_last_high_progress", &s_last_high_progress)
      .Message("OnContinueClick", &GuiVictory::OnContinueClick)
      .Message("OnDoubleCoinsClick", &GuiVictory::OnDoubleCoinsClick);
}

// The finish reason and the played event must be set before this runs, because the headers,
// improvements and event panel are worked out from them here and not refreshed later.
void GuiVictory::OnStart() {
  // The count, the doubling and the analytics all use these copies, so they agree with each other
  // even if the inventory's counters change while the page is up.
  m_collected_coins = PlayerInventory::s_game_collected_coins;
  m_collected_gems = PlayerInventory::s_game_collected_gems;
  SetShown(continue_button, false);
  // The hold comes before the routine that shows the button, so there is no moment at which it is
  // visible and takes a press too early.
  HoldContinue(true);
  SetShown(score_rank_waitingPanel, true);
  ShowHeaders();
  ShowInitialTexts();
  ShowImprovements();
  ShowEventPanel();
  if (score_mp) score_mp->UpdateGui();
  StartRoutine(ShowAchievementsCompletionCR());
  SetShown(double_coins_button, false);
  if (QyrAds::HasAds()) StartRoutine(HandleAdsCR());
}

// The event header shows for every outcome. A lost game adds the game over header and an arcade
// victory the victory header; any other reason, such as a survival victory, adds nothing.
void GuiVictory::ShowHeaders() {
  const bool lost = m_game_finished_reason == GameFinishedReason::GFR_GAME_OVER;
  SetShown(header_event_go, true);
  if (lost) SetShown(header_game_over_go, true);
  if (m_game_finished_reason == GameFinishedReason::GFR_ARCADE_VICTORY) SetShown(header_victory_go, true);
  // A lost game without a background of its own falls back to the victory background.
  SetShown(lost && game_over_bg ? game_over_bg : victory_bg, true);
}

// Gives each label a neutral text first, since CountLabelCR leaves a label untouched when its
// value is zero. The multiplier is written before the event is tested, so it also shows when no
// event was played.
void GuiVictory::ShowInitialTexts() {
  for (UILabel* label : {distance_label, enemy_destroyed_count_label, ingots_label, silver_stars_label, score_label,
                         money_earned_label}) {
    SetText(label, "0");
  }
  SetText(enemy_destroyed_label, "0 %");
  SetText(event_counter_label, "0 / 0");
  SetText(score_mp_label, fmt::format("{:.1f}", PlayerInventory::GetScoreMP()));

  const Ref<AchievementEx> event = s_played_event_ptr;
  if (!event) return;
  SetText(event_name, event->GetLocalizedName());
  SetText(event_description, event->GetLocalizedText1());
  if (event_counter_icon) event_counter_icon->SetTexture(GlobalResources::GetEventIcon(event->enemy_type));
}

// Passes a value of 0 for whatever must not count, which makes ShowImprovement hide that label.
// After a lost game that is both values; for an event that is not a main event it is the score
// alone.
void GuiVictory::ShowImprovements() {
  const Ref<AchievementEx> event = s_played_event_ptr;
  if (!event || !score_delta_label || !progress_delta_label) return;
  const bool counts = m_game_finished_reason != GameFinishedReason::GFR_GAME_OVER;
  const int score = counts && event->IsMainEvent() ? globals::s_player_score : 0;
  const int progress = counts ? event->GetCurrentAchievementProgress() : 0;
  ShowImprovement(*score_delta_label, score, s_last_high_score, score_delta_color_plus);
  ShowImprovement(*progress_delta_label, progress, s_last_high_progress, score_delta_color_plus);
}

// Reads the shared event, so the answer turns false as soon as OnDisable has cleared it.
bool GuiVictory::IsEventStateSaved() const {
  return s_played_event_ptr && s_played_event_ptr->ShouldSaveState(m_game_finished_reason);
}

// With a saved state the panel shows the event and starts claiming its rewards. Otherwise the
// panel is hidden, but its weapon part is still given the event, which may be null here.
void GuiVictory::ShowEventPanel() {
  if (!gui_event_details) return;
  SetShown(gui_event_details, IsEventStateSaved());
  if (IsEventStateSaved()) {
    gui_event_details->SetAchievement(s_played_event_ptr);
    gui_event_details->UpdateGui();
    StartRoutine(gui_event_details->ClaimRewardsWithParticlesCR());
  } else if (const Ref<GuiEventWeapon> weapons = gui_event_details->gui_event_weapon) {
    weapons->SetAchievement(s_played_event_ptr);
    weapons->UpdateGui();
  }
}

// Counts one label after the other. Each takes about two seconds at most plus a short pause, so
// the button is released after roughly seven seconds at the latest, and sooner when some amounts
// are zero.
Routine GuiVictory::ShowAchievementsCompletionCR() {
  co_await Seconds(kPauseSeconds);
  SetShown(continue_button, true);
  co_await CountLabelCR(money_earned_label, m_collected_coins, 0, kNoMaximum, false, false);
  co_await CountLabelCR(ingots_label, m_collected_gems, 0, kNoMaximum, false, false);
  const int stars = Stats::GetLevelStats()->GetValue(eEnemyType::STARS);
  co_await CountLabelCR(silver_stars_label, stars, 0, kNoMaximum, false, false);
  HoldContinue(false);
}

void GuiVictory::HoldContinue(bool held) {
  // The page must be seen to its end: its button shows meanwhile, but takes no press.
  const Ref<UIPushButton> button = continue_button ? continue_button->Get<UIPushButton>() : nullptr;
  if (button) button->HoldClicks(held);
}

// Raises the number from start to value frame by frame, with the sound playing meanwhile. A value
// of zero or less, or a missing label, ends it at once, without sound or pause.
Routine GuiVictory::CountLabelCR(Ref<UILabel> label, int value, int start, int maximum, bool percentage, bool force) {
  if (value <= 0 || !label) co_return;
  if (counting_sound) counting_sound->Play();
  for (int counter = start; counter < value;) {
    // The step is rounded up, so small amounts advance by at least one while time passes, and is
    // capped so that it ends exactly on the value. Counting 0 to 250 with a frame of 0.02 seconds
    // gives 2.5, so 3 per frame.
    counter += std::min(CeilToInt(Clock::Delta() * (value - start) / kCountSeconds), value - counter);
    label->SetText(CountText(counter, maximum, percentage));
    co_await NextFrame();
  }
  if (counting_sound) counting_sound->Stop();
  // The first count may still be running on the same label.
  for (float held = 0; force && held < kHoldSeconds; held += Clock::Delta()) {
    label->SetText(CountText(value, maximum, percentage));
    co_await NextFrame();
  }
  co_await Seconds(kPauseSeconds);
}

// The video offer is only prepared if there is something to double. The interstitial is requested
// a frame later, and its playing flag is kept for one second before it is cleared.
Routine GuiVictory::HandleAdsCR() {
  if (m_collected_coins > 0 || m_collected_gems > 0) StartRoutine(CheckVideoAdAvailableCR());
  co_await NextFrame();
  QyrAds::ShowInterstitial();
  if (!QyrAds::s_playing_interstitial_ad) co_return;
  co_await Seconds(1);
  QyrAds::s_playing_interstitial_ad = false;
}

// Asks ten times a second, without a time limit, and shows the button once. Nothing shows it again
// after a click.
Routine GuiVictory::CheckVideoAdAvailableCR() {
  while (!QyrAds::IsRewardedAdVictoryLoaded()) co_await Seconds(0.1f);
  SetShown(double_coins_button, true);
}

void GuiVictory::OnDoubleCoinsClick() {
  // Hidden before anything else, so that a second press cannot start another video.
  SetShown(double_coins_button, false);
  if ((m_collected_coins <= 0 && m_collected_gems <= 0) || !QyrAds::IsRewardedAdVictoryLoaded()) return;
  // The callback may come long after the click, so it tests the page before using it.
  const auto on_closed = [page = Ref<GuiVictory>(this)](QyrAdsShowResult result) {
    if (page) page->OnVideoAdClosedCallBack(result);
  };
  QyrAds::ShowVideoAd(on_closed, RewardedAdType::Victory);
}

// Only a video watched to its end pays. With 150 coins collected, another 150 are added and the
// label climbs from 150 to 300; an amount of zero leaves its label alone.
void GuiVictory::OnVideoAdClosedCallBack(QyrAdsShowResult result) {
  if (result != QyrAdsShowResult::Finished) return;
  PlayerInventory::AddCoins(m_collected_coins);
  PlayerInventory::AddGems(m_collected_gems);
  StartRoutine(CountLabelCR(money_earned_label, 2 * m_collected_coins, m_collected_coins, kNoMaximum, false, true));
  StartRoutine(CountLabelCR(ingots_label, 2 * m_collected_gems, m_collected_gems, kNoMaximum, false, true));
  QyrAnalytics::PostEvent("Ads", "Video_Played", "RT_COINS", m_collected_coins);
  QyrAnalytics::PostEvent("Ads", "Video_Played", "RT_GEMS", m_collected_gems);
}

// The steps depend on their order: the claim and the mission selection both read the played event,
// so it is cleared only after them, and the good copy is kept last.
void GuiVictory::OnDisable() {
  // Its count stops with it.
  HoldContinue(false);
  if (gui_event_details && IsEventStateSaved()) {
    gui_event_details->ClaimRewards();
    GuiEvents::UpdateGuiAllStatic();
  }
  if (const Ref<GuiMainMenu> menu = GuiMainMenu::s_instance) {
    // The rank up page opens only if the rank now exceeds the one the menu last noted.
    if (PlayerInventory::GetRank() > GuiMainMenu::s_last_rank) menu->ShowRankUpPage();
    const bool won = m_game_finished_reason == GameFinishedReason::GFR_ARCADE_VICTORY ||
                     m_game_finished_reason == GameFinishedReason::GFR_SURVIVAL_VICTORY;
    if (won && s_played_event_ptr && s_played_event_ptr->IsStaticEvent()) menu->SelectUnlockedMissionWithEffects();
  }
  s_played_event_ptr = nullptr;
  EventManager::s_load_enabled = true;
  // Repeated here because HandleAdsCR may be stopped before its one second wait is over, which
  // would leave the flag set.
  QyrAds::s_playing_interstitial_ad = false;
  // All that the mission earned is paid out by now, and a fall-back to the good copy must not lose it.
  Stores::KeepGoodCopy();
}

// Adds a message for each broken rule and goes on, so one pass reports them all.
void GuiVictory::CheckContent(std::vector<std::string>& problems) const {
  if (GetObject().IsActiveSelf()) problems.push_back("must be stored inactive");
  if (!Get<GuiMenuPage>() || !Get<GuiMenuPage>()->remove_from_stack) {
    problems.push_back("needs a GuiMenuPage with remove_from_stack");
  }
  // The search includes inactive objects, as the button may be stored hidden.
  if (!continue_button || !continue_button->GetInTree<GuiMenuButton>(Inactive::kInclude)) {
    problems.push_back("continue_button needs a GuiMenuButton that leads back to the main menu");
  }
  // The result page takes no arrow keys, so Return must reach the button directly.
  if (continue_button && !UIGamepadBinding::ClicksOnAccept(*continue_button)) {
    problems.push_back("continue_button needs a UIGamepadBinding of keyCode 95 that clicks it");
  }
}

}  // namespace vantora
