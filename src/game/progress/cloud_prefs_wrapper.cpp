/*
 * Offers the game's progress through static calls on one live list, and reconciles that list with
 * the server's copy. Plain reads and writes go straight to `Current`. A download loads the
 * device's items, compares versions, fetches the server's items only if they are newer and passes
 * them to the merge. Replacing the list raises a counter, by which a download still waiting
 * notices that its answer belongs to the former list.
 */
#include "game/progress/cloud_prefs_wrapper.h"

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "game/core/qyr_json.h"
#include "game/online/connection_checker.h"
#include "game/online/global_ex.h"
#include "game/online/pending.h"
#include "game/online/social_ex.h"
#include "game/progress/cloud_list.h"
#include "game/progress/social_player_info.h"

namespace vantora {

VANTORA_CLASS_STATE(CloudPrefsWrapper, ClassState::StartingValues(CloudPrefsWrapper::CloudDataReloaded,
                                                                  CloudPrefsWrapper::GetMissionPartIxFromEncodedId,
                                                                  CloudPrefsWrapper::s_replace_count));

namespace {

constexpr std::string_view kCampaignProgressKey = "last_played_mission_eid_unlocked";

// A real downloaded from the server is held as a double, so both kinds have to count.
bool IsReal(CloudKind kind) { return kind == CloudKind::kFloat || kind == CloudKind::kDouble; }

/// Numbers keep the greater value and the campaign the further part; booleans and texts take the server's.
void MergeItem(CloudList& live, CloudList& server, const std::string& name) {
  // Both lists must hold the name, as `at` throws otherwise. `MergeData` calls this only for names
  // found on both sides.
  const CloudKind ours = live.Items.at(name).ValueType;
  const CloudKind theirs = server.Items.at(name).ValueType;
  if (name == kCampaignProgressKey) {
    const auto& index_of = CloudPrefsWrapper::GetMissionPartIxFromEncodedId;
    // Encoded ids are compared by their place in the campaign, not by their own size: at places 3
    // and 7 the server's id wins. Without the callback ours stays.
    if (index_of && index_of(live.GetInt(name)) < index_of(server.GetInt(name))) live.SetInt(name, server.GetInt(name));
  } else if (ours == CloudKind::kBool) {
    live.SetBool(name, server.GetBool(name));
  } else if (IsReal(ours) || IsReal(theirs)) {
    // One real is enough to compare both as reals, so our integer 3 against 3.5 becomes 3.5 rather
    // than being cut to a whole number.
    if (live.GetFloat(name) < server.GetFloat(name)) live.SetFloat(name, server.GetFloat(name));
  } else if (theirs == CloudKind::kLong || ours == CloudKind::kLong || ours == CloudKind::kInt) {
    // Downloaded whole numbers are of kind `kLong`, whatever size they had on the device. Ours 9
    // against 12 becomes 12.
    if (live.GetInt(name) < server.GetInt(name)) live.SetInt(name, server.GetInt(name));
  } else if (theirs == CloudKind::kText && !server.GetString(name).empty()) {
    // An empty text from the server does not wipe ours.
    live.SetString(name, server.GetString(name));
  }
}

// All three are needed before a download, which reads the player's id right after this holds.
bool IsProfileReady() { return SocialEx::s_instance && SocialEx::s_instance->playerInfoLoaded && GlobalEx::player; }

}  // namespace

std::shared_ptr<CloudList> CloudPrefsWrapper::Current = std::make_shared<CloudList>();
// The live list is an object of its own, which a reset makes again rather than shares with the start.
VANTORA_CLASS_STATE(CloudList, ClassState::Reset(Lasting::kProcess,
                                                 [] { CloudPrefsWrapper::Current = std::make_shared<CloudList>(); }));

int CloudPrefsWrapper::GetInt(std::string_view itemKey, int defaultValue) {
  return Current->GetInt(itemKey, defaultValue);
}
float CloudPrefsWrapper::GetFloat(std::string_view itemKey) { return Current->GetFloat(itemKey); }
bool CloudPrefsWrapper::GetBool(std::string_view itemKey, bool defaultValue) {
  return Current->GetBool(itemKey, defaultValue);
}
std::string CloudPrefsWrapper::GetString(std::string_view itemKey, std::string_view defaultValue) {
  return Current->GetString(itemKey, defaultValue);
}
void CloudPrefsWrapper::SetInt(std::string_view itemKey, int value) { Current->SetInt(itemKey, value); }
void CloudPrefsWrapper::SetFloat(std::string_view itemKey, float value) { Current->SetFloat(itemKey, value); }
void CloudPrefsWrapper::SetBool(std::string_view itemKey, bool value) { Current->SetBool(itemKey, value); }
void CloudPrefsWrapper::SetString(std::string_view itemKey, std::string_view value) {
  Current->SetString(itemKey, std::string(value));
}

std::optional<std::string> CloudPrefsWrapper::GetText(std::string_view itemKey) {
  return HasKey(itemKey) ? std::optional(Current->GetString(itemKey)) : std::nullopt;
}

void CloudPrefsWrapper::SetText(std::string_view itemKey, std::string_view text) {
  // The order matters: "12" would also read as a real, so the integer is tried first, and a text
  // is what remains.
  if (const auto whole = ParseNumber<int>(text)) return SetInt(itemKey, *whole);
  if (const auto real = ParseNumber<float>(text)) return SetFloat(itemKey, *real);
  if (const auto flag = ParseBool(text)) return SetBool(itemKey, *flag);
  SetString(itemKey, text);
}

bool CloudPrefsWrapper::HasKey(std::string_view itemKey) { return Current->HasKey(itemKey); }
void CloudPrefsWrapper::DeleteKey(std::string_view itemKey) { Current->DeleteKey(itemKey); }
void CloudPrefsWrapper::ClearAllItems() { Current->ClearAllItems(); }
bool CloudPrefsWrapper::LoadItemsFromDevice(bool downloaded) { return Current->LoadItemsFromDevice(downloaded); }
void CloudPrefsWrapper::SaveItemsOnDevice() { Current->SaveItemsOnDevice(); }
std::string CloudPrefsWrapper::PlayerId() { return Current->PlayerId(); }
void CloudPrefsWrapper::SetPlayerId(std::string id) { Current->SetPlayerId(std::move(id)); }
std::string CloudPrefsWrapper::ObjectId() { return Current->ObjectId(); }
void CloudPrefsWrapper::SetObjectId(std::string id) { Current->SetObjectId(std::move(id)); }
int CloudPrefsWrapper::Version() { return Current->Version(); }
void CloudPrefsWrapper::SetDownloaded(bool downloaded) { Current->SetDownloaded(downloaded); }
void CloudPrefsWrapper::SetUploaded(bool uploaded) { Current->SetUploaded(uploaded); }
void CloudPrefsWrapper::SetUploading(bool uploading) { Current->Uploading = uploading; }
bool CloudPrefsWrapper::LocalDataChanged() { return Current->LocalDataChanged(); }
bool CloudPrefsWrapper::LocalDataDownloaded() { return Current->LocalDataDownloaded(); }
bool CloudPrefsWrapper::LocalDataSaved() { return Current->LocalDataSaved(); }

// Calls back once on each way out. After a failure the items are not marked as downloaded here.
Routine CloudPrefsWrapper::DownloadCloudDataCR(std::function<void(CloudDownloadResult)> callback) {
  using enum CloudDownloadResult;
  // The version compared below is itself one of the device's items, so they are loaded first.
  LoadItemsFromDevice(false);
  co_await NextFrame();
  while (!ConnectionChecker::FirstTimeChecked() || !IsProfileReady()) co_await NextFrame();
  if (!ConnectionChecker::Connected()) co_return callback(kFailed);

  // If the account changes while an answer is on its way, that answer is about somebody else's progress.
  const int account = s_replace_count;
  const std::string player_id = GlobalEx::player->ID;
  const Pending<std::optional<int>> version;
  CloudList::LoadVersionFromDB(player_id, version);
  while (!version.Ready()) co_await NextFrame();
  // If `ReplaceData` runs during the wait, the counter moves, say from 2 to 3, and the answer is
  // dropped.
  if (!*version || account != s_replace_count) co_return callback(kFailed);

  bool changed = false;
  // With the device at 4 and the server at 5 the items are fetched; at equal versions that second
  // request is spared.
  if (Version() < **version) {
    const Pending<std::optional<CloudItemMap>> items;
    CloudList::LoadItemsFromDB(player_id, items);
    while (!items.Ready()) co_await NextFrame();
    if (!*items || account != s_replace_count) co_return callback(kFailed);
    const std::shared_ptr<CloudList> DbList = CloudList::Temporary(std::move(**items));
    // Compared again because the live version may have risen during the wait, for instance when an
    // upload finished. The merge is then skipped.
    changed = Version() < DbList->Version() && MergeData(DbList);
  }
  // Also reached when nothing was newer, since the server's state is known by then.
  SetDownloaded(true);
  callback(changed ? kChanged : kUnchanged);
}

bool CloudPrefsWrapper::MergeData(const std::shared_ptr<CloudList>& serverData) {
  if (!serverData) return false;
  CloudList& live = *Current;
  // The merge takes any text that is not empty from the server, which could include a row id, so
  // ours is kept aside and put back after the loop.
  const std::string row_id = live.ObjectId();
  const std::string before = SerializeAsStringList(live);

  for (const auto& [name, theirs] : serverData->Items) {
    if (CloudItem::ShouldKeyBeDeleted(name)) continue;
    // A name that is new here is copied whole. An existing entry is left alone by `try_emplace`
    // and goes through `MergeItem`.
    const auto [entry, is_new] = live.Items.try_emplace(name, theirs);
    if (!is_new) MergeItem(live, *serverData, name);
    // The outcome goes back to the server, even if the game is closed first.
    CloudItem& ours = entry->second;
    ours.Uploaded = ours.Saved = false;
    // An upload under way carries the values from before the merge. This mark makes `FinishUpload`
    // leave the item due for another upload.
    ours.UploadAgain |= live.Uploading;
  }

  if (GlobalEx::player) live.SetPlayerId(GlobalEx::player->ID);
  if (!row_id.empty()) live.SetObjectId(row_id);
  live.SetDownloaded(true);
  live.SaveItemsOnDevice();
  // Bookkeeping items are part of this text, so a change in one of them counts too.
  return SerializeAsStringList(live) != before;
}

std::string CloudPrefsWrapper::SerializeAsStringList(const CloudList& cloud) {
  JsonObject values;
  for (const auto& [name, item] : cloud.Items) values.Set(name, TextOf(item.Value));
  return QyrJSON::jsonEncode(std::move(values));
}

// The new list must be neither null nor `Current` itself, because the old one is cleared first.
void CloudPrefsWrapper::ReplaceData(std::shared_ptr<CloudList> cloudList) {
  Current->ClearAllItems();
  // An upload of the old list may still be running and would save at its end. Switching this off
  // keeps it from writing over the new list's keys.
  Current->AutoSaveOnDevice = false;
  Current = std::move(cloudList);
  // Counting as loaded keeps the new list from reading the device over its own items.
  Current->LoadedFromDevice = Current->AutoSaveOnDevice = true;
  Current->Uploading = false;
  // Writes all items, whatever their `Saved` marks say, since the device's copy was just cleared.
  Current->SaveItemsOnDevice(true);
  // Raised before the signal, so that listeners already see the new count.
  ++s_replace_count;
  OnCloudDataReloaded();
}

}  // namespace vantora
