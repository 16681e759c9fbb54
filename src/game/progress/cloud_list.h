#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/world/routine.h"
#include "game/progress/cloud_item.h"

namespace vantora {

class DBObject;

using CloudItemMap = std::map<std::string, CloudItem, std::less<>>;

/// One player's progress, mirrored on the device and in one row of the server. It loads itself when first used.
/// Uploads span frames, so always hold it by `std::shared_ptr`.
class CloudList : public std::enable_shared_from_this<CloudList> {
 public:
  /// On the device, under keys that start with `prefix`.
  explicit CloudList(std::string prefix = "");
  /// A list for downloaded data: it counts as loaded and never touches the device by itself.
  static std::shared_ptr<CloudList> Temporary(CloudItemMap items = {});

  // A value that does not read as the kind asked for gives the default, and a number beyond the range of that kind the
  // nearest that it holds.
  int GetInt(std::string_view itemKey, int defaultValue = 0);
  float GetFloat(std::string_view itemKey, float defaultValue = 0);
  bool GetBool(std::string_view itemKey, bool defaultValue = false);
  std::string GetString(std::string_view itemKey, std::string_view defaultValue = "");
  void SetInt(std::string_view itemKey, int value) { SetValue(itemKey, value); }
  void SetFloat(std::string_view itemKey, float value) { SetValue(itemKey, value); }
  void SetBool(std::string_view itemKey, bool value) { SetValue(itemKey, value); }
  void SetString(std::string_view itemKey, std::string value) { SetValue(itemKey, std::move(value)); }
  void SetValue(std::string_view itemKey, CloudValue value);
  bool HasKey(std::string_view itemKey) { return Find(itemKey); }
  void DeleteKey(std::string_view itemKey);
  void ClearAllItems();

  // Bookkeeping items. Setting one does not by itself cause an upload.
  std::string PlayerId() { return GetString("player_id"); }
  void SetPlayerId(std::string id) { SetBookkeeping("player_id", std::move(id)); }
  /// The number of the upload that the list is based on.
  int Version() { return GetInt("version"); }
  void SetVersion(int version) { SetBookkeeping("version", version); }
  std::string ObjectId() { return GetString("objectId"); }
  void SetObjectId(std::string id) { SetBookkeeping("objectId", std::move(id)); }

  // These mark every item.
  void SetDownloaded(bool downloaded);
  void SetUploaded(bool uploaded);
  /// There is something to upload, and no upload is running.
  bool LocalDataChanged();
  /// False for an empty list.
  bool LocalDataDownloaded() const;
  bool LocalDataSaved() const;

  /// Only the first call reads. A damaged index is rebuilt from the values, so it cannot fail.
  bool LoadItemsFromDevice(bool downloaded);
  void SaveItemsOnDevice(bool all = false);

  /// Sends the items that are not uploaded. After a failure they stay so.
  Routine SaveItemsToDB();
  /// Answers 0 if the player has no row, and nothing if the server could not be read.
  static void LoadVersionFromDB(const std::string& player_id, std::function<void(std::optional<int>)> callback);
  /// The items that a downloaded row holds, each marked downloaded and uploaded.
  static CloudItemMap ItemsOfRow(const DBObject& row);
  /// Answers no items if the player has no row, and nothing if the server could not be read.
  static void LoadItemsFromDB(const std::string& player_id, std::function<void(std::optional<CloudItemMap>)> callback);

  bool LoadedFromDevice = false;
  bool AutoSaveOnDevice = true;
  bool Uploading = false;
  CloudItemMap Items;
  const std::string PreFix;
  const std::string ItemListPrefsLabel;  ///< The device key of the index.

 private:
  CloudItem* Find(std::string_view itemKey);
  void SetBookkeeping(const std::string& name, CloudValue value);
  bool ReadIndex();
  void RebuildIndex();
  void WriteIndex() const;
  void FinishUpload(int sent_version, const std::string& row_id);

  std::map<std::string, std::string, std::less<>> itemList;  ///< The index as the device has it: names and kinds.
};

}  // namespace vantora
