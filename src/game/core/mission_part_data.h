#pragma once

#include <optional>

#include "engine/world/component.h"
#include "game/core/mission_part.h"
#include "game/destruction/bonus_manager_info.h"
#include "game/progress/currency_type.h"

namespace vantora {

struct GameDataItem;

/// One offer to go on after dying.
struct ReviveInfo {
  static void Describe(Type<ReviveInfo>& type);
  /// From {"price_1": 2, "currency_1": "CT_GEMS", "video_1": 0, ...} up to 9. Nothing if the text is malformed.
  static std::optional<std::vector<ReviveInfo>> Deserialize(std::string_view text);

  int price = 0;  ///< 0 means that there is no such offer.
  CurrencyType currency = CurrencyType::CT_GEMS;
  int video_ad = 0;  ///< 2 offers a video in place of the price.
};

/// The values of a `MissionPartData`.
struct MissionTuning {
  float enemy_health = 1;
  float enemy_health_inc = 0;  ///< Growth along the mission.
  float enemy_attack_power = 1;
  float enemy_attack_power_inc = 0;
  float event_enemy_attack_power_mp = 1;
  float event_enemy_health_mp = 1;
  float boss_health_mp = 1;
  float boss_bomb_damage_mp = -1;  ///< -1 takes the game-wide default.
  BonusManagerInfo spawn_bonus;
  std::vector<ReviveInfo> revive_list;  ///< In the order offered; empty means no revive.
  float speed_min = 1;                  ///< The time scale at the start.
  float speed_max = 1;                  ///< The time scale from three minutes on.
  int planes_shoots_cnt = 1;            ///< 0: enemy planes hold fire. 1, 2: they use their reduced shot counts.
  int gold_stars = 0;                   ///< What the player must own of `currency_type` to play.
  CurrencyType currency_type = CurrencyType::CT_GOLD_STAR;
  std::string lock_mission;
  int static_pos = 1;                    ///< A side event's place around its mission on the map.
  int firepower = -1;                    ///< A level that the event forces; -1 for none.
  int side_planes = -2;                  ///< A wingman level that the event forces; -1 no wingmen, -2 not forced.
  int special_weapon = -1;               ///< The most super-cannon rounds; -1 for no limit.
  int tail_gunner = -1;                  ///< The most tail-gunner rounds; -1 for no limit.
  std::vector<float> cycle_weapon_time;  ///< Seconds that each cycled weapon stays.
  int reward_coins = 0;
  int reward_gems = 0;
};

/// The tuning of one mission part at one difficulty. The campaign's are below `Missions`; events carry copies.
class MissionPartData : public Component, public MissionTuning {
 public:
  static void Describe(Type<MissionPartData>& type);

  MissionPart mission_part;
  std::size_t hash_code = 0;  ///< Of the part's identifier; only set in the campaign's.

  void InitDefaults();
  /// Takes the values that the item has, and stops without a word at the first bad one.
  void Deserialize(const GameDataItem& item);
  void AssignFrom(const MissionPartData& source);
  int GetGoldStars() const { return gold_stars; }
  bool HasEnoughGoldStars() const;
};

}  // namespace vantora
