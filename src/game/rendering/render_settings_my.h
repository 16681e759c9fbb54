#pragma once

#include <optional>

#include "engine/math/color.h"
#include "engine/world/component.h"
#include "game/core/quality_info.h"

namespace vantora {

class EventQualitySettings;
class Shader;
class Texture;

/// A scene's look: clouds, height fog, snow, and the objects that exist only at some quality levels. It turns the
/// quality profile and the level's own switches into shader keywords and keeps the global shader values current.
/// Until a profile is applied it publishes nothing.
class RenderSettingsMy : public Component {
 public:
  static void Describe(Type<RenderSettingsMy>& type);

  static constexpr float kDefaultShadowHeight = -175;

  static inline Ref<RenderSettingsMy> s_instance;
  static inline float s_airplane_shadow_height = kDefaultShadowHeight;

  bool doodle = false;
  bool vehicles_lights_enabled = false;
  float airplane_shadow_height = 0;  ///< World height of the planes' shadows; 0 is not set.
  Ref<Camera> camera_cloud;          ///< Clouds are projected along its view. It need not be enabled.
  float u_shift = 0.5f;              ///< Cloud drift, in textures a second.
  float v_shift = 0.5f;
  Color clouds_shadow_color = Color::Grey(0.5f);  ///< What is left of the sun under a cloud.
  Ref<Texture> clouds_texture;                    ///< White is clear sky.
  float clouds_uv_tiling = 1;                     ///< Repeats in 1000 units.
  Color sun_color = Color::Grey(0.5f);            ///< Tints glints and snow; mid grey is neutral.
  Ref<Texture> fog_texture;                       ///< Breaks the fog up. There is no height fog without one.
  float fog_height = 0;
  float fog_min = 0;                    ///< The fog begins this far above `fog_height`,
  float fog_max = -100;                 ///< and is thickest here.
  Color fog_color = Color::Grey(0.5f);  ///< Alpha is how thick it gets.
  Vec2 fog_shadow_offset;               ///< Shifts the fog's texture.
  Vec2 fog_anim_amplitude;              ///< How far that sways.
  Ref<Texture> dual_lm_cookie_texture;
  Vec2 dual_lm_cookie_scale;
  Ref<Texture> snow_texture;
  float snow_uv_tiling = 1;
  float snow_uv_angle = 0;
  Ref<Shader> freeze_shader;  ///< What damaged objects switch to.
  Ref<Texture> freeze_texture;
  Ref<Texture> freeze_bump;
  Ref<Texture> brdf_global_texture;
  Ref<Texture> hatch_0_texture;
  Ref<Texture> hatch_1_texture;
  Ref<Texture> hatch_fader_texture;

  // Each list is active only while the profile and the level want that effect.
  std::vector<Ref<Object>> reflection_objects;
  std::vector<Ref<Object>> rain_splashes_objects;
  std::vector<Ref<Object>> rain_falling_objects;
  std::vector<Ref<Object>> dynamic_shadows_objects;
  std::vector<Ref<Object>> thunder_lightning_objects;
  std::vector<Ref<Object>> dynamic_clouds;
  std::vector<Ref<Object>> dynamic_fog;
  Ref<Object> dir_light_2_realtime;
  Ref<Object> dir_light_2_lightmapping;  ///< Its stand-in, which is switched off.

  std::optional<QualityInfo> m_quality_info;

  void UpdateByQuality(const QualityInfo& quality_info);
  void UpdateShaderKeywords();
  void CreateShadowMap();
  void ApplyScriptedQualitySettings(const EventQualitySettings* settings);
  /// A range with a bound of 0, or a colour with alpha 0, leaves that part as it is.
  void FogLerp(float target_min, float target_max, Color target_color, float fog_lerp_time);
  /// Null until a profile is applied.
  const QualityInfo* GetQualityInfo() const { return m_quality_info ? &*m_quality_info : nullptr; }

  static void ClearStaticData();
  static void DisableAllKeywords();
  static Ref<Shader> GetFreezeShader();
  static bool VehiclesLightsEnabled();
  static void OnResolutionChangedQyr();
  static void OnAntiAliasingChangedQyr();

  void OnCreate() override;
  void OnFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  bool CloudsInUse() const { return m_quality_info && m_quality_info->use_clouds && m_scripted_clouds_on; }
  bool FogInUse() const { return m_quality_info && m_quality_info->use_fog && m_scripted_fog_on; }
  bool ShadowsInUse() const { return m_quality_info && m_quality_info->use_dynamic_shadows && m_scripted_shadows_on; }
  void SwitchKeywords() const;
  void SwitchObjects();
  void PublishFixedTextures() const;
  void PublishClouds();
  void PublishFog() const;
  void PublishLighting();
  Routine FogLerpCR(float target_min, float target_max, Color target_color, float fog_lerp_time);

  Vec2 m_uv;
  Ref<Texture> m_last_brdf_global_texture;
  bool m_scripted_clouds_on = true;
  bool m_scripted_fog_on = true;
  bool m_scripted_shadows_on = true;
};

}  // namespace vantora
