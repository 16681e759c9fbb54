/*
 * Moves textures by writing new offsets, vectors or rectangles each frame. The common path is
 * SharedMaterialAnimator, which finds the renderer once, asks it for its shared material every
 * frame and hands that to Animate, where each variant writes its own shader property. Some
 * variants add to a stored offset, so a change of speed alters only the pace; others compute it
 * from the clock and keep no state. The UI variants move a texture's rectangle instead, and
 * uv_shift_tiled jumps from tile to tile.
 */
#include "game/rendering/uv_shift.h"

#include "engine/render/renderer.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/player/camera_movement.h"
#include "game/rendering/effect_math.h"

namespace vantora {
namespace {

// The unscaled time keeps an animation running while the game's time scale is 0.
float FrameTime(bool ignore_time_scale) { return ignore_time_scale ? Clock::UnscaledDelta() : Clock::Delta(); }

Ref<UITexture> RequireUiTexture(Object& object) {
  const Ref<UITexture> texture = object.Get<UITexture>();
  // Without a texture the whole object is switched off and the caller gets an empty reference, so
  // callers still test it before use.
  if (!texture) object.SetActive(false);
  return texture;
}

void MoveUvRect(UITexture& texture, Vec2 corner) {
  // Only the corner moves. The width and height are written back as they were, so the size of the
  // visible part has to be set on the texture itself.
  texture.SetUvRect({corner.x, corner.y, texture.UvRect().width, texture.UvRect().height});
}

}  // namespace

VANTORA_COMPONENT(uv_shift);
VANTORA_COMPONENT(uv_shift_custom);
VANTORA_COMPONENT(uv_shift_lightmap);
VANTORA_COMPONENT(uv_shift_lightmap_random);
VANTORA_COMPONENT(uv_shift_reflective);
VANTORA_COMPONENT(uv_shift_water);
VANTORA_COMPONENT(uv_shift_vector);
VANTORA_COMPONENT(uv_shift_water_all_in_one);
VANTORA_COMPONENT(WaterSimpleLightmap);
VANTORA_COMPONENT(WaterUvAnimation2);
VANTORA_COMPONENT(uv_shift_ui_texture);
VANTORA_COMPONENT(uv_shift_tiled);

void SharedMaterialAnimator::OnCreate() { m_renderer = Get<Renderer>(); }

Ref<Material> SharedMaterialAnimator::SharedMaterial() const {
  // Asked anew on each call, so a material that is swapped on the renderer is picked up on the
  // next frame.
  return m_renderer ? m_renderer->SharedMaterial() : nullptr;
}

void SharedMaterialAnimator::OnFrame() {
  if (const Ref<Material> material = SharedMaterial()) Animate(*material);
}

void UvScroller::Describe(Type<UvScroller>& type) {
  type.Field("u_shift", &UvScroller::u_shift).Field("v_shift", &UvScroller::v_shift);
}

void uv_shift::Describe(Type<uv_shift>& type) {
  type.Base<UvScroller>()
      .Field("start_blend_time", &uv_shift::start_blend_time)
      .Field("stop_blend_time", &uv_shift::stop_blend_time)
      .Message("OnStartUVShift", &uv_shift::OnStartUVShift)
      .Message("OnStopUVShift", &uv_shift::OnStopUVShift);
}

void uv_shift::OnStart() {
  // Scrolling goes on from the offset that the material already has, which avoids a jump at the
  // start.
  if (const Ref<Material> material = SharedMaterial()) m_uv = material->MainTextureOffset();
  if (start_blend_time > 0) StartRoutine(OnStartUVShift());
}

void uv_shift::Animate(Material& material) {
  m_uv = Scrolled(m_uv, Speed());
  material.SetMainTextureOffset(m_uv);
}

// Writes the speed fields themselves, which scrolling then uses. The ends are taken by value
// because the routine outlives the call and overwrites u_shift and v_shift as it runs.
Routine uv_shift::RampCR(Vec2 from, Vec2 to, float seconds) {
  for (float timer = seconds; timer > 0;) {
    // The timer runs down, so the ends are swapped. From 0 to 0.4 over 2 seconds, a timer of 1.5
    // gives a weight of 0.75 and a speed of 0.1.
    u_shift = Lerp(to.x, from.x, timer / seconds);
    v_shift = Lerp(to.y, from.y, timer / seconds);
    timer -= Clock::Delta();
    co_await NextFrame();
  }
  // Lands exactly on the target, whatever the last frame's length. With seconds at 0 the loop is
  // skipped, so nothing is divided by zero and the speed changes at once.
  u_shift = to.x;
  v_shift = to.y;
}

void uv_shift_custom::Describe(Type<uv_shift_custom>& type) {
  type.Base<UvScroller>()
      .Field("texture_name", &uv_shift_custom::texture_name)
      .Field("shared_material", &uv_shift_custom::shared_material);
}

void uv_shift_custom::OnStart() {
  // A material set in the scene wins. The renderer's is taken only once, so a later swap on the
  // renderer is not followed.
  if (!shared_material) shared_material = SharedMaterial();
}

void uv_shift_custom::OnFrame() {
  if (shared_material) Animate(*shared_material);
}

void uv_shift_custom::Animate(Material& material) {
  m_uv = Scrolled(m_uv, Speed());
  material.SetTextureOffset(texture_name, m_uv);
}

void uv_shift_lightmap::Describe(Type<uv_shift_lightmap>& type) { type.Base<UvScroller>(); }

void uv_shift_lightmap::Animate(Material& material) {
  // Depends only on the clock and the speed, so objects with equal speeds stay in step, but
  // changing the speed makes the offset jump.
  material.SetTextureOffset("_LightMap", WrapUv(Speed() * Clock::Now()));
}

void uv_shift_lightmap_random::Describe(Type<uv_shift_lightmap_random>& type) { type.Base<UvScroller>(); }

void uv_shift_lightmap_random::Animate(Material& material) {
  m_uv = Scrolled(m_uv, Speed());
  material.SetTextureOffset("_LightMap", m_uv);
}

void uv_shift_reflective::Describe(Type<uv_shift_reflective>& type) { type.Base<UvScroller>(); }

void uv_shift_reflective::Animate(Material& material) {
  // The first coordinate follows the camera sideways, one whole repeat for every 100 units, so an
  // x of 50 gives 0.5. The second runs with time at v_shift; u_shift has no effect here.
  material.SetTextureOffset("_Reflect", WrapUv(Vec2(camera_movement::s_camera_pos.x / 100, Clock::Now() * v_shift)));
}

void uv_shift_water::Describe(Type<uv_shift_water>& type) {
  type.Field("u1_shift", &uv_shift_water::u1_shift)
      .Field("v1_shift", &uv_shift_water::v1_shift)
      .Field("u2_shift", &uv_shift_water::u2_shift)
      .Field("v2_shift", &uv_shift_water::v2_shift);
}

// Packs two scroll speeds into one vector, the first pair in x and y and the second in z and w.
// Each call moves the stored offset on, so it belongs in Animate once a frame.
Vec4 uv_shift_water::Advance() { return m_uv = Scrolled(m_uv, Vec4(u1_shift, v1_shift, u2_shift, v2_shift)); }

void uv_shift_water::Animate(Material& material) { material.SetVector("_BumpDirection", Advance()); }

void uv_shift_vector::Describe(Type<uv_shift_vector>& type) {
  type.Base<uv_shift_water>().Field("vector_name", &uv_shift_vector::vector_name);
}

void uv_shift_vector::Animate(Material& material) { material.SetVector(vector_name, Advance()); }

void uv_shift_water_all_in_one::Describe(Type<uv_shift_water_all_in_one>& type) {
  type.Field("normals_shift", &uv_shift_water_all_in_one::normals_shift)
      .Field("waves_shift", &uv_shift_water_all_in_one::waves_shift)
      .Field("foams_shift", &uv_shift_water_all_in_one::foams_shift);
}

void uv_shift_water_all_in_one::Animate(Material& material) {
  // Each layer keeps its own offset, so the three can drift at different speeds and directions.
  m_normals_uv = Scrolled(m_normals_uv, normals_shift);
  m_waves_uv = Scrolled(m_waves_uv, waves_shift);
  m_foams_uv = Scrolled(m_foams_uv, foams_shift);
  material.SetVector("_normals_uv_offset", m_normals_uv);
  material.SetVector("_waves_uv_offset", m_waves_uv);
  material.SetVector("_foams_uv_offset", m_foams_uv);
}

void WaterSimpleLightmap::Animate(Material& material) {
  // One period along the x axis takes 20 seconds: 5 seconds in, the shift is 0.25.
  material.SetMatrix("_WaveMatrix", PoseMatrix(kRight * WrapUv(Clock::Now() / 20), kNoRotation));
}

void WaterUvAnimation2::Describe(Type<WaterUvAnimation2>& type) {
  type.Field("IsReverse", &WaterUvAnimation2::IsReverse)
      .Field("Speed", &WaterUvAnimation2::Speed)
      .Field("MaterialNomber", &WaterUvAnimation2::MaterialNomber);
}

void WaterUvAnimation2::OnCreate() {
  if (const Ref<Renderer> renderer = Get<Renderer>()) mat = renderer->OwnMaterial(MaterialNomber);
}

void WaterUvAnimation2::OnFrame() {
  if (!mat) return;
  offset += Clock::Delta() * (IsReverse ? -Speed : Speed);
  // Restarts at the opposite end and drops the excess: going forward, 1.02 becomes 0, and in
  // reverse anything below 0 becomes 1.
  if (IsReverse ? offset < 0 : offset > 1) offset = IsReverse ? 1 : 0;
  mat->SetTextureOffset("_BumpMap", {0, offset});
  // The height map gets the same offset as the bump map, which keeps the two aligned.
  mat->SetFloat("_OffsetYHeightMap", offset);
}

void uv_shift_ui_texture::Describe(Type<uv_shift_ui_texture>& type) {
  type.Field("u_shift", &uv_shift_ui_texture::u_shift)
      .Field("v_shift", &uv_shift_ui_texture::v_shift)
      .Field("ignore_time_scale", &uv_shift_ui_texture::ignore_time_scale);
}

void uv_shift_ui_texture::OnStart() { m_ui_texture = RequireUiTexture(GetObject()); }

void uv_shift_ui_texture::OnFrame() {
  m_uv = Scrolled(m_uv, Vec2(u_shift, v_shift), FrameTime(ignore_time_scale));
  if (m_ui_texture) MoveUvRect(*m_ui_texture, m_uv);
}

void uv_shift_tiled::Describe(Type<uv_shift_tiled>& type) {
  type.Field("anim_time", &uv_shift_tiled::anim_time)
      .Field("u_tiles", &uv_shift_tiled::u_tiles)
      .Field("v_tiles", &uv_shift_tiled::v_tiles)
      .Field("u_offset", &uv_shift_tiled::u_offset)
      .Field("v_offset", &uv_shift_tiled::v_offset)
      .Field("max_frame", &uv_shift_tiled::max_frame)
      .Field("start_frame", &uv_shift_tiled::start_frame)
      .Field("use_shared_material", &uv_shift_tiled::use_shared_material)
      .Field("use_ui_texture", &uv_shift_tiled::use_ui_texture)
      .Field("ignore_time_scale", &uv_shift_tiled::ignore_time_scale);
}

void uv_shift_tiled::OnStart() {
  // Guards the divisions by the tile counts; OnFrame repeats the test, since this return leaves
  // the rest unset.
  if (u_tiles < 1 || v_tiles < 1) return;
  m_reversed = anim_time < 0;
  // The time is for the full sheet, its sign only giving the direction: 2 seconds over 4 by 2
  // tiles is 0.25 each. A smaller max_frame shortens the cycle but not the time of a tile, so
  // max_frame 3 loops in 1 second.
  m_one_frame_time = m_frame_time = std::abs(anim_time) / static_cast<float>(u_tiles * v_tiles);
  // Zero stands for the whole sheet, here up to index 7, as the last frame is included.
  if (max_frame == 0) max_frame = u_tiles * v_tiles - 1;
  m_frame = start_frame;
  if (use_ui_texture) {
    m_ui_texture = RequireUiTexture(GetObject());
  } else if (const Ref<Renderer> renderer = Get<Renderer>()) {
    m_material = use_shared_material ? renderer->SharedMaterial() : renderer->OwnMaterial();
  }
}

void uv_shift_tiled::OnFrame() {
  if (u_tiles < 1 || v_tiles < 1 || (!ignore_time_scale && Clock::Scale() == 0)) return;
  m_frame_time -= FrameTime(ignore_time_scale);
  if (m_frame_time <= 0) ShowNextTile();
  if (m_ui_texture) MoveUvRect(*m_ui_texture, m_pos);
  if (m_material) m_material->SetMainTextureOffset(m_pos);
}

void uv_shift_tiled::ShowNextTile() {
  // Carries the overshoot over to keep the pace: a timer at -0.05 leaves 0.2 of a 0.25 tile. After
  // a long frame, say at -0.6, it would still be negative, so the debt is dropped and just one
  // tile is advanced.
  m_frame_time += m_one_frame_time;
  if (m_frame_time <= 0) m_frame_time = m_one_frame_time;
  m_frame = m_frame < max_frame ? m_frame + 1 : 0;
  // Frames always count upwards; playing backwards only mirrors the index, so frame 0 shows tile
  // max_frame.
  const int tile = m_reversed ? max_frame - m_frame : m_frame;
  // Integer division gives the row and the remainder the column. On a 4 by 2 sheet tile 6 is
  // column 2, row 1, so the cell is (0.5, 0.5).
  const Vec2 cell = Vec2(tile % u_tiles, tile / u_tiles) / Vec2(u_tiles, v_tiles);
  // Later rows lower v: row 0 gives v_offset + 1, and row 1 of two gives v_offset + 0.5.
  m_pos = {u_offset + cell.x, v_offset + 1 - cell.y};
}

}  // namespace vantora
