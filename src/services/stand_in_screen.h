#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/world/component.h"

namespace vantora {

class UILabel;
class UIPushButton;

struct StandInPage {
  std::string title;
  std::string body;
  std::vector<std::string> choices;  ///< Going back takes the last.
  /// All choices but the last spend: the screen opens on the last, and takes the others only by a press made on
  /// purpose, as a player may still be pressing to bomb.
  bool spends = false;
};

/// What a stand-in shows where a real service would cover the game with a screen of its own: the template
/// "stand_ins/screen". The game sees no keys while it is up.
class StandInScreen : public Component {
 public:
  static void Describe(Type<StandInScreen>& type);

  Ref<UILabel> title;
  Ref<UILabel> body;
  std::vector<Ref<UIPushButton>> buttons;  ///< From left to right, each with a label below it.

  static inline Ref<StandInScreen> s_instance;
  static inline std::string s_title;  ///< Empty while none is up.

  /// `chosen` is called exactly once, with the index of the choice. A screen that is still up goes back first.
  static void Show(const StandInPage& page, std::function<void(int)> chosen = {});
  /// Must come after the input devices have hooked into the frame, so not during static initialisation.
  static void TakeKeysFirst();

  void Choose(int choice);

 private:
  static void TakeKeys();

  void Fill(const StandInPage& page);
  void ReadKeys();
  void Select(int choice);
  /// All but the last, on a page that spends.
  bool Spends(int choice) const { return m_spends && choice < m_choices - 1; }

  std::function<void(int)> m_chosen;
  int m_choices = 0;
  bool m_spends = false;
  float m_shown_at = 0;  ///< Real time.
  int m_selected = 0;
  int m_direction = 0;
};

}  // namespace vantora
