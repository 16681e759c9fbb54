#include "game/destruction/bonus_manager_info.h"

#include "engine/math/scalar.h"
#include "game/core/qyr_json.h"

namespace vantora {

bool BonusManagerInfo::Deserialize(const std::string& json) {
  const std::optional<JsonObject> counts = QyrJSON::dictionaryFromJson(json);
  if (!counts) return false;
  const auto read = [&](std::string_view key, int& count) {
    const JsonValue* value = counts->Find(key);
    if (value && value->AsNumber()) count = ToInt(*value->AsNumber());
  };
  read("coins_cnt", coins_cnt);
  read("ground_coins_cnt", ground_coins_cnt);
  read("health_cnt", health_cnt);
  read("life_cnt", life_cnt);
  read("firepower_cnt", weapon_cnt);
  read("side_planes_cnt", side_planes_cnt);
  read("sw_rockets_cnt", sw_rockets_cnt);
  read("sw_timewarp_cnt", sw_timewarp_cnt);
  read("sw_lighting_cnt", sw_lighting_cnt);
  read("sw_shield_cnt", sw_shield_cnt);
  read("gem_percent", gem_percent_propability);
  return true;
}

}  // namespace vantora
