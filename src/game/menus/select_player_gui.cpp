/*
 * Shows the device's player and the account's player side by side. `LocalSide` and `ServerSide`
 * bundle the widgets of one player into a `Side`, so the same drawing code serves both. The
 * setters store a player and redraw that side from scratch; `OnFrame` then keeps ranks, names,
 * photos and balances up to date. Local balances come from `CloudPrefsWrapper`, the account's from
 * `cloudData`.
 */
#include "game/menus/select_player_gui.h"

#include "engine/render/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/hud/emoji_label.h"
#include "game/online/global_ex.h"
#include "game/online/photo_loader.h"
#include "game/progress/cloud_list.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/score_list.h"
#include "game/progress/social_player_info.h"

namespace vantora {
namespace {

constexpr char kUnknown[] = "...";
// Both coin and gem keys are used for the device's preferences and for the account's `cloudData`,
// so the two stores must agree on them.
constexpr char kCoinsKey[] = "player_coins";
constexpr char kGemsKey[] = "player_gems";

}  // namespace

/// The widgets of one of the two players.
struct SelectPlayerGUI::Side {
  void ShowRank(int rank) const {
    if (rank_icon) rank_icon->SetTexture(PhotoLoader::GetRankPhoto(rank));
    SetNumber(rank_number, rank);
    SetText(rank_name, PhotoLoader::GetRankName(rank));
  }

  // Safe to repeat every frame: a missing photo leaves the current picture alone, so one that
  // arrives later simply appears, and the name is set again only when it differs.
  void ShowIdentity(const SocialPlayerInfo& player) const {
    if (photo && player.Photo) photo->SetTexture(player.Photo);
    if (name && name->original_text() != player.Name) name->SetEmojiText(player.Name);
  }

  void ShowBalances(int coin_count, int gem_count) const {
    SetNumber(coins, coin_count);
    SetNumber(gems, gem_count);
  }

  // Clears everything before filling, because `ShowIdentity` skips a missing photo and would leave
  // the previous player's picture. The balances stay at "..." until `ShowBalances` is called; with
  // no player the rank labels do too, and the name is blank.
  void Show(const SocialPlayerInfo* player) const {
    if (photo) photo->SetTexture(nullptr);
    if (rank_icon) rank_icon->SetTexture(nullptr);
    for (UILabel* label : {rank_number, rank_name, coins, gems}) SetText(label, kUnknown);
    if (player) {
      ShowIdentity(*player);
      ShowRank(player->Rank());
    } else if (name) {
      name->SetEmojiText("");
    }
  }

