#pragma once

#include <string>
#include <string_view>

namespace vantora {

/// A kind of player id. Its name is the profile column that holds such ids.
class SocialTypes {
 public:
  static const SocialTypes Backend;  ///< The game's own player id.
  static const SocialTypes Facebook;
  static const SocialTypes GameCenter;
  static const SocialTypes GooglePlay;
  static const SocialTypes PlatformMainSocial;  ///< The games service.

  std::string ToString() const { return std::string(m_name); }
  bool operator==(const SocialTypes&) const = default;

 private:
  constexpr explicit SocialTypes(std::string_view name) : m_name(name) {}

  std::string_view m_name;
};

inline constexpr SocialTypes SocialTypes::Backend{"player_id"};
inline constexpr SocialTypes SocialTypes::Facebook{"fb_id"};
inline constexpr SocialTypes SocialTypes::GameCenter{"gc_id"};
inline constexpr SocialTypes SocialTypes::GooglePlay{"gp_id"};
inline constexpr SocialTypes SocialTypes::PlatformMainSocial = GooglePlay;

}  // namespace vantora
