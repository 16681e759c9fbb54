#pragma once

#include <string>

namespace vantora {

/// Where a record stands between memory, the device and the server.
struct SyncItem {
  std::string ObjectId;      ///< Its row on the server; empty until it has one.
  bool Saved = false;        ///< The device holds the present value.
  bool Downloaded = false;   ///< It has been reconciled with the server.
  bool Uploaded = false;     ///< The server holds the present value.
  bool UploadAgain = false;  ///< It changed while it was being sent.
  bool Uploading = false;
};

}  // namespace vantora
