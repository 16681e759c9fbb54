#pragma once

#include "engine/world/object.h"

namespace vantora {

/// The objects of the scene that "Page/Button" describes, in hierarchy order: each name is looked for anywhere below
/// the one before. "/Hub" is only a root object.
std::vector<Ref<Object>> FindAllByPath(std::string_view path);
/// The one of `found`, or the one active one of several; null for none. Throws `ScriptError` naming them when several
/// are left, since a script that meant another would go on with the wrong object.
Ref<Object> OneOf(std::vector<Ref<Object>> found, std::string_view path);
/// `OneOf` all that the path describes.
Ref<Object> FindByPath(std::string_view path);

}  // namespace vantora
