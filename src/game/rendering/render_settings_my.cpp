/*
 * Works in two passes. UpdateShaderKeywords runs when the profile or the level's switches change,
 * and sets keywords, active objects and textures that stay put. OnFrame republishes what can move
 * or fade: clouds, fog, lighting and the camera's axes. Clouds, fog and shadows each need both the
 * profile and the level's scripted switch. The static functions reach the scene through
 * s_instance, which OnCreate sets and ClearStaticData clears.
 */
#include "game/rendering/render_settings_my.h"

#include "engine/base/class_state.h"
#include "engine/render/camera.h"
#include "engine/render/held_scene.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/render/screen.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/quality_manager.h"
#include "game/menus/gui_main_menu.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/rendering/distortion.h"
#include "game/rendering/effect_math.h"
#include "game/scripting/event_quality_settings.h"

namespace vantora {
namespace {

// DisableAllKeywords switches off exactly this list. A keyword added to SwitchKeywords belongs
// here as well, or it would stay on after the scene is gone. QYR_DISTORTION_ON is only ever
// switched off in this class.
constexpr ShaderName kProfileKeywords[] = {"QYR_CLOUDS_ON",
                                           "QYR_SPECULAR_ON",
                                           "QYR_STREET_REFRACTION_ON",
                                           "QYR_STREET_REFLECTION_ON",
                                           "QYR_LIGHTNING_ON",
                                           "QYR_DOODLE_ON",
                                           "QYR_FOG_ON",
                                           "QYR_SHADOWS_ON",
                                           "QYR_SNOW_ON",
                                           "QYR_DISTORTION_ON"};

// Multiplied by clouds_uv_tiling: a tiling of 4 gives 0.004, so the clouds repeat every 250 units.
constexpr float kCloudScale = 0.001f;
constexpr float kNarrowestFog = 0.01f;

int ShaderDetailOf(const QualityInfo& profile) {
  // Specular is asked first, so a profile with street reflection but no specular still gets 470.
  if (!profile.use_specular) return 470;
  return profile.use_street_reflection ? 1000 : 480;
}

void PublishCameraAxes() {
  const Object* eye = camera_movement::s_camera_transform;
  // The main camera is looked up only when camera movement has no transform to offer. With
  // neither, the axes published last remain.
  if (const Ref<Camera> main = eye ? nullptr : Camera::Main()) eye = &main->GetObject();
  if (!eye) return;
  ShaderGlobals().SetVector("_QyrCameraRight", Vec4(eye->Right(), 0));
  ShaderGlobals().SetVector("_QyrCameraUp", Vec4(eye->Up(), 0));
}

}  // namespace

VANTORA_COMPONENT(RenderSettingsMy);
VANTORA_CLASS_STATE(RenderSettingsMy, ClassState::Reset(Lasting::kScene, &RenderSettingsMy::ClearStaticData),
                    ClassState::StartingValues(RenderSettingsMy::s_instance,
                                               RenderSettingsMy::s_airplane_shadow_height));

void RenderSettingsMy::Describe(Type<RenderSettingsMy>& type) {
  type.Field("doodle", &RenderSettingsMy::doodle)
      .Field("vehicles_lights_enabled", &RenderSettingsMy::vehicles_lights_enabled)
      .Field("airplane_shadow_height", &RenderSettingsMy::airplane_shadow_height)
      .Field("camera_cloud", &RenderSettingsMy::camera_cloud)
      .Field("u_shift", &RenderSettingsMy::u_shift)
      .Field("v_shift", &RenderSettingsMy::v_shift)
      .Field("clouds_shadow_color", &RenderSettingsMy::clouds_shadow_color)
      .Field("clouds_texture", &RenderSettingsMy::clouds_texture)
      .Field("clouds_uv_tiling", &RenderSettingsMy::clouds_uv_tiling)
      .Field("sun_color", &RenderSettingsMy::sun_color)
      .Field("fog_texture", &RenderSettingsMy::fog_texture)
      .Field("fog_height", &RenderSettingsMy::fog_height)
      .Field("fog_min", &RenderSettingsMy::fog_min)
      .Field("fog_max", &RenderSettingsMy::fog_max)
      .Field("fog_color", &RenderSettingsMy::fog_color)
      .Field("fog_shadow_offset", &RenderSettingsMy::fog_shadow_offset)
      .Field("fog_anim_amplitude", &RenderSettingsMy::fog_anim_amplitude)
      .Field("dual_lm_cookie_texture", &RenderSettingsMy::dual_lm_cookie_texture)
      .Field("dual_lm_cookie_scale", &RenderSettingsMy::dual_lm_cookie_scale)
      .Field("snow_texture", &RenderSettingsMy::snow_texture)
      .Field("snow_uv_tiling", &RenderSettingsMy::snow_uv_tiling)
      .Field("snow_uv_angle", &RenderSettingsMy::snow_uv_angle)
      .Field("freeze_shader", &RenderSettingsMy::freeze_shader)
      .Field("freeze_texture", &RenderSettingsMy::freeze_texture)
      .Field("freeze_bump", &RenderSettingsMy::freeze_bump)
      .Field("brdf_global_texture", &RenderSettingsMy::brdf_global_texture)
      .Field("hatch_0_texture", &RenderSettingsMy::hatch_0_texture)
      .Field("hatch_1_texture", &RenderSettingsMy::hatch_1_texture)
      .Field("hatch_fader_texture", &RenderSettingsMy::hatch_fader_texture)
      .Field("reflection_objects", &RenderSettingsMy::reflection_objects)
      .Field("rain_splashes_objects", &RenderSettingsMy::rain_splashes_objects)
      .Field("rain_falling_objects", &RenderSettingsMy::rain_falling_objects)
      .Field("dynamic_shadows_objects", &RenderSettingsMy::dynamic_shadows_objects)
      .Field("thunder_lightning_objects", &RenderSettingsMy::thunder_lightning_objects)
      .Field("dynamic_clouds", &RenderSettingsMy::dynamic_clouds)
      .Field("dynamic_fog", &RenderSettingsMy::dynamic_fog)
      .Field("dir_light_2_realtime", &RenderSettingsMy::dir_light_2_realtime)
      .Field("dir_light_2_lightmapping", &RenderSettingsMy::dir_light_2_lightmapping)
      .Static("s_airplane_shadow_height", &s_airplane_shadow_height)
      .Message("UpdateShaderKeywords", &RenderSettingsMy::UpdateShaderKeywords)
      .Message("CreateShadowMap", &RenderSettingsMy::CreateShadowMap);
}

void RenderSettingsMy::CheckContent(std::vector<std::string>& problems) const {
  // Without the camera, PublishClouds takes its clouds-off path and the level's
  // clouds_shadow_color goes unused.
  if (clouds_texture && !camera_cloud) problems.emplace_back("clouds_texture needs a camera_cloud to project it");
}

void RenderSettingsMy::OnCreate() {
  s_instance = this;
  s_airplane_shadow_height = airplane_shadow_height != 0 ? airplane_shadow_height : kDefaultShadowHeight;
  Screen::Resized().Listen(this, OnResolutionChangedQyr);
  // Only a level that has both lights gets the swap; with one missing, neither is touched. Setup
  // that every level needs has to come before this return.
  if (!dir_light_2_realtime || !dir_light_2_lightmapping) return;
  if (const Ref<Light> light = dir_light_2_realtime->Get<Light>()) light->baked = true;
  dir_light_2_realtime->SetActive(true);
  dir_light_2_lightmapping->SetActive(false);
}

void RenderSettingsMy::UpdateByQuality(const QualityInfo& quality_info) {
  // This is a copy, so later changes to the caller's profile need another call. The scripted
  // switches are kept apart from it and survive a new profile.
  m_quality_info = quality_info;
  UpdateShaderKeywords();
}

void RenderSettingsMy::ApplyScriptedQualitySettings(const EventQualitySettings* settings) {
  // Settings that arrive before the first profile are dropped, not remembered. The switches can
  // only take away: clouds_on does nothing when the profile has no clouds.
  if (!settings || !m_quality_info) return;
  m_scripted_clouds_on = settings->clouds_on;
  m_scripted_fog_on = settings->fog_on;
  m_scripted_shadows_on = settings->shadows_on;
  UpdateShaderKeywords();
}

void RenderSettingsMy::UpdateShaderKeywords() {
  // It switches objects as well as keywords.
  HeldScene::Refresh();
  // Comes before the profile check, so that without a profile everything ends up off. It also
  // clears the global shadow texture, which DynamicShadowsRenderer publishes again in its next
  // late frame.
  DisableAllKeywords();
  if (!m_quality_info) return;
  SwitchKeywords();
  SwitchObjects();
  PublishFixedTextures();
  DistortionMobileQyr::s_flamethrower_enabled = false;
  // The distortion layers are added to the mask, and the camera keeps the layers it already draws.
  if (const Ref<Camera> main = Camera::Main()) main->culling_mask = main->culling_mask | kDistortionMask;
  Quality::s_soft_vegetation = m_quality_info->use_soft_vegetation;
  Quality::s_shader_detail = ShaderDetailOf(*m_quality_info);
}

void RenderSettingsMy::SwitchKeywords() const {
  const QualityInfo& profile = *m_quality_info;
  Keywords::Switch("QYR_SPECULAR_ON", profile.use_specular);
  Keywords::Switch("QYR_CLOUDS_ON", CloudsInUse());
  Keywords::Switch("QYR_STREET_REFRACTION_ON", profile.use_street_refraction);
  Keywords::Switch("QYR_STREET_REFLECTION_ON", profile.use_street_reflection);
  Keywords::Switch("QYR_LIGHTNING_ON", profile.use_thunder_lightning);
  Keywords::Switch("QYR_FOG_ON", FogInUse());
  Keywords::Switch("QYR_SHADOWS_ON", ShadowsInUse());
  Keywords::Switch("QYR_SNOW_ON", profile.use_snow);
  // Once the main menu has been initialized, the global skin setting decides; until then the
  // level's own field does.
  Keywords::Switch("QYR_DOODLE_ON", GuiMainMenu::s_initialized ? globals::s_doodle_skin : doodle);
}

void RenderSettingsMy::SwitchObjects() {
  SetAllActive(rain_splashes_objects, m_quality_info->use_rain_splashes);
  SetAllActive(rain_falling_objects, m_quality_info->use_rain_falling);
  SetAllActive(reflection_objects, m_quality_info->use_street_reflection);
  SetAllActive(thunder_lightning_objects, m_quality_info->use_thunder_lightning);
  // Handles dynamic_shadows_objects itself, because those objects need a map size as well as being
  // switched.
  CreateShadowMap();
  SetAllActive(dynamic_clouds, CloudsInUse());
  SetAllActive(dynamic_fog, FogInUse());
}

void RenderSettingsMy::CreateShadowMap() {
  // The longer side is rounded down to a multiple of 32 and then clamped: 1366 gives 1344, 3840
  // gives 2048, and 480 gives 512. Swapping width and height gives the same size, so
  // DynamicShadowsRenderer can keep its map.
  const int size = Clamp(std::max(Screen::Width(), Screen::Height()) / 32 * 32, 512, 2048);
  for (const Ref<Object>& object : dynamic_shadows_objects) {
    if (!object) continue;
    // Activation comes first because DynamicShadowsRenderer finds its camera in OnEnable, and
    // SetShadowMapSize attaches the new map to that camera.
    object->SetActive(ShadowsInUse());
    if (ShadowsInUse()) object->Broadcast("SetShadowMapSize", size);
  }
}

void RenderSettingsMy::PublishFixedTextures() const {
  ShaderValues& shaders = ShaderGlobals();
  if (freeze_shader) {
    shaders.SetTexture("_DissolveTex", freeze_texture);
    shaders.SetTexture("_DissolveBumpMap", freeze_bump);
  }
  // The three hatch textures are published together or not at all, so a level never mixes its own
  // with those of another.
  if (hatch_0_texture && hatch_1_texture && hatch_fader_texture) {
    shaders.SetTexture("_Hatch0Global", hatch_0_texture);
    shaders.SetTexture("_Hatch1Global", hatch_1_texture);
    shaders.SetTexture("_HatchFaderGlobal", hatch_fader_texture);
  }
}

void RenderSettingsMy::OnFrame() {
  if (!m_quality_info) return;
  PublishClouds();
  if (FogInUse() && fog_texture) PublishFog();
  PublishLighting();
  PublishCameraAxes();
  // Copied every frame, so a change to the field takes effect while the level runs. At 0 the
  // shared height keeps its last value.
  if (airplane_shadow_height != 0) s_airplane_shadow_height = airplane_shadow_height;
}

void RenderSettingsMy::PublishClouds() {
  ShaderValues& shaders = ShaderGlobals();
  m_uv = Scrolled(m_uv, Vec2(u_shift, v_shift));
  // The offset is applied after the scale, so it counts in whole textures whatever the tiling.
  // With a tiling of 1 and an offset of 0.25, a point 500 units along the camera's x axis lands at
  // 0.5 + 0.25 = 0.75.
  const Mat4 drift = PoseMatrix(Vec3(m_uv, 0), kNoRotation, Vec3(kCloudScale * clouds_uv_tiling));
  shaders.SetMatrix("_CloudProjectionMatrix", drift * (camera_cloud ? camera_cloud->WorldToCamera() : Mat4()));
  shaders.SetTexture("_CloudTex", clouds_texture);
  // White stands for no cloud shadow. The snow values and the sun colour are published only past
  // this return, so they too depend on clouds in use and a camera_cloud.
  if (!CloudsInUse() || !camera_cloud) {
    shaders.SetColor("_CloudShadowColorGlogal", kWhite);
    return;
  }
  // The quarter turn about the right axis lays the ground flat in the picture, with height along
  // its depth. The turn about the forward axis then rotates the snow pattern within that plane.
  const Quat from_above = AngleAxis(snow_uv_angle, kForward) * AngleAxis(90, kRight);
  // The vertical bounds are swapped, which turns the picture upside down. The view is 200 units
  // wide, so at a tiling of 1 a point at x = 50 lands at 0.5 in clip space, and at a tiling of 2
  // at 1.
  const Mat4 flipped = OrthographicMatrix(-100, 100, 100, -100, 1, 100);
  shaders.SetMatrix("_SnowProjectionMatrix", flipped * PoseMatrix(kZero, from_above, Vec3(snow_uv_tiling)));
  shaders.SetTexture("_SnowTexGlobal", snow_texture);
  shaders.SetColor("_CloudShadowColorGlogal", clouds_shadow_color);
  shaders.SetColor("_SunColorGlobal", sun_color);
}

void RenderSettingsMy::PublishFog() const {
  ShaderValues& shaders = ShaderGlobals();
  shaders.SetTexture("_FogTexGlobal", fog_texture);
  shaders.SetFloat("_FogHeightGlobal", fog_height);
  shaders.SetColor("_FogColorGlobal", fog_color);
  shaders.SetVector("_FoxUVOffsetGlobal", Vec4(fog_shadow_offset, 0, 0));
  shaders.SetVector("_FogWaveAmplitudeGlobal", Vec4(fog_anim_amplitude, 0, 0));
  // Height times the multiplier plus the addend gives 0 at fog_min and 1 at fog_max. For 20 and
  // -80 the span is -100, the multiplier -0.01 and the addend 0.2, so 20 gives 0 and -80 gives 1.
  // Bounds closer than 0.01 get a span of -0.01, which avoids dividing by zero and keeps the fog
  // thickening downwards.
  const float span = std::abs(fog_max - fog_min) < kNarrowestFog ? -kNarrowestFog : fog_max - fog_min;
  shaders.SetFloat("_FogMultiplyParamGlobal", 1 / span);
  shaders.SetFloat("_FogAddParamGlobal", -fog_min / span);
}

void RenderSettingsMy::PublishLighting() {
  ShaderValues& shaders = ShaderGlobals();
  // An unset texture or a zero scale publishes nothing, so whatever value was there before stays.
  if (dual_lm_cookie_texture) shaders.SetTexture("_QyrDualLMCookieTexture", dual_lm_cookie_texture);
  if (dual_lm_cookie_scale != Vec2()) shaders.SetVector("_QyrDualLMCookieScale", Vec4(dual_lm_cookie_scale, 0, 0));
  // Published only when it changes. Going back to null counts as a change, but a level that never
  // sets the texture never writes the global.
  if (brdf_global_texture != m_last_brdf_global_texture) {
    m_last_brdf_global_texture = brdf_global_texture;
    shaders.SetTexture("_BRDFTex", brdf_global_texture);
  }
}

void RenderSettingsMy::FogLerp(float target_min, float target_max, Color target_color, float fog_lerp_time) {
  StartRoutine(FogLerpCR(target_min, target_max, target_color, fog_lerp_time));
}

// Only the fields are changed here; OnFrame carries them to the shaders while fog is in use. Each
// step blends from the values captured at the start, not from the previous step, so the pace does
// not depend on the frame rate.
Routine RenderSettingsMy::FogLerpCR(float target_min, float target_max, Color target_color, float fog_lerp_time) {
  const float start_min = fog_min;
  const float start_max = fog_max;
  const Color start_color = fog_color;
  for (float timer = fog_lerp_time; timer > 0;) {
    // Stopping at 0 makes the last step land exactly on the target. Half a second into a 2 second
    // fade, left is 0.75, so a fog_min going from 0 to -40 stands at -10. A time of 0 never enters
    // the loop, so it is never a divisor.
    timer = std::max(timer - Clock::Delta(), 0.f);
    const float left = timer / fog_lerp_time;
    if (target_min != 0 && target_max != 0) {
      fog_min = Lerp(target_min, start_min, left);
      fog_max = Lerp(target_max, start_max, left);
    }
    if (target_color.a != 0) fog_color = Lerp(target_color, start_color, left);
    co_await NextFrame();
  }
}

// Keywords and global shader values do not belong to any object in the scene, so they have to be
// cleared by hand or the next scene would start with them.
void RenderSettingsMy::ClearStaticData() {
  s_instance = nullptr;
  DisableAllKeywords();
}

void RenderSettingsMy::DisableAllKeywords() {
  for (const ShaderName keyword : kProfileKeywords) Keywords::Switch(keyword, false);
  ShaderGlobals().SetFloat("_SpecularOverbrightGlobal", 0);
  // UpdateShaderKeywords comes through here as well, so whoever makes these two textures has to
  // publish them again after each switch pass.
  ShaderGlobals().SetTexture("_ShadowTextureGlobalQYR", nullptr);
  ShaderGlobals().SetTexture("_GroundReflectionTex", nullptr);
}

// Null both without a scene instance and when the level sets no shader, so callers must expect it.
Ref<Shader> RenderSettingsMy::GetFreezeShader() { return s_instance ? s_instance->freeze_shader : nullptr; }

bool RenderSettingsMy::VehiclesLightsEnabled() { return s_instance && s_instance->vehicles_lights_enabled; }

void RenderSettingsMy::OnResolutionChangedQyr() {
  // Also switches the shadow objects, not just their size: until a profile is applied this leaves
  // them inactive.
  if (s_instance) s_instance->CreateShadowMap();
  if (player_controller::s_instance) player_controller::s_instance->InitControllsByResolutionAndOrientation();
  if (DistortionMobileQyr::s_instance) DistortionMobileQyr::s_instance->OnResolutionChangedQyr();
}

void RenderSettingsMy::OnAntiAliasingChangedQyr() {
  if (!DistortionMobileQyr::s_instance) return;
  // Set before the call below, so that the new value is already in place when the instance reacts.
  // Without an instance the static value is left as it was.
  DistortionMobileQyr::s_anti_aliasing = QualityManager::s_anti_aliasing;
  DistortionMobileQyr::s_instance->OnAntiAliasingChangedQyr();
}

}  // namespace vantora
