#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/world/event.h"
#include "engine/world/routine.h"

namespace vantora {

class CloudList;

enum class CloudDownloadResult {
  kUnchanged,
  kChanged,  ///< The server's copy was newer, and merging it changed something.
  kFailed    ///< The server's copy is unknown, so nothing may be uploaded over it yet.
};

/// All progress that follows the player from device to device. A write reaches the device at once.
class CloudPrefsWrapper {
 public:
  /// The live list; include cloud_list.h to use it.
  static std::shared_ptr<CloudList> Current;
  /// The live values changed as a whole, so whoever keeps a copy must read them again.
  static inline Signal<> CloudDataReloaded;
  /// Tells the merge how far into the campaign an encoded mission part is.
  static inline std::function<int(int)> GetMissionPartIxFromEncodedId;

  static int GetInt(std::string_view itemKey, int defaultValue = 0);
  static float GetFloat(std::string_view itemKey);
  static bool GetBool(std::string_view itemKey, bool defaultValue = false);
  static std::string GetString(std::string_view itemKey, std::string_view defaultValue);
  static void SetInt(std::string_view itemKey, int value);
  static void SetFloat(std::string_view itemKey, float value);
  static void SetBool(std::string_view itemKey, bool value);
  static void SetString(std::string_view itemKey, std::string_view value);
  /// Any item as text; nothing if there is none.
  static std::optional<std::string> GetText(std::string_view itemKey);
  /// Writes the text as the kind that it spells: an integer, a real, a boolean, or else a text.
  static void SetText(std::string_view itemKey, std::string_view text);
  static bool HasKey(std::string_view itemKey);
  static void DeleteKey(std::string_view itemKey);
  static void ClearAllItems();

  static bool LoadItemsFromDevice(bool downloaded);
  static void SaveItemsOnDevice();

  // As in `CloudList`.
  static std::string PlayerId();
  static void SetPlayerId(std::string id);
  static std::string ObjectId();
  static void SetObjectId(std::string id);
  static int Version();
  static void SetDownloaded(bool downloaded);
  static void SetUploaded(bool uploaded);
  static void SetUploading(bool uploading);
  static bool LocalDataChanged();
  static bool LocalDataDownloaded();
  static bool LocalDataSaved();

  /// Merges the server's copy in if it is newer. Waits for the connection check and the player's profile.
  static Routine DownloadCloudDataCR(std::function<void(CloudDownloadResult)> callback);
  /// Keeps the better of each pair of values. True if the live ones changed.
  static bool MergeData(const std::shared_ptr<CloudList>& serverData);
  static std::string SerializeAsStringList(const CloudList& cloud);
  /// Throws the live progress away for another account's.
  static void ReplaceData(std::shared_ptr<CloudList> cloudList);
  /// Goes up with each `ReplaceData`, so that a reader can tell a reload from a change of account.
  static int ReplaceCount() { return s_replace_count; }
  static void OnCloudDataReloaded() { CloudDataReloaded.Raise(); }

 private:
  static inline int s_replace_count = 0;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.
};

}  // namespace vantora
