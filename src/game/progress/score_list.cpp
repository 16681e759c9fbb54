/*
 * Keeps one player's best scores in memory and mirrors them in the plain key-value store, where a
 * score has five keys and an index lists the names. HasKey, which the reads and writes of single
 * scores go through, loads the list on first use. SaveItemsOnDevice compares Items with itemList,
 * which stands for the index on the device, and writes what is new or changed. SetInt takes down
 * the Uploaded and Saved marks of an item, and those marks drive the later uploads and writes.
 */
#include "game/progress/score_list.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/stores.h"
#include "game/core/qyr_json.h"
#include "game/online/internet_time.h"
#include "game/progress/score_prefs.h"

namespace vantora {

namespace {

constexpr char kUploaded[] = "_uploaded";
constexpr char kCreated[] = "_createdAt";
constexpr char kRowId[] = "_objectId";
constexpr std::string_view kType = "_type";

std::string KeyOf(std::string_view prefix, std::string_view name, std::string_view suffix = "") {
  return fmt::format("{}scoreItem_{}{}", prefix, name, suffix);
}

}  // namespace

std::shared_ptr<ScoreItem> ScoreItem::LoadFromDevice(std::string name, std::string_view prefix) {
  KeyValueStore& store = Stores::Plain();
  const auto key = [&](std::string_view suffix) { return KeyOf(prefix, name, suffix); };
  auto item = std::make_shared<ScoreItem>();
  item->ObjectId = store.GetString(key(kRowId));
  item->value = store.GetInt(key(""));
  item->Uploaded = store.GetBool(key(kUploaded), true);
  item->score_type = static_cast<ScoreTypes>(store.GetInt(key(kType), Ordinal(ScoreTypes::Events)));
  item->CreatedAt = ParseTime(store.GetString(key(kCreated))).value_or(kMinTime);
  // RemoveOldDailyEventScores passes over kMinTime, so a daily score without a readable date would
  // not expire. It gets the present time, stored at once so that its lifetime does not start
  // afresh at the next load.
  if (item->score_type == ScoreTypes::Events && item->CreatedAt == kMinTime) {
    item->CreatedAt = InternetTime::UTCNow();
    store.SetString(key(kCreated), FormatTime(item->CreatedAt));
  }
  // The key lambda refers to name, so the move has to wait until the last key has been built.
  item->Name = std::move(name);
  item->Saved = true;
  return item;
}

void ScoreItem::SaveOnDevice(std::string_view prefix, bool saveAfterWrite) {
  KeyValueStore& store = Stores::Plain();
  store.SetInt(KeyOf(prefix, Name), value);
  store.SetBool(KeyOf(prefix, Name, kUploaded), Uploaded);
  store.SetString(KeyOf(prefix, Name, kCreated), FormatTime(CreatedAt));
  store.SetString(KeyOf(prefix, Name, kRowId), ObjectId);
  store.SetInt(KeyOf(prefix, Name, kType), Ordinal(score_type));
  Saved = true;
  if (saveAfterWrite) Stores::Flush();
}

void ScoreItem::DeleteFromDevice(std::string_view prefix) const {
  for (const std::string_view suffix : std::array<std::string_view, 5>{"", kUploaded, kCreated, kRowId, kType}) {
    Stores::Plain().Delete(KeyOf(prefix, Name, suffix));
  }
}

// The labels are built from PreFix, not from the parameter that was moved from, which works
// because the class declares PreFix before them.
ScoreList::ScoreList(std::string prefix)
    : PreFix(std::move(prefix)),
      ItemListPrefsLabel(PreFix + "ScoreItemList"),
      PlayerObjectIdPrefsLabel(PreFix + "ScorePrefsPlayerObjectId") {}

std::shared_ptr<ScoreList> ScoreList::Temporary() {
  auto list = std::make_shared<ScoreList>();
  list->LoadedFromDevice = true;
  list->AutoSaveOnDevice = false;
  return list;
}

bool ScoreList::HasKey(std::string_view itemKey) {
  LoadItemsFromDevice();
  return Items.contains(itemKey);
}

int ScoreList::GetInt(std::string_view itemKey, int defaultValue) {
  return HasKey(itemKey) ? Items.find(itemKey)->second->value : defaultValue;
}

void ScoreList::SetInt(std::string_view itemKey, ScoreTypes type, int value, bool overwriteValue) {
  // An equal score causes no new upload either: with 900 stored, 900 returns here and 950 goes on.
  // A name not yet known is stored whatever its value, even 0.
  if (HasKey(itemKey) && GetInt(itemKey) >= value && !overwriteValue) return;
  std::shared_ptr<ScoreItem>& item = Items[std::string(itemKey)];
  if (!item) item = std::make_shared<ScoreItem>();
  item->Name = itemKey;
  item->value = value;
  item->score_type = type;
  // A score raised here says nothing of the server's, so it leaves the item as read or unread as it was.
  item->Uploaded = item->Saved = false;
  if (AutoSaveOnDevice) SaveItemsOnDevice();
}

void ScoreList::DeleteKey(std::string_view itemKey) {
  if (!HasKey(itemKey)) return;
  const std::shared_ptr<ScoreItem> item = Items.extract(Items.find(itemKey)).mapped();
  // The name itself stays in itemList until SaveItemsOnDevice sees that Items lacks it and
  // rewrites the index.
  if (itemList.contains(item->Name)) item->DeleteFromDevice(PreFix);
}

void ScoreList::ClearAllItems() {
  LoadItemsFromDevice();
  for (const auto& [name, item] : Items) item->DeleteFromDevice(PreFix);
  Stores::Plain().Delete(PlayerObjectIdPrefsLabel);
  Stores::Plain().Delete(ItemListPrefsLabel);
  Stores::Flush();
  PlayerObjectId.clear();
  Items.clear();
  itemList.clear();
}

bool ScoreList::RemoveOldDailyEventScores() {
  const UtcTime cutoff = InternetTime::UTCNow() - std::chrono::days(ScorePrefs::event_scores_lifetime);
  // Names are collected first because DeleteKey takes entries out of the map that the loop walks.
  // At noon on the 20th the cutoff is noon on the 10th, and a score made at exactly that time
  // goes.
  std::vector<std::string> expired;
  for (const auto& [name, item] : Items) {
    const bool is_dated = item->score_type == ScoreTypes::Events && item->CreatedAt != kMinTime;
    if (is_dated && item->CreatedAt <= cutoff) expired.push_back(name);
  }
  for (const std::string& name : expired) DeleteKey(name);
  return !expired.empty();
}

void ScoreList::SetDownloaded(bool downloaded) {
  for (const auto& [name, item] : Items) item->Downloaded = downloaded;
}

bool ScoreList::LocalDataChanged() {
  // Items under way still have their Uploaded mark down, so a running upload would look like new
  // changes.
  if (Uploading) return false;
  LoadItemsFromDevice();
  return std::ranges::any_of(Items, [](const auto& entry) { return !entry.second->Uploaded; });
}

bool ScoreList::LocalDataDownloaded() const {
  return !Items.empty() && std::ranges::all_of(Items, [](const auto& entry) { return entry.second->Downloaded; });
}

bool ScoreList::LocalDataSaved() const {
  return std::ranges::all_of(Items, [](const auto& entry) { return entry.second->Saved; });
}

bool ScoreList::LoadItemsFromDevice() {
  // The flag goes up before the work, since RemoveOldDailyEventScores and SaveItemsOnDevice can
  // both lead back here and would otherwise recurse.
  if (std::exchange(LoadedFromDevice, true)) return true;
  if (PlayerObjectId.empty()) PlayerObjectId = Stores::Plain().GetString(PlayerObjectIdPrefsLabel);
  if (!ReadIndex()) RebuildIndex();
  for (const std::string& name : itemList) Items[name] = ScoreItem::LoadFromDevice(name, PreFix);
  if (RemoveOldDailyEventScores()) SaveItemsOnDevice();
  return true;
}

bool ScoreList::ReadIndex() {
  const auto index = QyrJSON::dictionaryFromJson(Stores::Plain().GetString(ItemListPrefsLabel));
  if (!index) return false;
  for (const auto& [name, unused] : index->Members()) itemList.insert(name);
  return true;
}

void ScoreList::RebuildIndex() {
  const std::string start = KeyOf(PreFix, "");
  for (const std::string& key : Stores::Plain().Keys()) {
    if (!key.starts_with(start)) continue;
    const std::string name = key.substr(start.size());
    // The type key tells a name from a name with a suffix. "scoreItem_Campaign" passes because
    // "scoreItem_Campaign_type" exists, while the latter would itself need
    // "scoreItem_Campaign_type_type" and is skipped.
    if (Stores::Plain().Has(KeyOf(PreFix, name, kType))) itemList.insert(name);
  }
  if (!itemList.empty()) WriteIndex();
}

void ScoreList::WriteIndex() const {
  JsonObject index;
  for (const std::string& name : itemList) index.Set(name, "0");
  Stores::Plain().SetString(ItemListPrefsLabel, QyrJSON::jsonEncode(std::move(index)));
}

void ScoreList::SaveItemsOnDevice() {
  LoadItemsFromDevice();
  bool wrote = false;
  bool index_changed = std::erase_if(itemList, [this](const std::string& name) { return !Items.contains(name); });
  for (const auto& [name, item] : Items) {
    const bool is_new = itemList.insert(name).second;
    // A name new to the index is written even if its item is marked saved, so that no indexed name
    // lacks its keys.
    if (is_new || !item->Saved) {
      item->SaveOnDevice(PreFix, false);
      wrote = true;
    }
    index_changed |= is_new;
  }
  if (index_changed) WriteIndex();
  Stores::Plain().SetString(PlayerObjectIdPrefsLabel, PlayerObjectId);
  // One flush serves the whole pass. A change of PlayerObjectId alone is set without a flush.
  if (wrote || index_changed) Stores::Flush();
}

}  // namespace vantora
