/*
 * Drives the looks and the break-up of a destroyable: it dissolves in on spawning, wears thin with
 * damage, burns away on death and falls apart into physics bodies. ShowWreck puts on the wreck's
 * material and starts DoAlphaDecline, which at its end may start DoDestruct; that waits for
 * MakePhysicalCR, or for one frame, before it switches anything off. Fades write to one material
 * shared by the main renderer and its followers, so the right material has to be set before a fade
 * begins. m_is_physical keeps the break-up to a single run.
 */
#include "game/destruction/destroyable.h"

#include "engine/math/random.h"
#include "engine/physics/body.h"
#include "engine/physics/joint.h"
#include "engine/render/renderer.h"
#include "game/core/globals.h"
#include "game/core/layers.h"
#include "game/destruction/debris.h"
#include "game/destruction/explosion_base.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/enemies/ai_controller_spline.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/rendering/render_settings_my.h"

namespace vantora {

namespace {

constexpr float kHitWindow = 0.05f;

/// The glowing edge trails the dissolve.
float FireEdge(float dissolved, float lag) { return Clamp01((dissolved - lag) * 1.1f); }

void BreakJoint(const Object& object) {
  if (const Ref<Joint> joint = object.Get<Joint>()) joint->break_force = joint->break_torque = 0;
}

}  // namespace

// Materials

void destroyable::SetMaterial(Material* material) {
  mesh_renderer->SetSharedMaterial(material);
  for (Renderer* follower : mesh_renderer_list) {
    if (follower) follower->SetSharedMaterial(material);
  }
}

// Followers are handed the main renderer's own material, so a caller writes each property once and
// all parts fade in step. Without such a material the followers keep theirs and the caller gets
// null.
Ref<Material> destroyable::FadingMaterial() {
  const Ref<Material> own = mesh_renderer->OwnMaterial();
  for (Renderer* follower : mesh_renderer_list) {
    if (follower && own) follower->SetSharedMaterial(own);
  }
  return own;
}

void destroyable::SetDefaultMaterial() {
  if (!mesh_renderer) return;
  if (m_shared_material) SetMaterial(m_shared_material);
  m_inside_material_change = false;
}

void destroyable::SetDefaultShadowMaterial() {
  if (shadow_renderer && m_shared_shadow_material) shadow_renderer->SetSharedMaterial(m_shared_shadow_material);
}

void destroyable::ResetChangedDefaultMaterial() {
  if (m_inside_material_change) SetDefaultMaterial();
}

Routine destroyable::ChangeHitMaterialCR() {
  m_inside_material_change = true;
  co_await Seconds(kHitWindow);
  // A death within the window leaves the flag up, so that ResetChangedDefaultMaterial still takes
  // effect when ShowWreck calls it.
  if (!m_destroyed) m_inside_material_change = false;
}

// Fades

void destroyable::AlphaDeclineByDamage() {
  const Ref<Material> material = mesh_renderer ? FadingMaterial() : nullptr;
  if (!material) return;
  if (const Ref<Shader> freeze = RenderSettingsMy::GetFreezeShader(); freeze && material->GetShader() != freeze)
    material->SetShader(freeze);
  // The square keeps light damage faint: health of 0.9 gives 0.01, 0.5 gives 0.25 and 0 gives 1.
  material->SetFloat("_Cutoff", Square(1 - GetHealthPercentage()));
}

Routine destroyable::DoAlphaFadeIn(float seconds) {
  m_inside_spawn_material_change = true;
  SetMaterial(material_spawn);
  ShowSpawnEffect(true);
  for (float left = seconds; left > 0;) {
    // The clamp makes the last pass show exactly 0 hidden. With seconds at 0 or below the loop,
    // and so the division, is skipped.
    left = std::max(left - Clock::Delta(), 0.f);
    ShowFadeIn(left / seconds);
    co_await NextFrame();
  }
  SetDefaultMaterial();
  SetDefaultShadowMaterial();
  ShowSpawnEffect(false);
  m_inside_spawn_material_change = false;
}

void destroyable::ShowFadeIn(float hidden) {
  const Ref<Material> material = FadingMaterial();
  material->SetFloat("_Cutoff", hidden);
  material->SetFloat("_Fire_Cutoff", FireEdge(hidden, 0.1f));
  if (!shadow_renderer || !m_shared_shadow_material) return;
  // Read from the shared material, not from the copy written below, or each frame would thin an
  // already thinned alpha. An alpha of 0.8 at 0.25 hidden gives 0.6.
  const Color shadow = m_shared_shadow_material->MainColor();
  shadow_renderer->OwnMaterial()->SetMainColor(shadow.WithAlpha(shadow.a * (1 - hidden)));
}

void destroyable::ShowSpawnEffect(bool show) {
  if (!explosion_spawn) return;
  explosion_spawn->GetObject().SetActiveRecursively(show);
  if (show) explosion_spawn->OnExplosionSelf();
}

void destroyable::ShowWreck() {
  if (!mesh_renderer) return;
  if (material_destroyed) {
    SetMaterial(material_destroyed);
  } else {
    ResetChangedDefaultMaterial();
  }
  if (const Ref<MeshRenderer> model = mesh_renderer.As<MeshRenderer>(); model && mesh_destroyed)
    model->SetMesh(mesh_destroyed);
  if (alpha_decline_time != 0) StartRoutine(DoAlphaDecline());
}

Routine destroyable::DoAlphaDecline() {
  const Ref<Material> material = FadingMaterial();
  if (material && alpha_decline_tent && m_last_explosion_volumetric) {
    material->SetVector("_Fire_Center", Vec4(m_last_explosion_volumetric->GetObject().Position(), 0));
  }
  // A tree enters the burn part way through, because progress is still measured against the full
  // time: with 2 seconds, left starts at 1.4 and progress at 0.3.
  for (float left = alpha_decline_time * (alpha_decline_tree ? 0.7f : 1); left > 0;) {
    left = std::max(left - Clock::Delta(), 0.f);
    if (material) ShowBurn(*material, 1 - left / alpha_decline_time);
    co_await NextFrame();
  }
  if (material_burned) SetMaterial(material_burned);
  if (DeactivatesOnDeath()) StartRoutine(DoDestruct());
}

// The cutoff is written in every case; of the fire effects just one is, and a material with its
// own centre offset comes before the tree and tent flags.
void destroyable::ShowBurn(Material& material, float progress) const {
  material.SetFloat("_Cutoff", progress);
  if (material.Has("_Fire_Center_Offset")) {
    material.SetVector("_Fire_Center",
                       Vec4(GetObject().PointToWorld(Vec3(material.GetVector("_Fire_Center_Offset"))), 0));
  } else if (alpha_decline_tree) {
    material.SetFloat("_Fire_Cutoff", FireEdge(progress, 0.2f));
  } else if (alpha_decline_tent) {
    material.SetFloat("_Fire_Offset", progress * 1000);
  } else {
    material.SetFloat("_Fire_Cutoff", FireEdge(progress, 0.1f));
    material.SetMainColor(Lerp(kWhite, s_color_destroyed, 2 * progress));
  }
}

// Debris

Routine destroyable::DoDestruct() {
  if (CanMakePhysical()) {
    co_await MakePhysicalCR();
  } else {
    co_await NextFrame();
  }
  if (deactivate_on_destroy) {
    GetObject().SetActive(false);
  } else if (deactivate_on_destroy_recursive) {
    GetObject().SetActiveRecursively(false);
  } else if (deactivate_on_destroy_collider) {
    EnableCollider(GetObject(), false);
  }
}

bool destroyable::CanMakePhysical() const {
  return !m_is_physical && (physical_self || physical_childs || !physical_child_list.empty());
}

void destroyable::MakePhysical() {
  if (CanMakePhysical()) StartRoutine(MakePhysicalCR());
}

// One piece a frame, to spread the cost of the new bodies.
Routine destroyable::MakePhysicalCR() {
  Object& object = GetObject();
  m_last_explosion_volumetric = nullptr;
  // Raised before the first wait, so a second request during the frames below is refused. A plane
  // that loses the draw keeps it too and is not drawn again.
  m_is_physical = true;
  if (physical_self && is_plane) {
    if (!DrawsFallingLot()) co_return;
    object.SetLayer(kLayerCrashingPlane);
    MakeKinematic(object);  // Its controller flies the fall.
    co_return;
  }
  if (physical_self) MakeSelfPhysical();

  for (int i = 0; physical_childs && i < object.ChildCount(); ++i) {
    BlowAway(LoosenDebris(*object.Child(i)));
    co_await NextFrame();
  }

  Vec3 velocity;
  if (InheritsPathSpeed() && !physical_child_list.empty()) {
    m_spline_controller_ex->DoDestructPhysical();
    // Worked out once, so pieces let go in later frames still start with the same velocity.
    velocity = object.Forward() * (Length(PathSpeed()) * physic_speed_ratio) - kUp * physic_fall_force;
  }
  // MakePhysical may come for an object that is still alive; its listed pieces then stay where
  // they are.
  if (!m_destroyed) co_return;
  for (Object* piece : physical_child_list) {
    if (!piece) continue;
    if (physical_childs_detach) piece->SetParent(nullptr);
    EnableCollider(*piece, true);
    if (physic_detach_joint) BreakJoint(*piece);
    Body& body = LoosenDebris(*piece);
    body.AddForce(velocity, Push::kVelocityChange);
    BlowAway(body);
    co_await NextFrame();
  }
}

// The planes of a level share one countdown, and the one that ends it falls.
bool destroyable::DrawsFallingLot() {
  const eFallFrequencyType rule =
      m_ai_controller_spline ? m_ai_controller_spline->m_fall_frequency_type : eFallFrequencyType::FFT_AUTO;
  if (rule == eFallFrequencyType::FFT_NEVER) return false;
  // Only FFT_AUTO takes part in the countdown. From a count of 3 it goes 2, 1, 0 and the third
  // plane falls.
  if (rule == eFallFrequencyType::FFT_AUTO && --globals::s_plane_fall_down_cnt != 0) return false;
  globals::s_plane_fall_down_cnt = globals::s_plane_fall_down_freq;
  if (rule == eFallFrequencyType::FFT_ALWAYS) return true;
  // Varies the next wait. The limit of 2 keeps the count at 1 or more; from 0 the decrement above
  // would go to -1 and miss the test against 0.
  if (globals::s_plane_fall_down_freq >= 2) globals::s_plane_fall_down_cnt += Random().Int(-1, 1);
  if (m_ai_controller_spline) m_ai_controller_spline->SetDelayedDestroy();
  return true;
}

void destroyable::MakeSelfPhysical() {
  Object& object = GetObject();
  if (InheritsPathSpeed()) m_spline_controller_ex->DoDestructPhysical();
  if (physical_childs_detach) object.SetParent(nullptr);
  if (physic_detach_joint) BreakJoint(object);

  const Vec3 inherited = PathSpeed() * physic_speed_ratio;
  // Covers the frame between the end of the path and the first physics step.
  if (InheritsPathSpeed()) object.Move(inherited * (0.9f * Clock::Delta()));
  Body& body = LoosenDebris(object);
  if (InheritsPathSpeed()) {
    body.velocity = inherited - kUp * physic_fall_force;
    body.AddLocalTorque(m_spline_controller_ex->m_rotation_speed * kDegToRad, Push::kVelocityChange);
  }
  if (m_destroyed) BlowAway(body);
}

Body& destroyable::LoosenDebris(Object& debris) {
  Body& body = MakeDynamic(debris);
  // The axis is this object's forward, even for a loosened child. A maximum of 0 turns the spin
  // off whatever the minimum is.
  if (physic_torque_max != 0)
    body.AddTorque(GetObject().Forward() * Random().Real(physic_torque_min, physic_torque_max), Push::kAcceleration);
  return body;
}

void destroyable::BlowAway(Body& body) {
  if (physic_explosion_force != 0)
    body.AddExplosionForce(physic_explosion_force, GetObject().Position(), 0, physic_explosion_upwards);
}

}  // namespace vantora
