#pragma once

#include <memory>

#include "engine/world/component.h"

namespace vantora {

class CloudList;
class EmojiLabel;
class ScoreList;
struct SocialPlayerInfo;
class UILabel;
class UIPushButton;
class UITexture;

/// Asks whether to keep the device's progress, take the account's, or merge the two. `SocialEx` fills, shows and hides
/// it, and its buttons are bound to that component.
class SelectPlayerGUI : public Component {
 public:
  static void Describe(Type<SelectPlayerGUI>& type);

  Ref<UITexture> PhotoLocalTexture;
  Ref<UILabel> RankValueLocalLabel;
  Ref<UILabel> RankNameLocalLabel;
  Ref<UITexture> RankLocalTexture;
  Ref<EmojiLabel> NameLocalLabel;
  Ref<UILabel> MoneyLocalLabel;
  Ref<UILabel> IngotsLocalLabel;
  Ref<UIPushButton> LoginLocalButton;  ///< Bound to `SocialEx.OnSelectLocalAccount`.

  Ref<UILabel> SocialTypeLabel;  ///< Names the account's service.
  Ref<UITexture> PhotoSocialTexture;
  Ref<UILabel> RankValueSocialLabel;
  Ref<UILabel> RankNameSocialLabel;
  Ref<UITexture> RankSocialTexture;
  Ref<EmojiLabel> NameSocialLabel;
  Ref<UILabel> MoneySocialLabel;
  Ref<UILabel> IngotsSocialLabel;
  Ref<UIPushButton> LoginSocialButton;  ///< Bound to `SocialEx.OnSelectServerAccount`.
  Ref<UIPushButton> MergeButton;        ///< Bound to `SocialEx.OnSelectMergeAccounts`.

  std::shared_ptr<CloudList> cloudData;  ///< The server account's; may be none.
  std::shared_ptr<ScoreList> scoreData;
  std::shared_ptr<SocialPlayerInfo> localPlayer;
  std::shared_ptr<SocialPlayerInfo> serverPlayer;
  bool gamecenterConflict = false;
  bool facebookConflict = false;
  bool versionConflict = false;

  void SetLocalPlayer(std::shared_ptr<SocialPlayerInfo> player);
  /// Drops `cloudData` and `scoreData`, so set those afterwards.
  void SetServerPlayer(std::shared_ptr<SocialPlayerInfo> player);

  void OnEnable() override;
  void OnFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  struct Side;

  Side LocalSide() const;
  Side ServerSide() const;
  void ReadServerBalances();

  int money = -1;
  int ingots = -1;
  int score = -1;
  float last_server_xp = -1;
};

}  // namespace vantora
