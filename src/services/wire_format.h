#pragma once

#include <string>
#include <string_view>

#include "services/object_store.h"

// Requests and answers as the JSON that goes between the game and `vantora-cloud`. The readers take text from
// strangers, and throw a `std::exception` at anything malformed or nested too deeply.

namespace vantora {

std::string WriteRequest(const StoreRequest& request);
StoreRequest ReadRequest(std::string_view text);
std::string WriteAnswer(const StoreAnswer& answer);
StoreAnswer ReadAnswer(std::string_view text);

}  // namespace vantora
