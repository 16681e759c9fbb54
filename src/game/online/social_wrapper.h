#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantora {

struct SocialPlayerInfo;

/// An account of the player's at an outside service.
class SocialWrapper : public std::enable_shared_from_this<SocialWrapper> {
 public:
  using Done = std::function<void()>;
  using PlayerLoaded = std::function<void(std::shared_ptr<SocialPlayerInfo>)>;

  static constexpr int photoSize = 200;  ///< The side of a profile photo, in pixels.

  virtual ~SocialWrapper() = default;

  virtual bool IsLoggedIn() const = 0;
  /// The player left the account within the game, though the service may still be signed in.
  virtual bool IsLoggedOut() { return false; }
  virtual void SetLoggedOut(bool logged_out) {}
  /// Silently. `done` may be empty, and says nothing of the result: ask `IsLoggedIn`.
  virtual void LogIn(Done done) = 0;
  virtual void LogInWithPrompt(Done done) = 0;
  virtual void LogOut() = 0;
  /// Fills `Player` and hands it over; it may be none.
  virtual void LoadPlayerInfo(PlayerLoaded loaded) = 0;
  virtual void SendAchievement(const std::string& id, int percentage) = 0;
  virtual void ShowAchievementsUI() {}
  virtual void ShowLeaderboardUI() {}

  bool FriendsInfoLoaded = false;
  bool login_waiting = false;
  std::vector<std::shared_ptr<SocialPlayerInfo>> Friends;
  std::shared_ptr<SocialPlayerInfo> Player;
};

/// The account at the platform's games service.
class GooglePlayWrapper : public SocialWrapper {
 public:
  explicit GooglePlayWrapper(std::string leaderboard_id);

  bool IsLoggedIn() const override;
  bool IsLoggedOut() override;
  void SetLoggedOut(bool logged_out) override { userLoggedOut = logged_out; }
  void LogIn(Done done) override { SignIn(false, std::move(done)); }
  void LogInWithPrompt(Done done) override { SignIn(true, std::move(done)); }
  void LogOut() override;
  void LoadPlayerInfo(PlayerLoaded loaded) override;
  void SendAchievement(const std::string& id, int percentage) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;

  std::string leaderboardID;

 private:
  void SignIn(bool prompt, Done done);

  bool userLoggedOut = false;
};

/// The place for a social network's account. It never signs in.
class FacebookWrapper : public SocialWrapper {
 public:
  void Init(Done done);

  bool IsLoggedIn() const override { return false; }
  void LogIn(Done done) override;
  void LogInWithPrompt(Done done) override { LogIn(std::move(done)); }
  void LogOut() override;
  void LoadPlayerInfo(PlayerLoaded loaded) override;
  void SendAchievement(const std::string& id, int percentage) override {}

  bool AllFriendsInfoLoaded = false;
  std::vector<std::shared_ptr<SocialPlayerInfo>> AllFriends;
};

}  // namespace vantora
