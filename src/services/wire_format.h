#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/object_store.h"

// Requests and answers as the JSON that goes between the game and `vantora-cloud`. The readers take text from
// strangers, and throw a `std::exception` at anything malformed or nested too deeply.

namespace vantora {

std::string WriteRequest(const StoreRequest& request);
StoreRequest ReadRequest(std::string_view text);
std::string WriteAnswer(const StoreAnswer& answer);
/// An answer of more than `most_rows` rows is read as the failure `TooManyRows(most_rows)`, and none of its rows are.
StoreAnswer ReadAnswer(std::string_view text, std::size_t most_rows = SIZE_MAX);
std::string TooManyRows(std::size_t most_rows);

}  // namespace vantora
