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

}  // namespace

std::vector<Ref<Object>> FindAllByPath(std::string_view path) {
  std::vector<Ref<Object>> found;
  Collect(RootObjects(), path, found);
  return found;
}

Ref<Object> FindByPath(std::string_view path) {
  const std::vector<Ref<Object>> found = FindAllByPath(path);
  const auto active = std::ranges::find_if(found, [](const Object* object) { return object->IsActive(); });
  return active != found.end() ? *active : found.empty() ? nullptr : found.front();
}

}  // namespace vantora
