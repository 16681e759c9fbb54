#include "game/hud/gui_revive.h"

#include <algorithm>
#include <array>

#include "engine/input/input.h"
#include "engine/particles/particles.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/frame.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/gui_my.h"
#include "game/core/input_my.h"
#include "game/hud/gui_hud.h"
#include "game/hud/hud_helpers.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_shop_iap.h"
#include "game/online/qyr_analytics.h"
#include "game/player/player_controller.h"
#include "game/progress/player_inventory.h"

namespace vantora {

namespace {

/// A revive's `video_ad` when a video may be watched in place of paying.
constexpr int kVideoOffered = 2;
constexpr char kCountdown[] = "Countdown";
/// Seconds that the countdown leaves once its pay button is first ready to take a press. It waits there until then: a
/// player who pressed too soon, or whose finger was still down as the plane went, has to pause before he can pay.
constexpr float kTimeLeftOncePayable = 3;
/// The longest that the countdown waits so in one offer, so that it runs out whatever is pressed: a player who bombs on
/// through the crash would otherwise hold it for as long as he bombs. It is enough for the pay button's rest, taken
/// after presses made over the offer's first seconds.
constexpr float kLongestWait = 5;

}  // namespace

VANTORA_COMPONENT(GuiRevive);

void GuiRevive::Describe(Type<GuiRevive>& type) {
  type.Field("countdown_progress", &GuiRevive::countdown_progress)
      .Field("revive_label_1", &GuiRevive::revive_label_1)
      .Field("revive_label_2", &GuiRevive::revive_label_2)
      .Field("revive_count_label", &GuiRevive::revive_count_label)
      .Field("revive_time", &GuiRevive::revive_time)
      .Field("currency_ui_texture_1", &GuiRevive::currency_ui_texture_1)
      .Field("currency_ui_texture_2", &GuiRevive::currency_ui_texture_2)
      .Field("revive_button_1", &GuiRevive::revive_button_1)
      .Field("revive_button_2", &GuiRevive::revive_button_2)
      .Field("revive_video_ad_2", &GuiRevive::revive_video_ad_2)
      .Watch("m_timer", &GuiRevive::m_timer)
      .Watch("m_paused", &GuiRevive::m_paused)
      .Message("OnReviveClick", &GuiRevive::OnReviveClick)
      .Message("OnReviveVideoAdClick", &GuiRevive::OnReviveVideoAdClick)
      .Message("OnReviveCancel", &GuiRevive::OnReviveCancel);
}

void GuiRevive::OnStart() { m_particle_systems = GetObject().GetAllInTree<Particles>(); }

void GuiRevive::CheckContent(std::vector<std::string>& problems) const {
  CheckSpendsOnPurpose(revive_button_1 ? &revive_button_1->GetObject() : nullptr, "revive_button_1", problems);
  CheckSpendsOnPurpose(revive_button_2 ? &revive_button_2->GetObject() : nullptr, "revive_button_2", problems);
}

void GuiRevive::ShowRevive() {
  GetObject().SetActive(true);
  GuiHud::HideBuyGemsDialog();
  GuiHud::HideWeaponSelectionDynamic();
  GUIMy::ShowCursor();

  ShowPrice(std::to_string(PlayerInventory::GetRevivePrice()));
  const int count = PlayerInventory::GetRevivesCnt();
  SetText(revive_count_label,
          count > 0 ? fmt::format("{}/{}", std::max(count - PlayerInventory::s_revive_ix, 1), count) : " ");
  ShowLayout(PlayerInventory::GetReviveVideo() == kVideoOffered);
  for (UITexture* icon : {currency_ui_texture_1, currency_ui_texture_2}) {
    if (icon) icon->SetTexture(PlayerInventory::GetCurrencyTexture(PlayerInventory::GetReviveCurrency()));
  }

  SetParticlesActive(true);
  m_revive_time = revive_time;
  m_finish_requested = false;
  m_given_up = false;
  m_wait_left = kLongestWait;
  RestartCountdown(false);
  StopRoutines(kCountdown);
  StartRoutine(CountdownCR(), kCountdown);
  GetObject().Broadcast("ResetAnchors");
}

void GuiRevive::HideRevive() {
  GetObject().SetActive(false);
  GuiHud::HideBuyGemsDialog();
  GUIMy::HideCursor();
}

void GuiRevive::ShowPrice(std::string_view text) {
  SetText(revive_label_1, text);
  SetText(revive_label_2, text);
}

void GuiRevive::ShowLayout(bool with_video) {
  // Hiding comes first, so that the button that appears can take the key selection.
  SetShown(with_video ? revive_button_1 : revive_button_2, false);
  SetShown(with_video ? revive_button_2 : revive_button_1, true);
  SetShown(revive_video_ad_2, with_video);
}

void GuiRevive::RestartCountdown(bool paused) {
  m_paused = paused;
  m_timer = m_revive_time;
  m_pay_was_ready = false;
}

void GuiRevive::NotePayButtonReady() { m_pay_was_ready = m_pay_was_ready || IsPayButtonReady(); }

float GuiRevive::LeastTimeLeft() const {
  return m_pay_was_ready || m_given_up || m_wait_left <= 0 ? 0 : std::min(m_timer, kTimeLeftOncePayable);
}

bool GuiRevive::IsPayButtonReady() const {
  return std::ranges::any_of(std::array{revive_button_1, revive_button_2},
                             [](const Ref<UIPushButton>& button) { return IsShown(button) && button->IsReady(); });
}

void GuiRevive::SetParticlesActive(bool active) {
  for (Particles* particles : m_particle_systems) SetShown(particles, active);
}

bool GuiRevive::IsPlayerAway() { return Frame::IsAppPaused() || Input::IsUnseen(); }

Routine GuiRevive::CountdownCR() {
  // Real seconds, for the world stands still; held while the store or a video is up, while the player is away from
  // the game, who would come back to a lost offer, and near the end for a while until the pay button can be pressed.
  // A player who gave up is never kept waiting.
  for (;;) {
    co_await NextFrame();
    if (m_paused || (IsPlayerAway() && !m_given_up)) continue;
    if (m_timer <= 0) break;
    NotePayButtonReady();
    const float step = Clock::UnscaledDelta();
    if (m_timer - step < LeastTimeLeft()) m_wait_left -= step;
    m_timer = std::max(m_timer - step, LeastTimeLeft());
    if (countdown_progress) countdown_progress->SetValue(m_timer / m_revive_time);
  }
  TimeOut();
}

void GuiRevive::OnFrame() {
  if (m_paused) return;
  // Before the countdown's step, as routines run after the frame's components.
  if (InputMy::GetCancelKey()) OnReviveCancel();
  if (Clock::Scale() != 0) return;
  for (Particles* particles : m_particle_systems) {
    if (particles) particles->Advance(Clock::UnscaledDelta());
  }
}

void GuiRevive::TimeOut() {
  if (!GuiMainMenu::s_initialized) {
    // A mission scene that was started directly has no menu to return to.
    ShowPrice("[Editor] Game Over");
    m_paused = true;
  } else if (!std::exchange(m_finish_requested, true)) {
    UIInputCamera::UnBlinkSelectedButton();
    globals::GameFinished(GameFinishedReason::GFR_GAME_OVER);
  }
}

void GuiRevive::OnReviveCancel() {
  if (m_paused) return;
  m_timer = std::max(m_timer - 1, 0.1f);
  m_given_up = true;
}

void GuiRevive::OnReviveClick() {
  if (m_finish_requested) return;
  const int price = PlayerInventory::GetRevivePrice();
  const CurrencyType currency = PlayerInventory::GetReviveCurrency();
  if (PlayerInventory::GetCurrency(currency) < price) {
    // The countdown stands still while the store is up, and goes on from there: a player who opens and closes it
    // again and again does not start it afresh each time.
    m_paused = true;
    SetParticlesActive(false);
    GuiShopIAP::ShowShopIAP([offer = Ref<GuiRevive>(this)] {
      if (offer) offer->OnShopIAPHideCallback();
    });
    // A player who could not pay may still be pressing to: the store must not open on something for sale.
    return GuiShopIAP::SelectWayBackToMission();
  }
  RestartCountdown(true);
  QyrAnalytics::OnBuyItem("Revive", 1, "RT_Revive", price, NameOf(currency));
  PlayerInventory::UseRevive();
  Revive();
}

void GuiRevive::OnShopIAPHideCallback() {
  m_paused = false;
  // A player who bought what the revive costs has the time to pay that a new offer leaves, however long he had waited
  // before. One who did not goes on from where he left: opening and closing the store wins no time.
  if (PlayerInventory::GetCurrency(PlayerInventory::GetReviveCurrency()) >= PlayerInventory::GetRevivePrice()) {
    m_timer = std::max(m_timer, kTimeLeftOncePayable);
    m_wait_left = kLongestWait;
    m_pay_was_ready = false;
  }
  // The pay button that shows takes the selection back from the store. The store covered it, and a player who was
  // pressing there has to pause again before paying.
  for (UIPushButton* button : {revive_button_1, revive_button_2}) {
    if (!button) continue;
    button->MarkShown();
    SelectByKeys(&button->GetObject());
  }
  SetParticlesActive(true);
}

void GuiRevive::OnReviveVideoAdClick() {
  if (m_finish_requested) return;
  // A video that has gone since the offer opened would never answer.
  if (!QyrAds::IsRewardedAdVictoryLoaded()) return OnVideoAdClosedCallBack(QyrAdsShowResult::Failed);
  RestartCountdown(true);
  for (UIPushButton* button : {revive_button_1, revive_button_2, revive_video_ad_2}) SetShown(button, false);
  const auto on_closed = [offer = Ref<GuiRevive>(this)](QyrAdsShowResult result) {
    if (offer) offer->OnVideoAdClosedCallBack(result);
  };
  QyrAds::ShowVideoAd(on_closed, RewardedAdType::Victory);
}

void GuiRevive::OnVideoAdClosedCallBack(QyrAdsShowResult result) {
  if (result == QyrAdsShowResult::Finished) {
    QyrAnalytics::PostEvent("Ads", "Video_Played", "RT_VIDEO_REVIVE", 1);
    StartRoutine(VideoReviveCR());
  } else {
    RestartCountdown(false);
    ShowLayout(false);
  }
}

Routine GuiRevive::VideoReviveCR() {
  for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
  PlayerInventory::UseVideoRevive();
  Revive();
  QyrAnalytics::OnBuyItem("Revive", 1, "RT_REVIVE", 1, "CT_VIDEO_AD");
}

void GuiRevive::Revive() {
  UIInputCamera::UnBlinkSelectedButton();
  HideRevive();
  if (player_controller::s_instance) player_controller::s_instance->OnRevive();
}

}  // namespace vantora
