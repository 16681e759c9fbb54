/*
 * Fills one row of a player list: a leaderboard place, a friend, an invitation, a chat partner or
 * an empty line. The fillers that take a player go through `ShowIdentity`, and those with a score
 * reach it through `ShowStanding`, then set the buttons their kind of row needs. Rows are filled
 * anew for other players, so each filler changes only certain widgets and leaves the rest as they
 * were. Only a chat row keeps its player, which lets `OnFrame` supply a photo later.
 */
#include "game/menus/social_player_gui.h"

#include <fmt/format.h>

#include "engine/render/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/hud/emoji_label.h"
#include "game/online/leader_board.h"
#include "game/online/photo_loader.h"

namespace vantora {
namespace {

// Up to 50 the exact number is shown, above that a coarse band: 50 gives "Top 50 %", 51 "Bottom 50
// %", 76 "Bottom 25 %", 91 "Bottom 10 %" and 96 "Bottom 5 %". Zero or less means no standing and
// gives a dash.
std::string PercentileText(int percentage) {
  if (percentage <= 0) return "-";
  if (percentage <= 50) return fmt::format("Top\n{0} %", percentage);
  if (percentage <= 75) return "Bottom\n50 %";
  if (percentage <= 90) return "Bottom\n25 %";
  return percentage <= 95 ? "Bottom\n10 %" : "Bottom\n5 %";
}

}  // namespace

VANTORA_COMPONENT(SocialPlayerGUI);

void SocialPlayerGUI::Describe(Type<SocialPlayerGUI>& type) {
  using T = SocialPlayerGUI;
  type.Field("PhotoSprite", &T::PhotoSprite)
      .Field("PlayerRank", &T::PlayerRank)
      .Field("NameLabel", &T::NameLabel)
      .Field("ScoreLabel", &T::ScoreLabel)
      .Field("ScoreStaticLabel", &T::ScoreStaticLabel)
      .Field("LastScoreLabel", &T::LastScoreLabel)
      .Field("LastScoreStaticLabel", &T::LastScoreStaticLabel)
      .Field("OrderLabel", &T::OrderLabel)
      .Field("InviteButton", &T::InviteButton)
      .Field("ChallengeButton", &T::ChallengeButton)
      .Field("ChatButton", &T::ChatButton)
      .Field("ChallengeSentTexture", &T::ChallengeSentTexture)
      .Field("ChatNotify", &T::ChatNotify)
      .Watch("player_name", &T::player_name);
}

// With no info the name and photo are blanked, but `player_id`, `player_name` and `fb_id` keep
// their earlier values.
void SocialPlayerGUI::ShowIdentity(const SocialPlayerInfo* info) {
  if (NameLabel) NameLabel->SetEmojiText(info ? info->Name : "");
  if (PhotoSprite) PhotoSprite->SetTexture(info ? info->Photo : nullptr);
  SetShown(ChatNotify, false);
  if (!info) return;
  player_id = info->ID;
  player_name = info->Name;
  fb_id = info->FB_id;
}

void SocialPlayerGUI::ShowLastScore(bool shown) {
  SetShown(LastScoreLabel, shown);
  SetShown(LastScoreStaticLabel, shown);
  if (shown) SetNumber(LastScoreLabel, score_value);
}

void SocialPlayerGUI::ShowStanding(const SocialPlayerInfo* info, PlayerType type, const std::string& order, int score) {
  ShowIdentity(info);
  // For a friend to invite, both labels keep their text; without info they are blanked whatever
  // the type.
  if (!info || type != PlayerType::FriendToInvite) {
    SetText(OrderLabel, info ? order : "");
    SetText(ScoreLabel, info ? std::to_string(score) : "");
  }
  // A `score_value` of -1 stands for no last score.
  ShowLastScore(type == PlayerType::LoggedPlayer && score_value != -1);
  if (PlayerRank) PlayerRank->SetTexture(info ? PhotoLoader::GetRankPhoto(info->Rank()) : nullptr);
  SetShown(InviteButton, false);
}

void SocialPlayerGUI::FillPlayerInfo(const LeaderBoardPlayerInfo* info, PlayerType type, bool show_challenge, bool) {
  ShowStanding(info, type, info ? std::to_string(info->Position) : "", info ? info->Score : 0);
  SetShown(ChallengeButton, show_challenge);
}

void SocialPlayerGUI::FillLeaderboardPlayerInfo(const LeaderBoardPlayerInfo* info, PlayerType type,
                                                std::string score_name, int value, bool show_challenge, bool) {
  // Both must be stored before the call below, since `ShowStanding` reads `score_value` to decide
  // on the last score.
  score_type = std::move(score_name);
  score_value = value;
  FillPlayerInfo(info, type, show_challenge, false);
}

// The order label carries the percentile band here instead of a position.
void SocialPlayerGUI::FillPlayerInfo(const SocialPlayerInfo* info, PlayerType type, int score, int percentage) {
  ShowStanding(info, type, PercentileText(percentage), score);
  SetShown(ChallengeButton, false);
}

// An invitation has no standing, so the score and order labels are not touched.
void SocialPlayerGUI::FillPlayerInfo(const SocialPlayerInfo* info, PlayerType) {
  ShowIdentity(info);
  SetShown(ChallengeButton, false);
  SetShown(InviteButton, true);
}

// Keeps shared ownership, so a photo that another holder puts into the player is noticed by
// `OnFrame`.
void SocialPlayerGUI::FillChatPlayerInfo(std::shared_ptr<SocialPlayerInfo> info) {
  player = std::move(info);
  ShowIdentity(player.get());
  empty_photo = !player || !player->Photo;
}

// Call it after a filler that goes through `ShowStanding`, which writes the same label.
void SocialPlayerGUI::FillPlayerInfoPosition(int position) { SetNumber(OrderLabel, position); }

// The photo and rank pictures are not cleared here.
void SocialPlayerGUI::FillEmptyLine() {
  if (NameLabel) NameLabel->SetEmojiText("...");
  for (UILabel* label : {ScoreLabel, OrderLabel, ScoreStaticLabel}) SetText(label, "");
  ShowLastScore(false);
  SetShown(ChallengeButton, false);
  SetShown(InviteButton, false);
}

void SocialPlayerGUI::OnFrame() {
  if (!empty_photo || !player) return;
  if (!player->Photo && !player->PhotoID.empty()) {
    // A photo missing from the cache stays missing until a photo is saved or the player's version changes, so the
    // file is looked for again only then rather than every frame.
    auto wanted = std::tuple(player->PhotoID, player->PhotoVersion, PhotoLoader::SavedPhotos());
    if (wanted != looked_for) {
      player->Photo = PhotoLoader::LoadPhoto(player->PhotoID, player->PhotoVersion);
      looked_for = std::move(wanted);
    }
  }
  if (PhotoSprite) PhotoSprite->SetTexture(player->Photo);
  // Ends the polling once a photo is there, or at once when there is no sprite to show it on.
  empty_photo = PhotoSprite && !player->Photo;
}

}  // namespace vantora
