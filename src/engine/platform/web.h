#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantora {

struct WebRequest {
  std::string address;                ///< http or https.
  std::string body;                   ///< With one the request is a POST, else a GET.
  std::vector<std::string> headers;   ///< Each "Name: value".
  std::string authority_file;         ///< Certificates to trust in place of the system's.
  float timeout = 10;                 ///< Real seconds for the whole exchange.
  std::size_t size_limit = 32 << 20;  ///< A longer answer is an error.
};

struct WebAnswer {
  bool Succeeded() const { return error.empty(); }

  std::string error;  ///< Empty for a status of 200 to 299.
  int status = 0;     ///< 0 when no answer came.
  std::string body;
};

/// Sends a request on another thread, verifying certificates and following no redirection. `done` is called exactly
/// once, in the input phase of a later frame, unless the program ends first.
void SendWebRequest(WebRequest request, std::function<void(const WebAnswer&)> done);

/// Requests whose `done` has not been called yet.
int WebRequestsInFlight();

/// For a value in the query of an address: all but letters, digits and "-._~" is written as %XX.
std::string PercentEncode(std::string_view text);

}  // namespace vantora
