/*
 * Stops and restarts the world, drives the pause menu by keys, pays out pick-ups and runs the two
 * interactive tutorial lessons. The pause and the lessons share the clock's scale: 0 means paused,
 * 0.01 is the slow motion of the bomb lesson, and s_game_time_scale is normal play. They therefore
 * consult each other, the lesson through s_paused and WorldPause through m_tutorial_action.
 * Pick-ups go through OnBonusPickUp, which passes coins, gems and points to the methods that book
 * them.
 */
#include "engine/audio/sound_source.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/platform/stores.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_key_nav_entry.h"
#include "engine/ui/ui_language_table.h"
#include "game/combat/damage_manager.h"
#include "game/core/globals.h"
#include "game/core/gui_my.h"
#include "game/core/gui_settings.h"
#include "game/core/input_my.h"
#include "game/core/platform_utils.h"
#include "game/hud/gui_hud.h"
#include "game/menus/gui_shop.h"
#include "game/online/qyr_analytics.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"

namespace vantora {
namespace {

using enum TutorialActionType;

constexpr float kHealthPickUp = 50;
constexpr int kScorePickUp = 100;
constexpr float kBombLessonTimeScale = 0.01f;
// Counted with the scaled clock. The steering lesson gets six seconds at normal speed, while at a
// scale of 0.01 the same six last 600 real seconds, so the bomb lesson in practice waits for the
// bomb.
constexpr float kLessonTimeLimit = 6;
constexpr float kSteeringLessonPixels = 100;

/// Moves the time scale by one a second, and leaves it alone while a pause holds it at 0.
void EaseTimeScale(float target) {
  // Uses unscaled time, because a scaled step would shrink along with the scale. Going from 1 to
  // 0.01 takes about one real second.
  if (!player_controller::s_paused) Clock::SetScale(MoveTowards(Clock::Scale(), target, Clock::UnscaledDelta()));
}

void RecordTutorialPassed() {
  globals::s_tutorial = false;
  Stores::Plain().SetInt("tutorial_finished", 1);
  QyrAnalytics::PostEvent("Mission", "Tutorial", "Passed", 1);
}

}  // namespace

bool player_controller::PauseOnRequest() {
  const bool requested = Input::Pressed(Key::Escape) || Input::Pressed(Key::Menu) || Input::Pressed(Key::Pause) ||
                         InputMy::GetPauseControllerButton();
  if (!requested) return false;
  PlatformUtils::TouchInternalReset();
  ResetLastTouchTime();
  InputMy::ClearState();
  GuiHud::ShowPauseMenu();
  return true;
}

void player_controller::WorldPause(bool pause) {
  s_paused = pause;
  // Tilting does not keep a screen awake.
  PlatformUtils::EnableScreenSaver(pause || GetUsedControllsType() != eControllsType::CTRL_TILT);
  if (pause) {
    Clock::SetScale(0);
    GuiHud::HideWeaponSelectionDynamic();
    GUIMy::ShowCursor();
    return;
  }
  // Resuming in the middle of the bomb lesson must return to its slow motion, not to full speed.
  const bool bomb_lesson = s_instance && s_instance->m_tutorial_action == TA_DROP_BOMB;
  Clock::SetScale(bomb_lesson ? kBombLessonTimeScale : globals::s_game_time_scale);
  if (!s_instance) return;
  // Otherwise the distance the mouse covered in the menu would count in ChooseControllsType and
  // hand the steering to it.
  s_instance->m_prev_mouse_pos = Input::MousePosition();
  s_instance->ResetLastTouchTime();
}

void player_controller::PauseMusicAndSounds() {
  if (const Ref<SoundSource> music = gui_settings::GetMusic()) music->Pause();
  Listener::s_volume = 0;
}

void player_controller::PlayMusicAndSounds(bool resync) {
  const Ref<SoundSource> music = gui_settings::GetMusic();
  if (music && resync) {
    gui_settings::ResyncMusic();
  } else if (music && !music->IsPlaying()) {
    music->Play();
  }
  // Needed without music too, since PauseMusicAndSounds silences the listener in either case.
  gui_settings::ApplySoundVolume();
}

void player_controller::NavigatePauseMenu() {
  InputMy::UpdateMenuKeysState();
  if (const int horizontal = InputMy::GetAnyHorizontalAxisButton()) {
    UIKeyNavEntry::NavigationKeyDown(horizontal < 0 ? UIKeyNavEntry::kLeftArrow : UIKeyNavEntry::kRightArrow);
  }
  const int vertical = InputMy::GetAnyVerticalAxisButton();
  // Negative is down. The active plane model must exist here, as it is used without a check.
  if (vertical < 0 && GuiShop::IsCoinsButtonSelected() && !GetActivePlaneModel()->IsPurchasedOrFree()) {
    // The weapon slots that lie below it cannot be used on a plane that is not owned.
    GuiHud::PlaneSelectionSelectBuyPlayButton();
  } else if (vertical != 0) {
    UIKeyNavEntry::NavigationKeyDown(vertical < 0 ? UIKeyNavEntry::kDownArrow : UIKeyNavEntry::kUpArrow);
  }
  if (InputMy::s_keys_or_gamepad && UIInputCamera::selectedObjectQyr()) UIInputCamera::BlinkSelectedButton();
}

void player_controller::OnAddScore(int score) {
  globals::s_player_score += score;
  Stats::AddStats(eEnemyType::SCORE);
  GuiHud::Invalidate();
  s_score_need_update = false;
}

void player_controller::OnAddCoins(int coins) {
  // Halved before any of the counters see it, so they agree. Whole-number division drops the odd
  // coin: 15 becomes 7, and 1 becomes 0.
  if (globals::HasHalfCoins()) coins /= 2;
  PlayerInventory::AddCoinsInGame(coins);
  PlayerInventory::s_game_collected_coins += coins;
  if (const auto firepower = GetFirepowerWeapon()) firepower->AddCollectedCoinsSinceBonusUpgrade(coins);
  Stats::AddStats(eEnemyType::COINS);
}

void player_controller::OnAddGems(int gems) {
  PlayerInventory::AddGems(gems);
  PlayerInventory::s_game_collected_gems += gems;
}

void player_controller::OnBonusPickUp(eBonusType bonus_type) {
  using enum eBonusType;
  switch (bonus_type) {
    case BONUS_HEALTH:
      // Capped at full health, so 70 plus 50 gives 100.
      health = std::min(health + kHealthPickUp, kFullHealth);
      GuiHud::Invalidate();
      return Stats::AddStats(eEnemyType::HEALTH);
    case BONUS_LIFE: lifes_cnt = std::min(lifes_cnt + 1, s_max_lifes_cnt); return GuiHud::Invalidate();
    case BONUS_WEAPON:
    case BONUS_SIDE_PLANES: return GetActivePlaneModel()->UpgradeWeaponWithBonus(bonus_type);
    case BONUS_COIN_10:
    case BONUS_COIN_50:
    case BONUS_COIN_100:
    case BONUS_COIN_200: return OnAddCoins(CoinValue(bonus_type));
    case BONUS_POINTS: Stats::StatsEnemyKilled(eEnemyType::STARS); return OnAddScore(kScorePickUp);
    // These two pay points; coins come from the types that carry a number.
    case BONUS_RANDOM:
    case BONUS_COIN: return OnAddScore(kScorePickUp);
    case BONUS_GEM: return OnAddGems(PlayerInventory::GetGemReward());
    default: return;
  }
}

void player_controller::SaveInventoryState() {
  if (PlayerInventory::s_instance) PlayerInventory::s_instance->SaveState();
}

void player_controller::UpdateFromGameData() { DamageManager::Init(); }

void player_controller::CloseChallengeCallback(bool) { LogInfo("Challenge Closed"); }

Routine player_controller::StartTutorialActionCR(TutorialActionType action, TextID text) {
  // One lesson runs at a time: a request for another action, or one made during a lesson, ends
  // here without effect.
  if ((action != TA_FINGER_MOVE && action != TA_DROP_BOMB) || m_tutorial_action != TA_NONE) co_return;
  const bool has_hint = text != TextID::TEXT_NONE && GuiHud::s_instance;
  if (has_hint) GuiHud::s_instance->ShowTutorialText(action, UILanguageTable::Get(NameOf(text)));
  m_tutorial_action = action;

  if (action == TA_FINGER_MOVE) {
    co_await Seconds(1);
  } else {
    // A pause sets the scale to 0, which would pass the second test by itself, so s_paused is
    // checked as well; otherwise the lesson would go on behind the menu.
    while (s_paused || Clock::Scale() > kBombLessonTimeScale) {
      EaseTimeScale(kBombLessonTimeScale);
      co_await NextFrame();
    }
    Clock::SetScale(kBombLessonTimeScale);
    PauseMusicAndSounds();
  }

  // Taken after the wait above, so that steering or bombs from before the lesson do not complete
  // it.
  const Vec3 start_screen_pos = m_screen_pos;
  const int start_bombs = Stats::GetLevelStats()->bombs_count;
  // Cleared just before the loop, which drops a SetTutorialActionDone that came too early. During
  // the loop such a call ends the lesson at the next check.
  m_tutorial_action_done = false;
  for (float time_left = kLessonTimeLimit; !m_tutorial_action_done;) {
    time_left -= Clock::Delta();
    m_tutorial_action_done = time_left <= 0 || IsTutorialActionOver(start_screen_pos, start_bombs);
    co_await NextFrame();
  }

  m_tutorial_action = TA_NONE;
  GuiHud::Invalidate();
  if (has_hint) GuiHud::s_instance->HideTutorialText();
  if (action == TA_FINGER_MOVE) {
    m_invulnerable = false;
    co_return;
  }
  RecordTutorialPassed();
  PlayMusicAndSounds(false);
  // m_tutorial_action is already clear, so a pause during this climb resumes at the game's scale.
  // While paused, EaseTimeScale does nothing and the loop simply waits.
  while (Clock::Scale() < 1) {
    EaseTimeScale(1);
    co_await NextFrame();
  }
  Clock::SetScale(globals::s_game_time_scale);
}

bool player_controller::IsTutorialActionOver(Vec3 start_screen_pos, int start_bombs) const {
  if (m_tutorial_action == TA_DROP_BOMB) return Stats::GetLevelStats()->bombs_count > start_bombs;
  if (m_tutorial_action == TA_FINGER_MOVE) return Distance(m_screen_pos, start_screen_pos) > kSteeringLessonPixels;
  return true;
}

}  // namespace vantora
