#pragma once

#include "engine/world/component.h"
#include "game/core/game_enums.h"
#include "game/destruction/enemy_type.h"
#include "game/player/player_plane_type.h"
#include "game/progress/reward_type.h"

namespace vantora {

class Material;
class Sound;
class Texture;

/// The icons that menus and the display share, kept for the run. It switches its object off, so it needs one of its
/// own.
class GlobalResources : public Component {
 public:
  struct EventIcon {
    static void Describe(Type<EventIcon>& type);
    Ref<Texture> icon;
    eEnemyType enemy_type{};
  };
  struct RewardIcon {
    static void Describe(Type<RewardIcon>& type);
    Ref<Texture> icon;
    RewardType reward_type{};
  };
  struct AirplaneIcon {
    static void Describe(Type<AirplaneIcon>& type);
    Ref<Texture> icon;
    PlayerPlaneType airplane_type{};
  };
  struct EventFlagIcon {
    static void Describe(Type<EventFlagIcon>& type);
    Ref<Texture> icon;
    EventIconType event_icon_type{};
  };

  static void Describe(Type<GlobalResources>& type);

  std::vector<EventIcon> event_icons;
  std::vector<RewardIcon> reward_icons;
  std::vector<AirplaneIcon> airplane_icons;
  std::vector<EventFlagIcon> event_flag_icons;

  static inline Ref<GlobalResources> s_instance;

  // Each is none when nothing is listed.
  static Ref<Texture> GetEventIcon(eEnemyType type);
  static Ref<Texture> GetRewardIcon(RewardType type);
  static Ref<Texture> GetAirplaneIcon(PlayerPlaneType type);
  static Ref<Texture> GetEventFlagIcon(EventIconType type);

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;
};

/// Has assets loaded at once and kept for the run. It switches its object off, so it needs one of its own.
class PreloadSharedResources : public Component {
 public:
  static void Describe(Type<PreloadSharedResources>& type);

  std::vector<Ref<Texture>> textures;
  std::vector<Ref<Sound>> sounds;
  std::vector<Ref<Material>> materials_load;

  static inline Ref<Object> s_undestroyable_instance;

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;
};

}  // namespace vantora
