/*
 * Keeps the remote configuration in memory and on the device, and renews it when the server has a
 * later version. The update waits for the connection check, compares versions, downloads both
 * tables, stores them and then raises the signal. Readers look values up by key and get their
 * default for whatever is missing or of the wrong kind. A failed or empty download leaves the
 * present items in place.
 */
#include "game/progress/game_data_wrapper.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/platform/stores.h"
#include "game/online/connection_checker.h"
#include "game/online/mission_manager.h"
#include "game/online/parse_db_adapter.h"
#include "game/online/pending.h"
#include "game/progress/scoped_flag.h"

namespace vantora {

VANTORA_CLASS_STATE(GameDataWrapper,
                    ClassState::StartingValues(GameDataWrapper::Items, GameDataWrapper::DataLoading,
                                               GameDataWrapper::DataDownloaded, GameDataWrapper::GameDataUpdated));

namespace {

constexpr const char* kItemClasses[] = {kMissionTuningClass, kSettingsClass};
// Stands in for a missing version on either side. If both are missing they are equal, and nothing
// is downloaded unless forced.
constexpr char kNoVersion[] = "1.0.0";

const JsonValue* ValueOf(std::string_view key) {
  const GameDataItem* item = GameDataWrapper::GetItem(key);
  return item ? item->Find("value") : nullptr;
}

// Null if the item, its "value" or a number in it is missing, so the callers need only one test
// for their default.
const double* NumberOf(std::string_view key) {
  const JsonValue* value = ValueOf(key);
  return value ? value->AsNumber() : nullptr;
}

}  // namespace

// The first match wins. The pointer leads into `Items` itself.
const GameDataItem* GameDataWrapper::GetItem(std::string_view item_key) {
  const auto found = std::ranges::find(Items, item_key, &GameDataItem::Key);
  return found != Items.end() ? &*found : nullptr;
}

float GameDataWrapper::DeserializeKey(std::string_view key, float default_value) {
  const double* number = NumberOf(key);
  return number ? static_cast<float>(*number) : default_value;
}

int GameDataWrapper::DeserializeKey(std::string_view key, int default_value) {
  const double* number = NumberOf(key);
  return number ? ToInt(*number) : default_value;
}

std::string GameDataWrapper::DeserializeKey(std::string_view key, std::string_view default_value) {
  const JsonValue* value = ValueOf(key);
  // A JSON null counts as missing; other kinds are turned into text.
  return value && !value->IsNull() ? value->ToText() : std::string(default_value);
}

bool GameDataWrapper::CompareVersions(std::string_view lower, std::string_view higher) {
  if (lower.empty() || higher.empty()) return false;
  const std::vector<std::string_view> low_parts = Split(lower, '.');
  const std::vector<std::string_view> high_parts = Split(higher, '.');
  for (std::size_t i = 0; i < low_parts.size(); ++i) {
    // Reached when all earlier parts are equal and `lower` has more: "1.2.1" counts as older than
    // "1.2".
    if (i >= high_parts.size()) return true;
    const auto low = ParseNumber<int>(low_parts[i]);
    const auto high = ParseNumber<int>(high_parts[i]);
    if (!low || !high) return true;
    // Parts compare as numbers, so "1.2" is older than "1.10". The first difference decides.
    if (*low != *high) return *low < *high;
  }
  return false;
}

std::string GameDataWrapper::GetVersionFromDevice() {
  const std::string version = Stores::Plain().GetString(s_GameDataLocalVersion);
  return version.empty() ? kNoVersion : version;
}

void GameDataWrapper::SaveItemsOnDevice(const std::vector<GameDataItem>& items) {
  JsonObject cache;
  // An item without values is stored as null, so its key survives and it loads again as an item
  // without values.
  for (const GameDataItem& item : items) cache.Set(item.Key, item.Values ? JsonValue(*item.Values) : JsonValue());
  Stores::Plain().SetString(s_GameDataLocalData, QyrJSON::jsonEncode(std::move(cache)));
}

bool GameDataWrapper::LoadItemsFromDevice() {
  Items.clear();
  const auto cache = QyrJSON::dictionaryFromJson(Stores::Plain().GetString(s_GameDataLocalData));
  if (!cache) return false;
  for (const auto& [key, values] : cache->Members()) {
    Items.push_back({key, values.AsObject() ? std::optional(*values.AsObject()) : std::nullopt});
  }
  return true;
}

void GameDataWrapper::GetVersionFromDB(std::function<void(std::string)> callback) {
  ParseDBAdapter::GetDBObject(Query(kVersionClass).Limit(1), [callback](ParseDBAdapter::Row row) {
    const auto version = [&](const char* column) { return row && row->Has(column) ? row->Text(column) : kNoVersion; };
    // The missions' version comes from the same row and is set before the callback runs.
    MissionManager::s_server_version = version("missions_version");
    callback(version("version"));
  });
}

void GameDataWrapper::LoadItemsFromDB(std::function<void(std::vector<GameDataItem>)> callback) {
  // Shared by the answers for both tables, which may come in either order; the copies of the
  // lambda keep it alive.
  struct Download {
    std::vector<GameDataItem> items;
    std::size_t pending = std::size(kItemClasses);
    bool complete = true;
  };
  const auto on_table = [download = std::make_shared<Download>(), callback](bool answered, ParseDBAdapter::Rows rows) {
    download->complete &= answered;
    for (const DBObject& row : rows) {
      if (!row.Has("Key") || !row.Has("Value")) continue;
      // A "Value" that is no JSON object still gives an item, one without values.
      download->items.push_back({row.Text("Key"), QyrJSON::dictionaryFromJson(row.Text("Value"))});
    }
    // With two tables the first answer takes this from 2 to 1 and returns; the second reaches 0
    // and calls back.
    if (--download->pending > 0) return;
    // One unread table discards the other's items as well, so half a configuration never replaces
    // the cache.
    if (!download->complete) download->items.clear();
    callback(std::move(download->items));
  };
  for (const char* table : kItemClasses) ParseDBAdapter::TryGetAllDBObjectsWithDbTimes(Query(table), on_table);
}

Routine GameDataWrapper::CheckVersionAndUpdateCR(bool force_reload) {
  const ScopedFlag loading(DataLoading);
  while (!ConnectionChecker::FirstTimeChecked()) co_await NextFrame();
  if (!ConnectionChecker::Connected()) co_return;

  const Pending<std::string> server_version;
  GetVersionFromDB(server_version);
  while (!server_version.Ready()) co_await NextFrame();
  // Device "1.2.0" against server "1.3.0" leads to a download; an equal or later device version
  // counts as current. Forcing skips the comparison.
  DataDownloaded = !force_reload && !CompareVersions(GetVersionFromDevice(), *server_version);
  if (DataDownloaded) co_return;

  const Pending<std::vector<GameDataItem>> items;
  LoadItemsFromDB(items);
  while (!items.Ready()) co_await NextFrame();
  // The stored version stays as it was, so the next check tries again.
  if (items->empty()) co_return;

  // Must come before the move below, which takes the items away.
  SaveItemsOnDevice(*items);
  Items = std::move(*items);
  // Written after the data: if the game stops in between, the old version remains and the next
  // check downloads again.
  Stores::Plain().SetString(s_GameDataLocalVersion, *server_version);
  DataDownloaded = true;
  // Comes last, so that listeners read the new items.
  OnGameDataUpdated();
}

}  // namespace vantora
