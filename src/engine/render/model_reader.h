#pragma once

#include <string>

namespace vantora {

class Mesh;

/// Reads a binary glTF file into our left-handed space: all of it, or the node `node_name` and what is below that.
/// Each of its materials in use becomes a part. False if there is no such node; throws `ContentError` if it is damaged.
bool ReadModel(const std::string& file, const std::string& node_name, Mesh& mesh);

}  // namespace vantora
