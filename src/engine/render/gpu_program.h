#pragma once

#include "engine/render/gpu.h"

namespace vantora {

/// One pass of a shader, compiled for one set of keywords. Private to the engine.
class GpuProgram {
 public:
  /// Compiles it on first use. Null if it does not compile, which is logged once.
  static GpuProgram* Of(Shader& shader, int pass, Keywords::Set keywords);

  /// How many passes and sets of keywords of it are linked now.
  static int CountOf(const Shader& shader);

  GpuProgram(const Shader& shader, int pass, Keywords::Set keywords);
  ~GpuProgram();
  GpuProgram(const GpuProgram&) = delete;
  GpuProgram& operator=(const GpuProgram&) = delete;

  const std::string& Fault() const { return m_fault; }
  /// The frame in which it was last made current; -1 before that.
  std::int64_t UsedInFrame() const { return m_used_in_frame; }
  /// Makes it current, and sends those of its values that have changed.
  void Use(const ValueLayers& values);

 private:
  struct Uniform {
    enum class Kind { kVector, kMatrix, kTexture, kTiling, kTexel };

    Kind kind;
    std::uint64_t id;
    int location;
    int size = 4;  ///< The floats of a vector, or a texture's unit.
    Mat4 sent{0};  ///< A vector is kept in the first column.
  };

  void Attach(unsigned stage, const std::string& source);
  void ListUniforms();
  static void Send(Uniform& uniform, Vec4 value);

  unsigned m_program = 0;
  std::vector<Uniform> m_uniforms;
  std::string m_fault;
  std::int64_t m_used_in_frame = -1;
};

}  // namespace vantora
