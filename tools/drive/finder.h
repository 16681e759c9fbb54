#pragma once

#include "engine/world/object.h"

namespace vantora {

/// The objects of the scene that "Page/Button" describes, in hierarchy order: each name is looked for anywhere below
/// the one before.
std::vector<Ref<Object>> FindAllByPath(std::string_view path);
/// The first active one, else the first.
Ref<Object> FindByPath(std::string_view path);

}  // namespace vantora
