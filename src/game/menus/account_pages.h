#pragma once

#include <string>
#include <vector>

#include "engine/world/component.h"

namespace vantora {

class BlockedWords;
class EmojiLabel;
class InternetErrorGUI;
class UILabel;
class UIPushButton;
class UITextInput;

/// Asks for a new name. Content opens and closes it.
class PlayerNickNamePageGUI : public Component {
 public:
  static void Describe(Type<PlayerNickNamePageGUI>& type);

  Ref<UITextInput> NameInput;
  Ref<UILabel> NameExistsLabel;
  Ref<UIPushButton> ConfirmButton;
  Ref<UIPushButton> CancelButton;
  Ref<Object> waitingPanel;
  Ref<Object> oneChancePanel;
  Ref<BlockedWords> blockedWords;

  /// Gives the player the typed name, unless it is empty.
  void OnConfirmClick();
  /// The field starts from the name that the player has now, to be edited rather than typed anew.
  void OnEnable() override;
};

/// Only holds values.
class PlayerAddressPageGUI : public Component {
 public:
  static void Describe(Type<PlayerAddressPageGUI>& type);

  Ref<UITextInput> NameInput;
  Ref<UITextInput> PhoneInput;
  Ref<UITextInput> AddressInput;
  Ref<UITextInput> PostInput;
  Ref<UILabel> WrongPhoneLabel;
  Ref<Object> waitingPanel;
  std::string nameText = "...";
  std::string phoneText = "...";
  std::string addressText = "...";
  std::string postText = "...";
  bool wrongPhone = false;
  bool loading = false;
  bool reload = false;
  std::string plane_type;
};

/// The player's name and league, with a button to sign in. Any field may be none.
class PilotTabGUI : public Component {
 public:
  static void Describe(Type<PilotTabGUI>& type);

  Ref<EmojiLabel> NameLabel;
  Ref<UIPushButton> login_to_social_button;  ///< Bound to `OnLoginToSocialClick`.
  Ref<UIPushButton> ChangeNameButton;
  Ref<PlayerNickNamePageGUI> nickNamePage;
  Ref<InternetErrorGUI> internetErrorPage;
  Ref<Object> waitingPanel;  ///< Until the profile is synchronised.
  Ref<Object> oneChancePanel;
  Ref<Object> BronzeLeague;
  Ref<Object> SilverLeague;
  Ref<Object> GoldLeague;
  bool showMessage = false;  ///< Shows `oneChancePanel` in the next frame.
  bool CanChangeNameMoreTimes = false;

  void OnLoginToSocialClick();
  void ShowLeague(int league);

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void ShowProfile();

  bool loading = false;
};

/// Shows the player's league on the page that announces a new rank.
class GuiRankUpPage : public Component {
 public:
  static void Describe(Type<GuiRankUpPage>& type);

  Ref<Object> BronzeLeaguePad;
  Ref<Object> SilverLeaguePad;
  Ref<Object> GoldLeaguePad;
  Ref<Object> SilverLabel;  ///< Shown when that league was reached in the last mission, as is the other.
  Ref<Object> GoldLabel;

  void OnEnable() override;
};

/// A notice that its one button closes.
class NickNameChangeOnlyOnceGUI : public Component {
 public:
  static void Describe(Type<NickNameChangeOnlyOnceGUI>& type);

  Ref<UIPushButton> OKButton;  ///< Whatever content binds to it is replaced.

  void OKButtonClick() { closeThisWindow = true; }

  void OnEnable() override;
  void OnFrame() override;

 private:
  bool closeThisWindow = false;
};

struct BoolKeyValuePair {
  static void Describe(Type<BoolKeyValuePair>& type);

  std::string Key;
  bool Value = false;
};

struct StringKeyValuePair {
  static void Describe(Type<StringKeyValuePair>& type);

  std::string Key;
  std::string Value;
};

/// Writes fixed values to the device when the button on its object is clicked.
class LocalPrefsButton : public Component {
 public:
  static void Describe(Type<LocalPrefsButton>& type);

  std::vector<BoolKeyValuePair> PrefsBool;
  std::vector<StringKeyValuePair> PrefsString;

  void OnClick();
};

}  // namespace vantora
