#pragma once

#include "engine/world/component.h"
#include "game/player/player_plane_type.h"

namespace vantora {

class EmojiLabel;
class UILabel;
class UIPushButton;
class UITexture;

VANTORA_ENUM(MessagePageType, MPT_OK, MPT_BUY, MPT_UPDATE, MPT_LANDSCAPE);

/// Says what stands between the player and the selected event. It shows and hides by switching its parent, which is
/// its frame. Store both active.
class GuiMissionInfoPage : public Component {
 public:
  static void Describe(Type<GuiMissionInfoPage>& type);

  static inline Ref<GuiMissionInfoPage> s_instance;

  Ref<EmojiLabel> message_label;
  Ref<EmojiLabel> caption_label;
  Ref<UIPushButton> update_button;
  Ref<Object> lock_icon_root;
  Ref<UILabel> gold_stars_label;
  Ref<UITexture> airplane_icon;
  Ref<UILabel> mission_number_label;  ///< Its parent is hidden when no mission is needed.

  /// -1 is no gold stars, and no mission.
  static void ShowInfoStatic(std::string_view caption, std::string_view text, int gold_stars, int mission_ix,
                             PlayerPlaneType plane, MessagePageType type);
  static void HideInfoStatic();
  void ShowInfo(std::string_view caption, std::string_view text, int gold_stars, int mission_ix, PlayerPlaneType plane,
                MessagePageType type);
  void HideInfo();
  void OnUpdateClick();

  void OnCreate() override;
  void OnDestroy() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  MessagePageType m_type = MessagePageType::MPT_OK;
};

}  // namespace vantora
