/*
 * Registers the drop counts as named fields and reads them from JSON. A text that is not an object
 * changes nothing, and an absent key leaves its count at the default or at what was set before.
 */
#include "game/destruction/bonus_manager_info.h"

#include "engine/math/scalar.h"
#include "engine/world/type.h"
#include "game/core/qyr_json.h"

namespace vantora {

void BonusManagerInfo::Describe(Type<BonusManagerInfo>& type) {
  type.Field("coins_cnt", &BonusManagerInfo::coins_cnt)
      .Field("ground_coins_cnt", &BonusManagerInfo::ground_coins_cnt)
      .Field("health_cnt", &BonusManagerInfo::health_cnt)
      .Field("life_cnt", &BonusManagerInfo::life_cnt)
      .Field("weapon_cnt", &BonusManagerInfo::weapon_cnt)
      .Field("side_planes_cnt", &BonusManagerInfo::side_planes_cnt)
      .Field("sw_rockets_cnt", &BonusManagerInfo::sw_rockets_cnt)
      .Field("sw_timewarp_cnt", &BonusManagerInfo::sw_timewarp_cnt)
      .Field("sw_lighting_cnt", &BonusManagerInfo::sw_lighting_cnt)
      .Field("sw_shield_cnt", &BonusManagerInfo::sw_shield_cnt)
      .Field("gem_percent_propability", &BonusManagerInfo::gem_percent_propability);
}

bool BonusManagerInfo::Deserialize(const std::string& json) {
  const std::optional<JsonObject> counts = QyrJSON::dictionaryFromJson(json);
  if (!counts) return false;
  const auto read = [&](std::string_view key, int& count) {
    const JsonValue* value = counts->Find(key);
    // A value that is not a number is passed over like an absent key, and the call still returns
    // true. The text {"firepower_cnt": 2} sets weapon_cnt to 2 and leaves the other ten counts
    // alone.
    if (value && value->AsNumber()) count = ToInt(*value->AsNumber());
  };
  read("coins_cnt", coins_cnt);
  read("ground_coins_cnt", ground_coins_cnt);
  read("health_cnt", health_cnt);
  read("life_cnt", life_cnt);
  // The JSON calls this count firepower_cnt and the last one gem_percent, unlike the field names
  // in Describe, so renaming a member must not change these keys.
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
