#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace vantora {

/// Content keeps the order in which it is written: components are made in it.
using ContentJson = nlohmann::ordered_json;

/// Comments are allowed; a name written twice in one object is not. Throws `ContentError`.
ContentJson ParseContent(const std::string& text, const std::string& file);

/// Replaces, in place, every instance of a template in and below `object` by the objects that it stands for. The result
/// is null if it stands for nothing. Each instance keeps its template's path under "from", for error messages.
void ExpandInstances(ContentJson& object, const std::string& file);

/// The one object of a template file, with the default parameters filled in and its instances expanded.
ContentJson ExpandTemplate(const ContentJson& source, const std::string& file);

}  // namespace vantora
