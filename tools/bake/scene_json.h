#pragma once

#include <nlohmann/json.hpp>

#include "bake/recipe.h"

// Pieces of the scenes and templates that the baker writes.

namespace vantora::bake {

/// To a hundredth, which keeps the files short.
inline Json ToJson(float value) { return std::round(value * 100.0) / 100; }
inline Json ToJson(Vec3 v) { return {ToJson(v.x), ToJson(v.y), ToJson(v.z)}; }

inline Json MeshObject(const std::string& name, const std::string& mesh) {
  return {{"name", name}, {"components", {{"MeshRenderer", {{"mesh", mesh}}}}}};
}

}  // namespace vantora::bake
