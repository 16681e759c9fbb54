/*
 * Gives the game one way to sign in, sign out and read the player's profile for two services.
 * GooglePlayWrapper asks the games service and keeps its own note of a logout; FacebookWrapper
 * contacts nothing, answers at once and reports no player. In both, LogOut empties Player and
 * LoadPlayerInfo sets it anew.
 */
#include "game/online/social_wrapper.h"

#include "engine/render/texture.h"
#include "game/online/global_ex.h"
#include "game/online/qyr_logger.h"
#include "game/online/texture_scale.h"
#include "game/progress/social_player_info.h"
#include "services/games_service.h"
#include "services/services.h"

namespace vantora {
namespace {

Ref<Texture> MakeAvatar(const Image& image) {
  constexpr int kSide = SocialWrapper::photoSize;
  const Ref<Texture> avatar = Resources::Make<Texture>("avatar", image);
  // One side over the limit is enough, and both are then set to kSide, so a wide image is squeezed
  // into a square.
  if (image.width > kSide || image.height > kSide) TextureScale::Bilinear(*avatar, kSide, kSide);
  return avatar;
}

}  // namespace

GooglePlayWrapper::GooglePlayWrapper(std::string leaderboard_id) : leaderboardID(std::move(leaderboard_id)) {
  if (!Services::Games().Initialise()) QyrLogger::LogInfo("The games service is not available");
}

bool GooglePlayWrapper::IsLoggedIn() const {
  const GamesUser* user = Services::Games().CurrentUser();
  return user && user->authenticated;
}

bool GooglePlayWrapper::IsLoggedOut() {
  // Once nobody is signed in to the service the note is dropped, so the next user to sign in does
  // not start out as logged out.
  if (!IsLoggedIn()) userLoggedOut = false;
  return userLoggedOut;
}

void GooglePlayWrapper::SignIn(bool prompt, Done done) {
  FriendsInfoLoaded = false;
  login_waiting = true;
  // The callback shares ownership of the wrapper until the service answers, so the object must be
  // held by a shared_ptr. login_waiting is set before, because finish can run at once.
  const auto finish = [self = shared_from_this(), done] {
    self->login_waiting = false;
    if (done) done();
  };
  if (Services::Games().CurrentUser()) {
    Services::Games().SignIn(prompt, finish);
  } else {
    finish();
  }
}

void GooglePlayWrapper::LogOut() {
  Player = nullptr;
  FriendsInfoLoaded = false;
  Friends.clear();
  // The service's own session goes on; this flag is what tells the game not to use it.
  userLoggedOut = true;
}

void GooglePlayWrapper::LoadPlayerInfo(PlayerLoaded loaded) {
  Player = nullptr;
  if (const GamesUser* user = Services::Games().CurrentUser()) {
    Player = std::make_shared<SocialPlayerInfo>();
    Player->Name = user->name;
    Player->GP_2023_id = user->id;
    if (user->image) Player->Photo = MakeAvatar(*user->image);
  }
  loaded(Player);
}

void GooglePlayWrapper::SendAchievement(const std::string& id, int percentage) {
  Services::Games().ReportAchievement(id, percentage);
}

void GooglePlayWrapper::ShowAchievementsUI() { Services::Games().ShowAchievements(); }
void GooglePlayWrapper::ShowLeaderboardUI() { Services::Games().ShowLeaderboards(); }

void FacebookWrapper::Init(Done done) {
  Friends.clear();
  AllFriends.clear();
  if (done) done();
}

void FacebookWrapper::LogIn(Done done) {
  Player = nullptr;
  FriendsInfoLoaded = AllFriendsInfoLoaded = false;
  Init(std::move(done));
}

void FacebookWrapper::LogOut() {
  LogIn({});
  GlobalEx::FriendsNotPlayers.clear();
}

void FacebookWrapper::LoadPlayerInfo(PlayerLoaded loaded) {
  Player = nullptr;
  loaded(nullptr);
}

}  // namespace vantora
