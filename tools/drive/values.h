#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace vantora {

/// A line of a script cannot be understood, or does not hold.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What a script's VALUE names, as text (docs/driver.md). Something that does not exist at the moment, such as an
/// unsaved key or an object of another scene, reads "none"; a name that can never exist throws `ScriptError`.
std::string ReadValue(const std::string& name);
void WriteValue(const std::string& name, const std::string& text);

/// As numbers if both are, else as texts, which can only be equal or not.
bool Compare(const std::string& left, const std::string& operation, const std::string& right);

}  // namespace vantora
