/*
 * Builds the file in memory: a header, a JSON chunk that describes the model, and a binary chunk
 * with its points and indices. The points are numbered 0 to 2, so a `last_index` of 2 completes
 * the triangle and a higher one names no point.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantora {

/// A binary glTF file of one triangle on the node "wing", which is moved 2 along x.
inline std::string OneTriangle(char last_index) {
  // Copies the bytes as the machine holds them, which suits glTF on little-endian machines only.
  const auto bytes = [](auto value) { return std::string(reinterpret_cast<const char*>(&value), sizeof(value)); };
  const auto chunk = [&](std::string kind, std::string data) {
    // Rounds up to a multiple of four: 39 bytes become (39 + 3) / 4 * 4 = 40.
    data.resize((data.size() + 3) / 4 * 4, ' ');
    return bytes(static_cast<std::uint32_t>(data.size())) + kind + data;
  };
  // Nine floats take 36 bytes, so the three one-byte indices start at offset 36 and end at 39.
  const std::string body = chunk("JSON", R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "wing", "mesh": 0, "translation": [2, 0, 0]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
        "buffers": [{"byteLength": 39}], "bufferViews": [{"buffer": 0, "byteLength": 39}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                      {"bufferView": 0, "byteOffset": 36, "componentType": 5121, "count": 3, "type": "SCALAR"}]})") +
                           chunk(std::string("BIN\0", 4), bytes(std::array<float, 9>{0, 0, 0, 1, 0, 0, 0, 1, 0}) +
                                                              std::string{0, 1, last_index});
  // The 12 is the header itself: the mark, the version and the total length, four bytes each.
  return "glTF" + bytes(2) + bytes(static_cast<std::uint32_t>(body.size() + 12)) + body;
}

}  // namespace vantora
