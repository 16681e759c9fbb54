/*
 * Turns the JSON values of a game-data item into the tuning of one mission part, including its
 * revive offers and its price. MissionPartData::Deserialize hands the values to ReadTuning, which
 * runs a small reader for each key and stops at the first one that answers false. Reading does not
 * bring back defaults for missing keys in general, so a caller that wants no leftovers runs
 * InitDefaults first. AssignFrom copies tuning from one part to another, and HasEnoughGoldStars
 * holds the price against the player's inventory.
 */
#include "game/core/mission_part_data.h"

#include "engine/world/type.h"
#include "game/progress/game_data_item.h"
#include "game/progress/player_inventory.h"

namespace vantora {

VANTORA_COMPONENT(MissionPartData);

namespace {

constexpr int kMostRevives = 9;
constexpr int kMostCycleTimes = 10;
constexpr int kHighestWingmanLevel = 10;

// Each of these reads one value into a field. An absent value changes nothing; a bad one answers false.

template <class Number>
bool ReadNumber(const JsonObject& values, std::string_view key, Number& field) {
  const JsonValue* value = values.Find(key);
  // A missing key answers true and a value that is not a number answers false, both without
  // touching the field.
  if (!value || !value->AsNumber()) return !value;
  if constexpr (std::is_integral_v<Number>) {
    field = ToInt(*value->AsNumber());
  } else {
    field = static_cast<float>(*value->AsNumber());
  }
  return true;
}

bool ReadText(const JsonObject& values, std::string_view key, std::string& field) {
  if (const JsonValue* value = values.Find(key)) field = value->ToText();
  // Text cannot fail, since a value of another kind is converted; the constant answer lets this
  // stand in the && chain of ReadTuning.
  return true;
}

void ReadCurrency(const JsonObject& values, std::string_view key, CurrencyType& field) {
  if (const JsonValue* value = values.Find(key)) field = QyrJSON::parseEnum<CurrencyType>(value->ToText());
}

bool ReadBonuses(const JsonObject& values, BonusManagerInfo& field) {
  const JsonValue* value = values.Find("spawn_bonus");
  // The bonuses are a string inside the JSON with a format of its own, so a value that is not a
  // string is bad.
  return !value || (value->AsString() && field.Deserialize(*value->AsString()));
}

bool ReadRevives(const JsonObject& values, std::vector<ReviveInfo>& field) {
  const JsonValue* value = values.Find("revive");
  if (!value || !value->AsString()) return !value;
  const auto offers = ReviveInfo::Deserialize(*value->AsString());
  // The list is replaced whole or not at all: malformed text keeps the old offers, while a
  // well-formed text without prices empties the list.
  if (offers) field = *offers;
  return offers.has_value();
}

bool ReadPrice(const JsonObject& values, MissionTuning& tuning) {
  if (!values.Find("price")) return true;
  if (!ReadNumber(values, "price", tuning.gold_stars)) return false;
  // A price without a currency means gold stars, even if the field held another currency before. A
  // currency without a price is ignored, because the method has returned by then.
  tuning.currency_type = CurrencyType::CT_GOLD_STAR;
  ReadCurrency(values, "currency", tuning.currency_type);
  return true;
}

/// Remote data counts the levels from 1, with 0 for no wingmen.
bool ReadSidePlanes(const JsonObject& values, int& field) {
  if (!values.Find("side_planes")) return true;
  if (!ReadNumber(values, "side_planes", field)) return false;
  // Shifts to the field's own scale, where -1 is no wingmen: 0 becomes -1, 3 becomes 2, and 50 is
  // clamped to 11 and becomes 10. The clamp also keeps a negative number from landing on -2, which
  // means not forced.
  field = Clamp(field, 0, kHighestWingmanLevel + 1) - 1;
  return true;
}

bool ReadCycleTimes(const JsonObject& values, std::vector<float>& field) {
  std::vector<float> times;
  for (int n = 1; n <= kMostCycleTimes; ++n) {
    const std::string key = "cycle_weapon_time_" + std::to_string(n);
    // The first gap ends the list: with times 1, 2 and 4 present, only 1 and 2 are read.
    if (!values.Find(key)) break;
    if (!ReadNumber(values, key, times.emplace_back())) return false;
  }
  // Times are gathered apart from the field, so a bad one leaves the old list whole, and having
  // none at all does not clear it.
  if (!times.empty()) field = std::move(times);
  return true;
}

// The && chain makes the order of the readers matter. If speed_min is bad, everything from
// enemy_health to the price has already been taken, while speed_max and all that follow keep their
// former values. The generic lambda lets one call serve both int and float fields.
bool ReadTuning(const JsonObject& values, MissionTuning& tuning) {
  const auto number = [&values](std::string_view key, auto& field) { return ReadNumber(values, key, field); };
  return number("enemy_health", tuning.enemy_health) && number("enemy_health_inc", tuning.enemy_health_inc) &&
         number("enemy_attack_power", tuning.enemy_attack_power) &&
         number("enemy_attack_power_inc", tuning.enemy_attack_power_inc) &&
         number("event_enemy_attack_power_mp", tuning.event_enemy_attack_power_mp) &&
         number("event_enemy_health_mp", tuning.event_enemy_health_mp) &&
         number("boss_health_mp", tuning.boss_health_mp) && number("boss_bomb_damage_mp", tuning.boss_bomb_damage_mp) &&
         ReadBonuses(values, tuning.spawn_bonus) && ReadRevives(values, tuning.revive_list) &&
         ReadPrice(values, tuning) && number("speed_min", tuning.speed_min) && number("speed_max", tuning.speed_max) &&
         number("planes_shoots_cnt", tuning.planes_shoots_cnt) &&
         ReadText(values, "lock_mission", tuning.lock_mission) && number("static_pos", tuning.static_pos) &&
         number("firepower", tuning.firepower) && ReadSidePlanes(values, tuning.side_planes) &&
         number("special_weapon", tuning.special_weapon) && number("tail_gunner", tuning.tail_gunner) &&
         ReadCycleTimes(values, tuning.cycle_weapon_time) && number("reward_coins", tuning.reward_coins) &&
         number("reward_gems", tuning.reward_gems);
}

}  // namespace

void ReviveInfo::Describe(Type<ReviveInfo>& type) {
  type.Field("price", &ReviveInfo::price)
      .Field("currency", &ReviveInfo::currency)
      .Field("video_ad", &ReviveInfo::video_ad);
}

std::optional<std::vector<ReviveInfo>> ReviveInfo::Deserialize(std::string_view text) {
  const std::optional<JsonObject> values = QyrJSON::dictionaryFromJson(text);
  if (!values) return std::nullopt;
  std::vector<ReviveInfo> offers;
  for (int n = 1; n <= kMostRevives; ++n) {
    const std::string number = std::to_string(n);
    // Gaps are skipped here, unlike in the cycle times: price_1 and price_3 give two offers, in
    // that order. Only a price key creates an offer, so a currency or video without one is
    // ignored.
    if (!values->Find("price_" + number)) continue;
    ReviveInfo& offer = offers.emplace_back();
    if (!ReadNumber(*values, "price_" + number, offer.price) ||
        !ReadNumber(*values, "video_" + number, offer.video_ad)) {
      // One bad number discards all the offers, including those already read.
      return std::nullopt;
    }
    ReadCurrency(*values, "currency_" + number, offer.currency);
    // Out-of-range numbers are pulled in, not refused: a price of -5 becomes 0 and a video value
    // of 5 becomes 2.
    offer.price = std::max(offer.price, 0);
    offer.video_ad = Clamp(offer.video_ad, 0, 2);
  }
  return offers;
}

// Leaves out hash_code, which Missions::OnCreate works out from mission_part.
void MissionPartData::Describe(Type<MissionPartData>& type) {
  type.Field("mission_part", &MissionPartData::mission_part)
      .Field("enemy_health", &MissionPartData::enemy_health)
      .Field("enemy_health_inc", &MissionPartData::enemy_health_inc)
      .Field("enemy_attack_power", &MissionPartData::enemy_attack_power)
      .Field("enemy_attack_power_inc", &MissionPartData::enemy_attack_power_inc)
      .Field("event_enemy_attack_power_mp", &MissionPartData::event_enemy_attack_power_mp)
      .Field("event_enemy_health_mp", &MissionPartData::event_enemy_health_mp)
      .Field("boss_health_mp", &MissionPartData::boss_health_mp)
      .Field("boss_bomb_damage_mp", &MissionPartData::boss_bomb_damage_mp)
      .Field("spawn_bonus", &MissionPartData::spawn_bonus)
      .Field("revive_list", &MissionPartData::revive_list)
      .Field("speed_min", &MissionPartData::speed_min)
      .Field("speed_max", &MissionPartData::speed_max)
      .Field("planes_shoots_cnt", &MissionPartData::planes_shoots_cnt)
      .Field("gold_stars", &MissionPartData::gold_stars)
      .Field("currency_type", &MissionPartData::currency_type)
      .Field("lock_mission", &MissionPartData::lock_mission)
      .Field("static_pos", &MissionPartData::static_pos)
      .Field("firepower", &MissionPartData::firepower)
      .Field("side_planes", &MissionPartData::side_planes)
      .Field("special_weapon", &MissionPartData::special_weapon)
      .Field("tail_gunner", &MissionPartData::tail_gunner)
      .Field("cycle_weapon_time", &MissionPartData::cycle_weapon_time)
      .Field("reward_coins", &MissionPartData::reward_coins)
      .Field("reward_gems", &MissionPartData::reward_gems);
}

// Assigns only the MissionTuning base, so mission_part and hash_code survive and the part can
// still be found.
void MissionPartData::InitDefaults() { static_cast<MissionTuning&>(*this) = MissionTuning(); }

void MissionPartData::Deserialize(const GameDataItem& item) {
  if (item.Values) ReadTuning(*item.Values, *this);
}

void MissionPartData::AssignFrom(const MissionPartData& source) {
  // Saved before the base is overwritten, because a source without cycle times must not wipe the
  // ones this part has. The hash_code is not copied either.
  const std::vector<float> own_cycle_times = cycle_weapon_time;
  static_cast<MissionTuning&>(*this) = source;
  if (cycle_weapon_time.empty()) cycle_weapon_time = own_cycle_times;
  mission_part = source.mission_part;
}

bool MissionPartData::HasEnoughGoldStars() const {
  // With a price of 0 the inventory is not asked at all. Otherwise the balance is that of
  // currency_type, so despite the name the price may be in gems.
  return gold_stars == 0 || PlayerInventory::GetCurrency(currency_type) >= gold_stars;
}

}  // namespace vantora
