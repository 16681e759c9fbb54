/*
 * Keeps the player's named values in memory and mirrors them in the device's plain store. Items
 * holds the values, and itemList is the index of names and type tags that tells a later run what
 * to load. The first access reads the index, or rebuilds it from the stored values if it cannot be
 * parsed, and then loads each item. Writes mark an item as neither uploaded nor saved, and go to
 * the device at once if AutoSaveOnDevice is set.
 */
#include "game/progress/cloud_list.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/stores.h"
#include "game/core/qyr_json.h"
#include "services/db_object.h"

namespace vantora {

// The label is built from PreFix because the parameter has been moved from by then, so PreFix has
// to be declared before it.
CloudList::CloudList(std::string prefix) : PreFix(std::move(prefix)), ItemListPrefsLabel(PreFix + "CloudItemList") {}

std::shared_ptr<CloudList> CloudList::Temporary(CloudItemMap items) {
  auto list = std::make_shared<CloudList>();
  // Marked as loaded so that Find never mixes in the device's items; with auto-saving off,
  // SetValue and DeleteKey leave the device alone too.
  list->LoadedFromDevice = true;
  list->AutoSaveOnDevice = false;
  list->Items = std::move(items);
  return list;
}

CloudItem* CloudList::Find(std::string_view itemKey) {
  LoadItemsFromDevice(false);
  const auto found = Items.find(itemKey);
  return found != Items.end() ? &found->second : nullptr;
}

int CloudList::GetInt(std::string_view itemKey, int defaultValue) {
  // Numbers are read through their text, so a float of 3.0 is "3" and can be read as an int. Text
  // that gives no number yields the default.
  return StoredNumber<int>(GetString(itemKey)).value_or(defaultValue);
}

float CloudList::GetFloat(std::string_view itemKey, float defaultValue) {
  return StoredNumber<float>(GetString(itemKey)).value_or(defaultValue);
}

bool CloudList::GetBool(std::string_view itemKey, bool defaultValue) {
  return ParseBool(GetString(itemKey)).value_or(defaultValue);
}

std::string CloudList::GetString(std::string_view itemKey, std::string_view defaultValue) {
  const CloudItem* item = Find(itemKey);
  return item ? TextOf(item->Value) : std::string(defaultValue);
}

void CloudList::SetValue(std::string_view itemKey, CloudValue value) {
  CloudItem* item = Find(itemKey);
  if (!item) {
    item = &(Items[std::string(itemKey)] = CloudItem(std::string(itemKey), std::move(value)));
    // A value made here has nothing to wait for; otherwise LocalDataDownloaded would turn false
    // with each new key.
    item->Downloaded = true;
  } else if (TextOf(item->Value) != TextOf(value)) {
    // ValueType keeps the original kind even if the new value is of another. Comparing as text
    // means that writing 3 over 3.0 changes nothing.
    item->Value = std::move(value);
  } else {
    return;
  }
  item->Uploaded = item->Saved = false;
  // An upload under way may have missed this change, so another one is requested.
  item->UploadAgain |= Uploading;

  if (!AutoSaveOnDevice) return;
  // A name already in the index needs only its value written, without a flush. A new one needs the
  // index as well, or the next start would not find it.
  if (itemList.contains(itemKey)) {
    item->SaveOnDevice(PreFix, false);
  } else {
    SaveItemsOnDevice();
  }
}

void CloudList::SetBookkeeping(const std::string& name, CloudValue value) {
  LoadItemsFromDevice(false);
  CloudItem& item = Items[name] = CloudItem(name, std::move(value));
  // Counts as uploaded, so it does not make LocalDataChanged report something to send.
  item.Uploaded = item.Downloaded = true;
}

void CloudList::DeleteKey(std::string_view itemKey) {
  if (!Find(itemKey)) return;
  // Copied out of the map because its name is still needed after the entry is gone.
  const CloudItem item = Items.extract(Items.find(itemKey)).mapped();
  if (!AutoSaveOnDevice) return;
  item.DeleteFromDevice(PreFix);
  itemList.erase(item.Name);
  WriteIndex();
  Stores::Flush();
}

void CloudList::ClearAllItems() {
  // Items that were never loaded would otherwise stay on the device.
  LoadItemsFromDevice(false);
  if (AutoSaveOnDevice) {
    for (const auto& [name, item] : Items) item.DeleteFromDevice(PreFix);
    Stores::Plain().Delete(ItemListPrefsLabel);
    Stores::Flush();
  }
  Items.clear();
  itemList.clear();
}

void CloudList::SetDownloaded(bool downloaded) {
  for (auto& [name, item] : Items) item.Downloaded = downloaded;
}

void CloudList::SetUploaded(bool uploaded) {
  for (auto& [name, item] : Items) item.Uploaded = uploaded;
}

bool CloudList::LocalDataChanged() {
  if (Uploading) return false;
  LoadItemsFromDevice(false);
  return std::ranges::any_of(Items, [](const auto& entry) { return !entry.second.Uploaded; });
}

bool CloudList::LocalDataDownloaded() const {
  // An empty list counts as not downloaded, although all_of alone would give true for it.
  return !Items.empty() && std::ranges::all_of(Items, [](const auto& entry) { return entry.second.Downloaded; });
}

bool CloudList::LocalDataSaved() const {
  return std::ranges::all_of(Items, [](const auto& entry) { return entry.second.Saved; });
}

bool CloudList::LoadItemsFromDevice(bool downloaded) {
  // Only the first call reads the device; later ones return here and ignore the argument.
  if (std::exchange(LoadedFromDevice, true)) return true;
  if (!ReadIndex()) RebuildIndex();
  for (const auto& [name, tag] : itemList) {
    CloudItem& item = Items[name] = CloudItem::LoadFromDevice(name, tag, PreFix);
    item.Saved = true;
    item.Downloaded = downloaded;
  }
  return true;
}

bool CloudList::ReadIndex() {
  const auto index = QyrJSON::dictionaryFromJson(Stores::Plain().GetString(ItemListPrefsLabel));
  if (!index) return false;
  for (const auto& [name, tag] : index->Members()) {
    // Names left out of the index are not loaded either.
    if (!CloudItem::ShouldKeyBeDeleted(name)) itemList[name] = tag.ToText();
  }
  return true;
}

void CloudList::RebuildIndex() {
  for (const auto& [name, kind] : CloudItem::FindOnDevice(PreFix)) {
    // The tag is inferred from the stored value, so a 64-bit item that holds 5 comes back as
    // "System.Int32".
    if (!CloudItem::ShouldKeyBeDeleted(name)) itemList[name] = TagOf(kind);
  }
  // Finding nothing, as on a first start, is not damage and leaves no warning.
  if (itemList.empty()) return;
  LogWarning("The index of the saved progress was damaged; {} items were recovered", itemList.size());
  WriteIndex();
}

void CloudList::WriteIndex() const {
  JsonObject index;
  for (const auto& [name, tag] : itemList) index.Set(name, tag);
  Stores::Plain().SetString(ItemListPrefsLabel, QyrJSON::jsonEncode(std::move(index)));
}

// SetUploaded does not clear Saved, so its new flags reach the device for already saved items only
// when all is true.
void CloudList::SaveItemsOnDevice(bool all) {
  bool wrote = false;
  bool index_changed = std::erase_if(itemList, [this](const auto& entry) { return !Items.contains(entry.first); });
  for (auto& [name, item] : Items) {
    if (all || !item.Saved) {
      item.SaveOnDevice(PreFix, false);
      wrote = true;
    }
    // An existing tag is kept. The |= matters, since a short-circuiting || would stop adding names
    // after the first change.
    index_changed |= itemList.try_emplace(name, TagOf(item.ValueType)).second;
  }
  if (index_changed) WriteIndex();
  if (wrote || index_changed) Stores::Flush();
}

}  // namespace vantora
