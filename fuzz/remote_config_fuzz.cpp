// The remote configuration: the cached table of items and every reader of an item's values, from mission tuning to
// weapon prices.
#include "fuzz_world.h"
#include "game/core/mission_part_data.h"
#include "game/destruction/bonus_manager_info.h"
#include "game/player/player_weapon_upgrade_info.h"
#include "game/progress/game_data_wrapper.h"

using namespace vantora;

// Turns the input into configuration items in one of two ways, then passes each item to the
// readers, whatever its key. Nothing is compared: a run fails only if a reader crashes or throws.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartFuzzWorld();
  const std::string_view text = TextOf(data, size);
  GameDataWrapper::Items.clear();
  if (const std::optional<JsonObject> table = QyrJSON::dictionaryFromJson(text)) {
    for (const auto& [key, values] : table->Members()) {
      // A value that is not an object still gives an item, with its key and no values, so the
      // readers meet that case too.
      GameDataWrapper::Items.push_back({key, values.AsObject() ? std::optional(*values.AsObject()) : std::nullopt});
    }
  } else {
    // A row as the server sends it: a key, then its values as text.
    const std::size_t end = text.find('\n');
    // For "a", a line break and "{}", the key is "a" and the values are "{}". Without a line break
    // the whole text is the key. The test for npos matters, as npos + 1 wraps to 0 and would hand
    // the whole text over as values too.
    GameDataWrapper::Items.push_back(
        {std::string(text.substr(0, end)), QyrJSON::dictionaryFromJson(end == text.npos ? "" : text.substr(end + 1))});
  }

  // One set of objects takes all items in turn, so each item is read over what the earlier ones
  // left behind.
  const Ref<Object> holder = Object::Create("tuning");
  const Ref<MissionPartData> tuning = holder->Add<MissionPartData>();
  const Ref<PlayerWeaponUpgradeInfo> upgrade = holder->Add<PlayerWeaponUpgradeInfo>();
  for (const GameDataItem& item : GameDataWrapper::Items) {
    tuning->Deserialize(item);
    for (int level = 0; level < 12; ++level) upgrade->Deserialize(item, level);
    upgrade->GetPrice();
    // The type of the second argument picks the variant: a float, an integer, then text.
    GameDataWrapper::DeserializeKey(item.Key, 1.f);
    GameDataWrapper::DeserializeKey(item.Key, 1);
    GameDataWrapper::DeserializeKey(item.Key, "");
    const JsonValue* value = item.Find("value");
    if (value && value->AsString()) {
      ReviveInfo::Deserialize(*value->AsString());
      BonusManagerInfo().Deserialize(*value->AsString());
      // Compared both ways round, so the unchecked text is parsed on either side.
      GameDataWrapper::CompareVersions(*value->AsString(), "1.5.3");
      GameDataWrapper::CompareVersions("1.5.3", *value->AsString());
    }
  }
  Destroy(holder.Get());
  RunFuzzFrame();
  return 0;
}
