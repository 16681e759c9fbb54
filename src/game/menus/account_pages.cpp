/*
 * Holds the pages around the player's account: nickname, address, league, rank and stored
 * preferences. They read the shared player and social objects, which may be absent, so each use is
 * guarded by a test. The profile tab asks every frame whether the player's data has arrived, while
 * the other pages fill themselves in when they are enabled.
 */
#include "game/menus/account_pages.h"

#include "engine/platform/stores.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_text_input.h"
#include "engine/world/type.h"
#include "game/hud/emoji_label.h"
#include "game/menus/internet_error_gui.h"
#include "game/online/global_ex.h"
#include "game/online/social_ex.h"
#include "game/online/social_wrapper.h"
#include "game/progress/social_player_info.h"

namespace vantora {
namespace {

constexpr int kGold = 1;
constexpr int kSilver = 2;
constexpr int kBronze = 3;

// A sign-in already under way counts as not possible, so a second prompt is not opened on top of
// it.
bool CanSignIn() {
  const SocialWrapper* games = GlobalEx::socialWrapper.get();
  return games && !games->IsLoggedIn() && !games->login_waiting;
}

}  // namespace

VANTORA_COMPONENT(PlayerNickNamePageGUI);

void PlayerNickNamePageGUI::Describe(Type<PlayerNickNamePageGUI>& type) {
  using T = PlayerNickNamePageGUI;
  type.Field("NameInput", &T::NameInput)
      .Field("NameExistsLabel", &T::NameExistsLabel)
      .Field("ConfirmButton", &T::ConfirmButton)
      .Field("CancelButton", &T::CancelButton)
      .Field("waitingPanel", &T::waitingPanel)
      .Field("oneChancePanel", &T::oneChancePanel)
      .Field("blockedWords", &T::blockedWords)
      .Message("OnConfirmClick", &T::OnConfirmClick);
}

// An empty name is ignored. Otherwise the text is passed on as typed; this method neither checks
// it further nor closes the page.
void PlayerNickNamePageGUI::OnConfirmClick() {
  if (SocialEx::s_instance && NameInput && !NameInput->Text().empty())
    SocialEx::s_instance->SetPlayerNickName(NameInput->Text());
}

// Starts from the current name, so the player edits it instead of typing it anew, and text left
// from an earlier visit is replaced.
void PlayerNickNamePageGUI::OnEnable() {
  if (NameInput && GlobalEx::player) NameInput->SetText(GlobalEx::player->Name);
}

VANTORA_COMPONENT(PlayerAddressPageGUI);

void PlayerAddressPageGUI::Describe(Type<PlayerAddressPageGUI>& type) {
  using T = PlayerAddressPageGUI;
  type.Field("NameInput", &T::NameInput)
      .Field("PhoneInput", &T::PhoneInput)
      .Field("AddressInput", &T::AddressInput)
      .Field("PostInput", &T::PostInput)
      .Field("WrongPhoneLabel", &T::WrongPhoneLabel)
      .Field("waitingPanel", &T::waitingPanel)
      .Field("nameText", &T::nameText)
      .Field("phoneText", &T::phoneText)
      .Field("addressText", &T::addressText)
      .Field("postText", &T::postText)
      .Field("wrongPhone", &T::wrongPhone)
      .Field("loading", &T::loading)
      .Field("reload", &T::reload)
      .Field("plane_type", &T::plane_type);
}

VANTORA_COMPONENT(PilotTabGUI);

void PilotTabGUI::Describe(Type<PilotTabGUI>& type) {
  using T = PilotTabGUI;
  type.Field("NameLabel", &T::NameLabel)
      .Field("login_to_social_button", &T::login_to_social_button)
      .Field("ChangeNameButton", &T::ChangeNameButton)
      .Field("nickNamePage", &T::nickNamePage)
      .Field("internetErrorPage", &T::internetErrorPage)
      .Field("waitingPanel", &T::waitingPanel)
      .Field("oneChancePanel", &T::oneChancePanel)
      .Field("BronzeLeague", &T::BronzeLeague)
      .Field("SilverLeague", &T::SilverLeague)
      .Field("GoldLeague", &T::GoldLeague)
      .Field("showMessage", &T::showMessage)
      .Field("CanChangeNameMoreTimes", &T::CanChangeNameMoreTimes)
      .Message("OnLoginToSocialClick", &T::OnLoginToSocialClick)
      .Message("ShowLeague", &T::ShowLeague);
}

// Shows at once what is already known about the player, while loading stays set until OnFrame
// finds the data loaded.
void PilotTabGUI::OnEnable() {
  loading = true;
  ShowProfile();
  SetShown(login_to_social_button, CanSignIn());
}

void PilotTabGUI::OnDisable() { SetShown(login_to_social_button, false); }

void PilotTabGUI::OnFrame() {
  // Set before loading is cleared below, so the panel is still shown in the frame in which the
  // data arrives and disappears in the next.
  SetShown(waitingPanel, loading);
  if (SocialEx::s_instance && SocialEx::s_instance->playerInfoLoaded) {
    ShowProfile();
    loading = false;
  }
  // Reading and clearing the flag in one step opens the panel once per request; otherwise it would
  // be switched on again every frame.
  if (std::exchange(showMessage, false)) SetShown(oneChancePanel, true);
}

void PilotTabGUI::ShowProfile() {
  if (!GlobalEx::player) return;
  const std::string& name = GlobalEx::player->Name;
  // This runs every frame once the data is loaded, so the label is only rebuilt if the name
  // differs. The comparison uses the original text, not what the label made of it.
  if (NameLabel && NameLabel->original_text() != name) NameLabel->SetEmojiText(name);
  ShowLeague(SocialEx::GetPlayerLeague());
}

// At most one badge shows, and a league other than 1 to 3 hides all three.
void PilotTabGUI::ShowLeague(int league) {
  SetShown(GoldLeague, league == kGold);
  SetShown(SilverLeague, league == kSilver);
  SetShown(BronzeLeague, league == kBronze);
}

void PilotTabGUI::OnLoginToSocialClick() {
  // Tested again, because the sign-in state may have changed since the button appeared. The button
  // disappears either way and is reconsidered at the next OnEnable.
  if (CanSignIn()) GlobalEx::socialWrapper->LogInWithPrompt({});
  SetShown(login_to_social_button, false);
}

VANTORA_COMPONENT(GuiRankUpPage);

void GuiRankUpPage::Describe(Type<GuiRankUpPage>& type) {
  using T = GuiRankUpPage;
  type.Field("BronzeLeaguePad", &T::BronzeLeaguePad)
      .Field("SilverLeaguePad", &T::SilverLeaguePad)
      .Field("GoldLeaguePad", &T::GoldLeaguePad)
      .Field("SilverLabel", &T::SilverLabel)
      .Field("GoldLabel", &T::GoldLabel);
}

// Shows the pad of the current league, and a label on top if the league differs from the stored
// one. With nothing stored, bronze is assumed: a silver player then sees the label, while a bronze
// player has none to see.
void GuiRankUpPage::OnEnable() {
  const int league = SocialEx::GetPlayerLeague();
  const bool is_new = league != Stores::Plain().GetInt("last_league", kBronze);
  SetShown(GoldLeaguePad, league == kGold);
  SetShown(SilverLeaguePad, league == kSilver);
  SetShown(BronzeLeaguePad, league == kBronze);
  SetShown(GoldLabel, league == kGold && is_new);
  SetShown(SilverLabel, league == kSilver && is_new);
}

VANTORA_COMPONENT(NickNameChangeOnlyOnceGUI);

void NickNameChangeOnlyOnceGUI::Describe(Type<NickNameChangeOnlyOnceGUI>& type) {
  type.Field("OKButton", &NickNameChangeOnlyOnceGUI::OKButton)
      .Message("OKButtonClick", &NickNameChangeOnlyOnceGUI::OKButtonClick);
}

void NickNameChangeOnlyOnceGUI::OnEnable() {
  // A request left over from an earlier opening would otherwise close the window in its first
  // frame.
  closeThisWindow = false;
  // Assigning the list replaces whatever the button was bound to, so enabling the page repeatedly
  // does not pile up calls.
  if (OKButton) OKButton->on_click.bindings = {{this, "OKButtonClick"}};
}

// The window closes from the frame update, not from within the call that sets the flag.
void NickNameChangeOnlyOnceGUI::OnFrame() {
  if (std::exchange(closeThisWindow, false)) GetObject().SetActive(false);
}

void BoolKeyValuePair::Describe(Type<BoolKeyValuePair>& type) {
  type.Field("Key", &BoolKeyValuePair::Key).Field("Value", &BoolKeyValuePair::Value);
}

void StringKeyValuePair::Describe(Type<StringKeyValuePair>& type) {
  type.Field("Key", &StringKeyValuePair::Key).Field("Value", &StringKeyValuePair::Value);
}

VANTORA_COMPONENT(LocalPrefsButton);

void LocalPrefsButton::Describe(Type<LocalPrefsButton>& type) {
  type.Field("PrefsBool", &LocalPrefsButton::PrefsBool)
      .Field("PrefsString", &LocalPrefsButton::PrefsString)
      .Message("OnClick", &LocalPrefsButton::OnClick);
}

// Writes each pair in list order, so of two entries with the same key in one list the later one
// stays. Pairs with an empty key are skipped.
void LocalPrefsButton::OnClick() {
  for (const BoolKeyValuePair& pair : PrefsBool) {
    if (!pair.Key.empty()) Stores::Plain().SetBool(pair.Key, pair.Value);
  }
  for (const StringKeyValuePair& pair : PrefsString) {
    if (!pair.Key.empty()) Stores::Plain().SetString(pair.Key, pair.Value);
  }
}

}  // namespace vantora
