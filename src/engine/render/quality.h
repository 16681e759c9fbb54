#pragma once

namespace vantora {

/// How much work drawing may do. All may be written at any time.
class Quality {
 public:
  /// Takes over a preset: 1 is the lower, 2 the higher.
  static void SetLevel(int level);
  static int Level() { return s_level; }

  static constexpr int kMaxPointLights = 4;
  /// Shaders see the keyword "FINE_DETAIL" while `s_shader_detail` is at least this.
  static constexpr int kFineDetail = 500;

  static inline int s_point_lights = kMaxPointLights;  ///< For each draw.
  static inline float s_shadow_distance = 1000;        ///< 0 gives shaders the keyword "NO_SHADOWS".
  static inline int s_shader_detail = 1000;
  static inline bool s_soft_vegetation = true;  ///< The keyword "SOFT_VEGETATION".

 private:
  static inline int s_level = 2;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.
};

}  // namespace vantora
