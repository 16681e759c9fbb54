#pragma once

#include <optional>

#include "engine/world/component.h"
#include "game/progress/reward.h"

namespace vantora {

class Achievement;
class GuiRewardsPackage;
class UILabel;
class UISprite;
class UITexture;

/// One reward: what it is, the progress that it needs, and a button to claim it.
class GuiReward : public Component {
 public:
  static void Describe(Type<GuiReward>& type);

  Ref<UILabel> condition_label;
  Ref<UILabel> reward_amount_label;
  Ref<UITexture> reward_icon;
  Ref<UISprite> star_sprite;        ///< Black until the condition is reached.
  Ref<Object> claim_reward_button;  ///< Bind it to `OnClaimReward`. Its first texture widget shows the icon.
  Ref<UITexture> challenger_ui_texture;
  Ref<Object> background;            ///< Until it is claimed.
  Ref<Object> background_completed;  ///< Once it is.

  /// A reward of a record's package. It is not copied, so that all widgets that show it agree on whether it is claimed.
  void SetReward(Ref<Achievement> owner, std::size_t index);
  /// A reward that belongs to no record.
  void SetReward(const Reward& reward);
  /// Null if it has none.
  Reward* GetReward();
  /// With `is_score_position` the progress is a place on a leaderboard, where less is better.
  void UpdateGui(int progress, bool is_score_position, const GuiRewardsPackage* package = nullptr);
  void UpdateGui();
  void OnClaimReward();

 private:
  Ref<Achievement> m_owner;
  std::size_t m_index = 0;
  std::optional<Reward> m_own_reward;
};

}  // namespace vantora
