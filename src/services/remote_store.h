#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/web.h"
#include "services/object_store.h"

namespace vantora {

/// The object store of a `vantora-cloud`, asked over the web. An answer is read into rows on its request's own thread,
/// so that a long one holds up no frame; `done` is called in the frame after the web answer, or as late as
/// `Services::s_store` delays it.
class RemoteStore final : public ObjectStore {
 public:
  /// Longer answers are refused as they arrive, and no part of them is read.
  static constexpr std::size_t kLongestAnswer = 32 << 20;
  /// Answers with more rows are refused on their request's thread, for handing each row on and letting it go in one
  /// frame would hold that frame up. The server gives at most 1000, and the game asks for no more.
  static constexpr std::size_t kMostRows = 1200;

  /// `host` is "https://HOST:PORT"; `authority_file` may be empty for the system's certificates.
  RemoteStore(std::string host, std::string authority_file);

  bool Send(StoreRequest request, Done done) override;

  /// A GET request for a path on the host, with the game's application id.
  WebRequest ToHost(const std::string& path) const;

  /// The game goes offline without a word, so the log is the only place to learn of a wrong address or certificate.
  /// A failure like the last one is not logged again, nor are the failures of requests held back after it.
  static void Report(const std::string& error);

 private:
  std::string m_host;
  std::string m_authority_file;
};

}  // namespace vantora
