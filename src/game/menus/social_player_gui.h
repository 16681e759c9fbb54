#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "engine/world/component.h"

namespace vantora {

class EmojiLabel;
class LeaderBoardPlayerInfo;
struct SocialPlayerInfo;
class UILabel;
class UIPushButton;
class UITexture;

/// One player's line in a list. Any of its widgets may be none.
class SocialPlayerGUI : public Component {
 public:
  enum class PlayerType { LoggedPlayer, PlayingFriend, FriendToInvite, EventPlayer };

  static void Describe(Type<SocialPlayerGUI>& type);

  Ref<UITexture> PhotoSprite;
  Ref<UITexture> PlayerRank;
  Ref<EmojiLabel> NameLabel;
  Ref<UILabel> ScoreLabel;
  Ref<UILabel> ScoreStaticLabel;  ///< The score's caption.
  Ref<UILabel> LastScoreLabel;
  Ref<UILabel> LastScoreStaticLabel;
  Ref<UILabel> OrderLabel;  ///< The position.
  Ref<UIPushButton> InviteButton;
  Ref<UIPushButton> ChallengeButton;
  Ref<UIPushButton> ChatButton;
  Ref<UITexture> ChallengeSentTexture;
  Ref<Object> ChatNotify;

  // Run-time state: whom it shows.
  std::string player_id;
  std::string player_name;
  std::string fb_id;
  std::string score_type;
  int score_value = -1;

  // Null leaves the line empty.
  void FillPlayerInfo(const LeaderBoardPlayerInfo* info, PlayerType type, bool show_challenge, bool show_chat);
  void FillLeaderboardPlayerInfo(const LeaderBoardPlayerInfo* info, PlayerType type, std::string score_name, int value,
                                 bool show_challenge, bool show_chat);
  /// Shows the share of players who did better in place of a position; "-" unless it is positive.
  void FillPlayerInfo(const SocialPlayerInfo* info, PlayerType type, int score, int percentage);
  /// As an invitation.
  void FillPlayerInfo(const SocialPlayerInfo* info, PlayerType type);
  /// Looks for the photo in the cache until it is there.
  void FillChatPlayerInfo(std::shared_ptr<SocialPlayerInfo> info);
  void FillPlayerInfoPosition(int position);
  void FillEmptyLine();

  void OnFrame() override;

 private:
  void ShowIdentity(const SocialPlayerInfo* info);
  void ShowStanding(const SocialPlayerInfo* info, PlayerType type, const std::string& order, int score);
  void ShowLastScore(bool shown);

  std::shared_ptr<SocialPlayerInfo> player;
  bool empty_photo = false;
  /// The photo id, version and `PhotoLoader::SavedPhotos()` when the cache was last looked in.
  std::tuple<std::string, int, int> looked_for{"", 0, -1};
};

}  // namespace vantora
