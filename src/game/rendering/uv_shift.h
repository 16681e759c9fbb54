#pragma once

#include "engine/math/geometry.h"
#include "engine/world/component.h"

// Components that scroll textures, at speeds in textures a second. Unless they say otherwise they write the shared
// material of their object's renderer, so one of them moves everything that uses it; without one they stay idle.

namespace vantora {

class Material;
class Renderer;
class UITexture;

class SharedMaterialAnimator : public Component {
 public:
  static void Describe(Type<SharedMaterialAnimator>& type) {}

  void OnCreate() override;
  void OnFrame() override;

 protected:
  Ref<Material> SharedMaterial() const;
  virtual void Animate(Material& material) = 0;

  Ref<Renderer> m_renderer;
};

class UvScroller : public SharedMaterialAnimator {
 public:
  static void Describe(Type<UvScroller>& type);

  float u_shift = 0.5f;
  float v_shift = 0.5f;

 protected:
  Vec2 Speed() const { return {u_shift, v_shift}; }

  Vec2 m_uv;
};

/// Scrolls the main texture. Once it has been stopped it has no speed to start again with.
class uv_shift : public UvScroller {
 public:
  static void Describe(Type<uv_shift>& type);

  float start_blend_time = 0;  ///< Seconds to reach its speed.
  float stop_blend_time = 0;

  Routine OnStartUVShift() { return RampCR({}, Speed(), start_blend_time); }
  Routine OnStopUVShift() { return RampCR(Speed(), {}, stop_blend_time); }

  void OnStart() override;

 private:
  void Animate(Material& material) override;
  Routine RampCR(Vec2 from, Vec2 to, float seconds);
};

/// Scrolls any texture of any material.
class uv_shift_custom : public UvScroller {
 public:
  static void Describe(Type<uv_shift_custom>& type);

  std::string texture_name = "_MainTex";
  Ref<Material> shared_material;  ///< None takes the renderer's.

  void OnStart() override;
  void OnFrame() override;

 private:
  void Animate(Material& material) override;
};

/// Scrolls "_LightMap" by the game's clock, so that all of these keep in step.
class uv_shift_lightmap : public UvScroller {
 public:
  static void Describe(Type<uv_shift_lightmap>& type);

 private:
  void Animate(Material& material) override;
};

/// Scrolls "_LightMap" from when it appears.
class uv_shift_lightmap_random : public UvScroller {
 public:
  static void Describe(Type<uv_shift_lightmap_random>& type);

 private:
  void Animate(Material& material) override;
};

/// Scrolls "_Reflect" along v, and along u with the camera's sideways movement.
class uv_shift_reflective : public UvScroller {
 public:
  static void Describe(Type<uv_shift_reflective>& type);

 private:
  void Animate(Material& material) override;
};

/// Scrolls two pairs of coordinates in one shader vector, "_BumpDirection".
class uv_shift_water : public SharedMaterialAnimator {
 public:
  static void Describe(Type<uv_shift_water>& type);

  float u1_shift = 0.5f;
  float v1_shift = 0.5f;
  float u2_shift = 0.5f;
  float v2_shift = 0.5f;

 protected:
  Vec4 Advance();

 private:
  void Animate(Material& material) override;

  Vec4 m_uv;
};

/// The same in a vector of any name.
class uv_shift_vector : public uv_shift_water {
 public:
  static void Describe(Type<uv_shift_vector>& type);

  std::string vector_name = "_VectorName";

 private:
  void Animate(Material& material) override;
};

/// Scrolls the water shader's ripples, swell and foam, two layers of each.
class uv_shift_water_all_in_one : public SharedMaterialAnimator {
 public:
  static void Describe(Type<uv_shift_water_all_in_one>& type);

  Vec4 normals_shift{0.5f};
  Vec4 waves_shift{0.5f};
  Vec4 foams_shift{0.5f};

 private:
  void Animate(Material& material) override;

  Vec4 m_normals_uv;
  Vec4 m_waves_uv;
  Vec4 m_foams_uv;
};

/// Slides the water shader's "_WaveMatrix" along, once in twenty seconds.
class WaterSimpleLightmap : public SharedMaterialAnimator {
 public:
  static void Describe(Type<WaterSimpleLightmap>& type) {}

 private:
  void Animate(Material& material) override;
};

/// Makes a river or a fall flow along v, in the renderer's own material.
class WaterUvAnimation2 : public Component {
 public:
  static void Describe(Type<WaterUvAnimation2>& type);

  bool IsReverse = false;
  float Speed = 1;
  int MaterialNomber = 0;  ///< Which of the renderer's materials.

  void OnCreate() override;
  void OnFrame() override;

 private:
  Ref<Material> mat;
  float offset = 0;
};

/// Scrolls the `UITexture` of its object, and switches the object off if there is none.
class uv_shift_ui_texture : public Component {
 public:
  static void Describe(Type<uv_shift_ui_texture>& type);

  float u_shift = 0.5f;
  float v_shift = 0.5f;
  bool ignore_time_scale = false;

  void OnStart() override;
  void OnFrame() override;

 private:
  Vec2 m_uv;
  Ref<UITexture> m_ui_texture;
};

/// Plays a sheet of frames by moving the main texture, which must repeat and be scaled to one tile. The first row
/// lies at `v_offset` + 1, so a `v_offset` of minus one tile starts at the top of the sheet.
class uv_shift_tiled : public Component {
 public:
  static void Describe(Type<uv_shift_tiled>& type);

  float anim_time = 1;  ///< Seconds for the whole sheet; negative plays backwards.
  int u_tiles = 1;
  int v_tiles = 1;
  float u_offset = 0;
  float v_offset = 0;
  int max_frame = 0;  ///< 0 is the last tile.
  int start_frame = 0;
  bool use_shared_material = true;
  bool use_ui_texture = false;
  bool ignore_time_scale = false;

  void OnStart() override;
  void OnFrame() override;

 private:
  void ShowNextTile();

  Vec2 m_pos;
  float m_frame_time = 0;
  float m_one_frame_time = 0;
  int m_frame = 0;
  bool m_reversed = false;
  Ref<Material> m_material;
  Ref<UITexture> m_ui_texture;
};

}  // namespace vantora