  // `LocalSide` and `ServerSide` fill these by position. Four of them are plain `UILabel`
  // pointers, so a changed order would still compile and put values in the wrong labels.
  UITexture* photo;
  UITexture* rank_icon;
  UILabel* rank_number;
  UILabel* rank_name;
  EmojiLabel* name;
  UILabel* coins;
  UILabel* gems;
};

VANTORA_COMPONENT(SelectPlayerGUI);

void SelectPlayerGUI::Describe(Type<SelectPlayerGUI>& type) {
  using T = SelectPlayerGUI;
  type.Field("PhotoLocalTexture", &T::PhotoLocalTexture)
      .Field("RankValueLocalLabel", &T::RankValueLocalLabel)
      .Field("RankNameLocalLabel", &T::RankNameLocalLabel)
      .Field("RankLocalTexture", &T::RankLocalTexture)
      .Field("NameLocalLabel", &T::NameLocalLabel)
      .Field("MoneyLocalLabel", &T::MoneyLocalLabel)
      .Field("IngotsLocalLabel", &T::IngotsLocalLabel)
      .Field("LoginLocalButton", &T::LoginLocalButton)
      .Field("SocialTypeLabel", &T::SocialTypeLabel)
      .Field("PhotoSocialTexture", &T::PhotoSocialTexture)
      .Field("RankValueSocialLabel", &T::RankValueSocialLabel)
      .Field("RankNameSocialLabel", &T::RankNameSocialLabel)
      .Field("RankSocialTexture", &T::RankSocialTexture)
      .Field("NameSocialLabel", &T::NameSocialLabel)
      .Field("MoneySocialLabel", &T::MoneySocialLabel)
      .Field("IngotsSocialLabel", &T::IngotsSocialLabel)
      .Field("LoginSocialButton", &T::LoginSocialButton)
      .Field("MergeButton", &T::MergeButton);
}

// One message covers all three buttons, so the check stops at the first that is unset or unbound.
void SelectPlayerGUI::CheckContent(std::vector<std::string>& problems) const {
  for (const UIPushButton* button : {LoginLocalButton, LoginSocialButton, MergeButton}) {
    if (button && !button->on_click.bindings.empty()) continue;
    problems.push_back("LoginLocalButton, LoginSocialButton and MergeButton must each be set and bound to SocialEx");
    return;
  }
}

SelectPlayerGUI::Side SelectPlayerGUI::LocalSide() const {
  return {PhotoLocalTexture, RankLocalTexture, RankValueLocalLabel, RankNameLocalLabel,
          NameLocalLabel,    MoneyLocalLabel,  IngotsLocalLabel};
}

SelectPlayerGUI::Side SelectPlayerGUI::ServerSide() const {
  return {PhotoSocialTexture, RankSocialTexture, RankValueSocialLabel, RankNameSocialLabel,
          NameSocialLabel,    MoneySocialLabel,  IngotsSocialLabel};
}

void SelectPlayerGUI::SetLocalPlayer(std::shared_ptr<SocialPlayerInfo> player) {
  localPlayer = std::move(player);
  LocalSide().Show(localPlayer.get());
  if (localPlayer) {
    LocalSide().ShowBalances(CloudPrefsWrapper::GetInt(kCoinsKey), CloudPrefsWrapper::GetInt(kGemsKey));
  } else {
    // Must follow `Show`, which has just written "..." to this label.
    SetText(RankNameLocalLabel, UILanguageTable::Get("SID_Loading"));
  }
}

void SelectPlayerGUI::SetServerPlayer(std::shared_ptr<SocialPlayerInfo> player) {
  serverPlayer = std::move(player);
  // Data of the previous account must go, or `OnFrame` would read its balances into the new
  // player's side.
  cloudData = nullptr;
  scoreData = nullptr;
  money = ingots = score = -1;
  ServerSide().Show(serverPlayer.get());
}

// Without `cloudData` both balances become 0. `OnEnable` calls this in either case, `OnFrame` only
// when there is data.
void SelectPlayerGUI::ReadServerBalances() {
  money = cloudData ? cloudData->GetInt(kCoinsKey) : 0;
  ingots = cloudData ? cloudData->GetInt(kGemsKey) : 0;
}

void SelectPlayerGUI::OnEnable() {
  ReadServerBalances();
  // Differs from any XP of 0 or more, so the next frame draws the account's rank again.
  last_server_xp = -1;
}

void SelectPlayerGUI::OnFrame() {
  if (localPlayer) {
    // Written before the rank is drawn, so progress made meanwhile shows at once. The player is
    // shared, so other holders of it see the new XP as well.
    localPlayer->XP = GlobalEx::player ? GlobalEx::player->XP : 0;
    LocalSide().ShowRank(localPlayer->Rank());
    LocalSide().ShowIdentity(*localPlayer);
    LocalSide().ShowBalances(CloudPrefsWrapper::GetInt(kCoinsKey), CloudPrefsWrapper::GetInt(kGemsKey));
  }

  if (cloudData) ReadServerBalances();
  if (scoreData) score = scoreData->GetInt(ScoreTypes::Campaign);
  ServerSide().ShowBalances(money, ingots);
  if (serverPlayer) {
    // `std::exchange` stores the current XP and returns the one before. With -1 stored and an XP
    // of 500, this frame draws the rank and the next finds 500 on both sides and skips it. A new
    // player with equal XP is still right, as `SetServerPlayer` draws the rank itself.
    if (std::exchange(last_server_xp, serverPlayer->XP) != serverPlayer->XP)
      ServerSide().ShowRank(serverPlayer->Rank());
    ServerSide().ShowIdentity(*serverPlayer);
  } else {
    // With no account player the side reads as rank 1, by number and name; the rank picture is not
    // touched.
    SetNumber(RankValueSocialLabel, 1);
    SetText(RankNameSocialLabel, PhotoLoader::GetRankName(1));
  }
}

}  // namespace vantora
