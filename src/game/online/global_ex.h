#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantora {

class FacebookWrapper;
class ScoreList;
struct SocialPlayerInfo;
class SocialWrapper;
template <class T>
class Type;

/// Online state that every scene shares.
class GlobalEx {
 public:
  static void Describe(Type<GlobalEx>& type);

  static inline bool isGameJustStarted = true;  ///< Until the first menu has synchronised the profile.
  static inline std::string gameVersion = "1.5.7";
  static inline std::string gameVersion_analytics = "1_5_7";
  static inline std::string dataVersion = "1.0.0";
  static inline bool s_android_tv = false;

  /// The local profile. It exists only while `SocialEx` does, so not during a mission.
  static inline std::shared_ptr<SocialPlayerInfo> player;
  static inline std::shared_ptr<FacebookWrapper> facebook;
  static inline std::shared_ptr<SocialWrapper> socialWrapper;  ///< The games service.

  static inline std::vector<std::shared_ptr<SocialPlayerInfo>> Friends;
  static inline std::map<std::string, std::shared_ptr<ScoreList>> FriendsScore;  ///< By player id.
  static inline std::vector<std::shared_ptr<SocialPlayerInfo>> FriendsNotPlayers;

  static bool HasFacebook() { return false; }
  static bool HasGameCenter() { return false; }
  static std::string GetLocalizedSocialConnectionError();
  static void ApplicationQuit();
};

class FixCultureRuntime {
 public:
  /// Makes the standard library read and write numbers and dates alike in every country.
  static void FixCulture();
};

}  // namespace vantora
