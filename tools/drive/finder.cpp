#include "drive/finder.h"

#include <algorithm>

namespace vantora {
namespace {

void Collect(const std::vector<Object*>& objects, std::string_view path, std::vector<Ref<Object>>& found) {
  const std::size_t slash = path.find('/');
  for (Object* object : objects) {
    const bool matches = object->Name() == path.substr(0, slash);
    if (matches && slash == path.npos) found.push_back(object);
    Collect(object->Children(), matches && slash != path.npos ? path.substr(slash + 1) : path, found);
  }
}

int DepthOf(const Object& object) {
  int depth = 0;
  for (const Object* above = object.Parent(); above; above = above->Parent()) ++depth;
  return depth;
}

}  // namespace

std::vector<Ref<Object>> FindAllByPath(std::string_view path) {
  std::vector<Ref<Object>> found;
  Collect(RootObjects(), path, found);
  // A prefab may hold its own object of a name that a scene uses at its top, such as a weapon's "Hub", and the
  // mission's hub is the one meant. Stable, so that equals stay in hierarchy order.
  std::ranges::stable_sort(found, {},
                           [](const Object* object) { return std::pair(!object->IsActive(), DepthOf(*object)); });
  return found;
}

Ref<Object> FindByPath(std::string_view path) {
  const std::vector<Ref<Object>> found = FindAllByPath(path);
  return found.empty() ? nullptr : found.front();
}

}  // namespace vantora
