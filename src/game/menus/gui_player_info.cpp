/*
 * Shows one figure about the player, chosen by `info_type`, on whichever labels, slider and
 * texture the component has been given. `OnFrame` triggers `UpdateGui` on every frame with
 * `auto_update`, or once after `lateUpdate` is set. `UpdateGui` takes text, progress and picture
 * from `Read` and hands them to the widgets. The money and ingot counters also go through
 * `CountTo`, which starts a routine that runs the label from the old balance to the new one. The
 * last balances shown are static, so all counters of a currency share them, and the first to
 * refresh after a change is the one that counts.
 */
#include "game/menus/gui_player_info.h"

#include <fmt/format.h>

#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/missions.h"
#include "game/hud/emoji_label.h"
#include "game/online/global_ex.h"
#include "game/online/photo_loader.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/progress/player_inventory.h"
#include "game/progress/social_player_info.h"
#include "game/progress/stats.h"

namespace vantora {
namespace {

using enum GuiPlayerInfoType;

constexpr float kCountingSeconds = 2;
constexpr float kGemsOfFullBar = 10000;

// XP is measured in ranks: its whole part is compared with a rank number, and `Read` uses its
// fraction as progress. At the top there is no next rank, so the helpers below give the same total
// for both points and goal, and a full bar.
bool IsTopRank() { return PlayerInventory::GetXP() >= PlayerInventory::max_rank_number; }
int RankPoints() {
  return IsTopRank() ? PlayerInventory::GetMaxRankTotalPoints() : PlayerInventory::GetCurrentRankPoints();
}
int RankTotal() {
  return IsTopRank() ? PlayerInventory::GetMaxRankTotalPoints() : PlayerInventory::GetNextRankTotalPoints();
}
float RankProgress() { return IsTopRank() ? 1 : PlayerInventory::GetCurrentRankSliderValue(); }

std::string Lifetime(eEnemyType type) { return std::to_string(Stats::GetGlobalStats()->GetValue(type)); }
// Turns a percentage into the slider's range: 45 becomes 0.45.
float KillShare(eEnemyType type) { return Stats::GetGlobalStats()->GetKillPercentage(type) / 100.f; }

std::string PlaneName() {
  const Ref<player_controller> player = player_controller::s_instance;
  const Ref<PlayerPlaneModel> plane = player ? player->GetActivePlaneModel() : nullptr;
  return plane ? UILanguageTable::Get(NameOf(plane->plane_type)) : "0";
}

Ref<Texture> PlayerPhoto() {
  return GlobalEx::player && GlobalEx::player->Photo ? GlobalEx::player->Photo : PhotoLoader::GetDefaultPhoto();
}

}  // namespace

VANTORA_COMPONENT(GuiPlayerInfo);
VANTORA_CLASS_STATE(GuiPlayerInfo,
                    ClassState::StartingValues(GuiPlayerInfo::s_prev_coins, GuiPlayerInfo::s_prev_ingots));

void GuiPlayerInfo::Describe(Type<GuiPlayerInfo>& type) {
  using T = GuiPlayerInfo;
  type.Field("info_type", &T::info_type)
      .Field("info_label", &T::info_label)
      .Field("info_emoji_label", &T::info_emoji_label)
      .Field("info_progress_slider", &T::info_progress_slider)
      .Field("info_progress_label", &T::info_progress_label)
      .Field("info_texture", &T::info_texture)
      .Field("auto_update", &T::auto_update)
      .Field("counting_sound", &T::counting_sound)
      .Field("lateUpdate", &T::lateUpdate)
      .Message("UpdateGui", &T::UpdateGui)
      // Names of ranks and leagues come from the language table, and must not wait for the page to show again.
      .Message("OnLocalize", &T::UpdateGui);
}

// Without `auto_update`, this asks for the one refresh that the next frame makes. The two
// `ON_ENABLE` counters take the present balance as already shown, so they count only changes made
// from now on; the plain counters still count from the last balance shown.
void GuiPlayerInfo::OnEnable() {
  if (info_type == GPI_PLAYER_PHOTO || !auto_update) lateUpdate = true;
  if (info_type == GPI_MONEY_COUNTER_ON_ENABLE) s_prev_coins = PlayerInventory::GetCoins();
  if (info_type == GPI_INGOTS_COUNTER_ON_ENABLE) s_prev_ingots = PlayerInventory::GetGems();
}

void GuiPlayerInfo::OnFrame() {
  // The exchange must come first: behind `auto_update` it would be skipped, and the flag would
  // stay set.
  if (std::exchange(lateUpdate, false) || auto_update) UpdateGui();
}

void GuiPlayerInfo::UpdateGui() {
  if (!GetObject().IsActive()) return;
  const Figure figure = Read();
  if (info_texture) info_texture->SetTexture(figure.picture);
  SetText(info_label, figure.text);
  // With `auto_update` this runs every frame, so the emoji text is set again only when it differs.
  if (info_emoji_label && info_emoji_label->original_text() != figure.text) info_emoji_label->SetEmojiText(figure.text);
  ShowProgress(figure.progress);
}

void GuiPlayerInfo::ShowProgress(float progress) {
  if (info_progress_slider) {
    info_progress_slider->SetValue(progress);
    // Only an exact 0 hides the fill; 0.001 still shows it, though the label rounds to 0%.
    if (info_progress_slider->foreground) info_progress_slider->foreground->SetAlpha(progress == 0 ? 0 : 1);
  }
  if (info_progress_label) {
    info_progress_label->SetText(info_type == GPI_ENERGY_FUEL ? " " : fmt::format("{}%", std::round(progress * 100)));
  }
}

GuiPlayerInfo::Figure GuiPlayerInfo::Read() {
  using std::to_string;
  const int rank = PlayerInventory::GetRank();
  const int gems = PlayerInventory::GetGems();
  const float multiplier = PlayerInventory::GetScoreMP();
  switch (info_type) {
    case GPI_COINS: return {to_string(PlayerInventory::GetCoins())};
    // The divisor is a float, so the share keeps its fraction: 2500 gems give 0.25.
    case GPI_GEMS: return {to_string(gems), gems / kGemsOfFullBar};
    case GPI_EVENT_POINTS: return {to_string(PlayerInventory::GetEventPoints())};
    case GPI_GOLD_STAR: return {to_string(PlayerInventory::GetCurrency(CurrencyType::CT_GOLD_STAR))};
    case GPI_MONEY_COUNTER:
    case GPI_MONEY_COUNTER_ON_ENABLE: return CountTo(PlayerInventory::GetCoins(), s_prev_coins);
    case GPI_INGOTS_COUNTER:
    case GPI_INGOTS_COUNTER_ON_ENABLE: return CountTo(gems, s_prev_ingots);
    // The text has the whole part and the bar the rest: 2.7 gives "2.0" and 0.7.
    case GPI_SCORE_MP: return {fmt::format("{:.1f}", std::floor(multiplier)), Repeat(multiplier, 1)};

    case GPI_XP:
    case GPI_RANK: return {to_string(rank), Repeat(PlayerInventory::GetXP(), 1)};
    case GPI_NEXT_RANK: return {IsTopRank() ? "" : to_string(rank + 1)};
    case GPI_CURRENT_RANK_POINTS: return {to_string(RankPoints()), RankProgress()};
    case GPI_NEXT_RANK_POINTS: return {to_string(RankTotal())};
    case GPI_CURRENT_AND_NEXT_RANK_POINTS: return {fmt::format("{} / {}", RankPoints(), RankTotal()), RankProgress()};
    case GPI_PLAYER_RANK_NAME: return {PhotoLoader::GetRankName(rank)};
    case GPI_PLAYER_RANK_PHOTO: return {.picture = PhotoLoader::GetRankPhoto(rank)};
    case GPI_PLAYER_NEXT_RANK_PHOTO: return {.picture = PhotoLoader::GetRankPhoto(rank + 1)};
    case GPI_PLAYER_PHOTO: return {.picture = PlayerPhoto()};

    case GPI_STARS: return {Lifetime(eEnemyType::STARS)};
    case GPI_HOUSE: return {Lifetime(eEnemyType::HOUSE)};
    case GPI_AIR_ENEMY: return {Lifetime(eEnemyType::AIR_ENEMY), KillShare(eEnemyType::AIR_ENEMY)};
    case GPI_GROUND_ENEMY: return {Lifetime(eEnemyType::GROUND_ENEMY), KillShare(eEnemyType::GROUND_ENEMY)};
    case GPI_PLANE_NAME: return {PlaneName()};
    case GPI_LEVEL_NAME: return {Missions::s_last_played_event_name};
    default: return {};
  }
}

// Storing the balance at once makes each change count only once. Going from 500 to 800 returns
// "500", where the routine begins; the next call finds 800 already stored and returns "800".
GuiPlayerInfo::Figure GuiPlayerInfo::CountTo(int balance, int& shown) {
  const int from = std::exchange(shown, balance);
  if (from != balance) {
    // An earlier count that ended later would leave its own, older balance on the label.
    StopRoutines("CountLabelCR");
    // A routine stopped midway never reaches its own `Stop`, so the sound has to be ended here.
    if (counting_sound) counting_sound->Stop();
    StartRoutine(CountLabelCR(info_label, balance, from, -1, false), "CountLabelCR");
  }
  return {std::to_string(from)};
}

Routine GuiPlayerInfo::CountLabelCR(Ref<UILabel> label, int value, int start_value, int max_value, bool percentage) {
  if (value <= 0 || !label) co_return;
  std::string suffix = percentage ? " %" : "";
  if (max_value != -1) suffix += fmt::format(" / {}", max_value);
  // From 500 to 800 this is 150 a second. The subtraction is done in double, so distant balances
  // can't overflow an int.
  const double per_second = std::abs(static_cast<double>(value) - start_value) / kCountingSeconds;

  if (counting_sound) counting_sound->Play();
  for (int counter = start_value; counter != value;) {
    // Rounding up moves the count by at least one whenever time has passed, so small changes end
    // well before `kCountingSeconds`: a change of 5 takes five frames at 60 a second. Unscaled
    // time keeps it independent of the game's time scale.
    const double step = std::ceil(Clock::UnscaledDelta() * per_second);
    // Clamps the target into the reach of one step, which serves counting up and down and lands
    // exactly on `value`, as the loop's `!=` needs. At 794 with a step of 7 the reach is 787 to
    // 801, so the result is 800.
    counter = ToInt(Clamp<double>(value, counter - step, counter + step));
    label->SetText(std::to_string(counter) + suffix);
    co_await NextFrame();
  }
  label->SetText(std::to_string(value) + suffix);
  if (counting_sound) counting_sound->Stop();
  const float end = Clock::RealTime() + 0.25f;
  while (Clock::RealTime() < end) co_await NextFrame();
}

}  // namespace vantora
