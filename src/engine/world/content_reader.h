#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/world/type.h"

// Turns the JSON of content into objects and records. docs/architecture.md describes the format. Everything here
// throws `ContentError`, naming the file, the place and the reason.

namespace vantora {

/// Fills a described record (a material, a clip, a recipe) from the text of a JSON file.
void ReadRecord(const std::string& json, const std::string& file, const ValueType& type, void* record);

template <class T>
void ReadRecord(const std::string& json, const std::string& file, T& record) {
  ReadRecord(json, file, ValueTypeOf<T>(), &record);
}

/// Builds the objects of a scene file, {"objects": [...]}, and returns its roots. They are in the scene but not
/// created: pass them to `CreateObjects`, or look at them and destroy them.
std::vector<Ref<Object>> ReadScene(const std::string& json, const std::string& file);
void CreateObjects(const std::vector<Ref<Object>>& roots);

/// What `Component::CheckContent` finds in these trees, each line with its object's path.
std::vector<std::string> CheckContent(const std::vector<Ref<Object>>& roots);

}  // namespace vantora
