#pragma once

#include <string>

#include "engine/world/component.h"

namespace vantora {

class UILabel;

/// Over every scene while the player's progress cannot be saved: what is wrong and what they can do about it, while
/// there is still time to. The template "persistent/saving_notice"; it takes no keys and no clicks.
class SavingNotice : public Component {
 public:
  static void Describe(Type<SavingNotice>& type);

  Ref<UILabel> text;

  static inline Ref<SavingNotice> s_instance;  ///< None until it is first needed.

  /// From the next frame on, the notice follows the stores. Not during static initialisation.
  static void Watch();

 private:
  static void Follow();
};

/// On a localised label that tells the player that their progress is saved: while it cannot be, it says so instead.
class SavedNote : public Component {
 public:
  static void Describe(Type<SavedNote>& type);

  std::string saved_key;
  std::string unsaved_key;

  void OnFrame() override;
};

}  // namespace vantora
