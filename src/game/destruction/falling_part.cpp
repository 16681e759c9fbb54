/*
 * Swaps a vehicle's intact model for a broken one at the first hit and sheds pieces from it until
 * the vehicle is spawned again. FallingPartRoots makes the swap and passes each hit to the root
 * node, which picks the parts that break by damage type. Heavy parts get a physics body; light
 * ones are moved by Tumble and faded. Init must run while everything is still in place, because it
 * records the poses that OnSpawn restores. The `alive` flags link the steps: breaking off clears
 * them, and landing, flight and repeated hits test them. A separate component at the end aligns a
 * joint with a body.
 */
#include "game/destruction/falling_part.h"

#include "engine/math/random.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/world/type.h"
#include "game/core/layers.h"
#include "game/destruction/debris.h"
#include "game/destruction/explosion_base.h"
#include "game/destruction/explosion_set.h"
#include "game/destruction/explosion_set_list.h"
#include "game/destruction/explosion_volumetric.h"

namespace vantora {

namespace {

using enum FallingDamageType;
using enum FallingPartType;
using PartList = std::vector<Ref<FallingPart>>;

// What detached parts land on: the general landing layers plus two surface layers.
constexpr LayerMask kDebrisLandingMask = kLandingMask | LayerMask::Of(kLayerSurface18, kLayerSurface28);
constexpr float kFallTime = 15;
constexpr float kTumbleTime = 1;
constexpr float kFadeTime = 0.5f;
/// The share of the vehicle's speed that a piece keeps.
constexpr float kHeavySpeedShare = 0.75f;
// For pieces that tumble without a body; the heavy share is for those that have one.
constexpr float kLightSpeedShare = 0.25f;

/// A piece has no material of its own until it has first faded. A plane's pieces fade white, whatever their paint.
void SetOpacity(const Object& piece, float alpha, bool white = false) {
  const Ref<Renderer> renderer = piece.Get<Renderer>();
  const Ref<Material> shared = renderer ? renderer->SharedMaterial() : nullptr;
  if (!shared) return;
  const Color color = (white ? kWhite : shared->MainColor()).WithAlpha(alpha);
  // Writing only on a difference keeps a piece on the shared material while its colour already
  // matches, as when an unfaded opaque piece is reset to 1.
  if (shared->MainColor() != color) renderer->OwnMaterial()->SetMainColor(color);
}

// Takes about 1.5 seconds: one at full opacity, then a linear fade. With 0.25 s left of 0.5, alpha
// is 0.5. The white tint applies from the start, not only during the fade.
Routine FadeAwayCR(Ref<Object> piece, bool white = false) {
  SetOpacity(*piece, 1, white);
  co_await Seconds(kTumbleTime);
  for (float left = kFadeTime; left > 0; left -= Clock::Delta()) {
    SetOpacity(*piece, left / kFadeTime, white);
    co_await NextFrame();
  }
  // The loop ends once `left` reaches zero or less, so it never writes a zero alpha itself.
  SetOpacity(*piece, 0, white);
}

/// Fading gives a piece a material of its own; made when the piece is set up, it costs nothing in flight.
void PrepareFade(const Object& piece) {
  const Ref<Renderer> renderer = piece.Get<Renderer>();
  const Ref<Material> own = renderer && renderer->SharedMaterial() ? renderer->PrepareOwnMaterial() : nullptr;
  // Written once, so that its values have room for the colour.
  if (own) own->SetMainColor(own->MainColor());
}

// Gives each part an even chance. A wound stops at the first part that comes off, while harder
// hits go through the whole list. A part that is already off returns false, so it does not use up
// the wound.
bool BreakByChance(const PartList& parts, Vec3 speed, FallingDamageType damage_type) {
  bool broke = false;
  for (FallingPart* part : parts) {
    if (part && CoinFlip()) broke |= part->OnDamageFallingParts(speed, damage_type);
    if (broke && damage_type == FDT_DAMAGE) break;
  }
  return broke;
}

// Draws once, without a retry: the result is false if the list or the drawn slot is empty, or if a
// plain part drawn is already off. The upper bound of the draw has to be exclusive for the index
// to be valid.
bool BreakOne(const PartList& parts, Vec3 speed, FallingDamageType damage_type) {
  FallingPart* part = parts.empty() ? nullptr : parts[Random().Int(0, static_cast<int>(parts.size()))];
  return part && part->OnDamageFallingParts(speed, damage_type);
}

void InitAll(const PartList& parts, destroyable* owner, ExplosionSet* explosions) {
  for (FallingPart* part : parts) {
    if (part) part->Init(owner, explosions);
  }
}

void ResetAll(const PartList& parts) {
  for (FallingPart* part : parts) {
    if (part) part->OnSpawn();
  }
}

}  // namespace

void RestPose::Record(const Object& object) {
  *this = {object.Parent(), object.LocalPosition(), object.LocalRotation()};
}

// Does nothing if no parent was recorded. The parent goes first, as the local position and
// rotation are relative to it.
void RestPose::Restore(Object& object) const {
  if (!m_parent) return;
  object.SetParent(m_parent);
  object.SetLocalPosition(m_local_pos);
  object.SetLocalRotation(m_local_rot);
}

// Adds 10 units a second away from the given object, or nothing without one. The spin has a random
// direction and a length of 180.
void Tumble::Launch(const Object& piece, const Object* away_from, Vec3 inherited_speed) {
  const Vec3 outwards = away_from ? Normalized(piece.Position() - away_from->Position()) : kZero;
  m_speed_vector = inherited_speed + outwards * 10.f;
  m_torque = Random().OnUnitSphere() * 180.f;
}

// Gravity is added after the move, so it first shows in the next frame's step.
void Tumble::Advance(Object& piece) {
  piece.Move(m_speed_vector * Clock::Delta());
  m_speed_vector += Physics::kGravity * Clock::Delta();
  piece.RotateLocal(FromEuler(m_torque * Clock::Delta()));
}

VANTORA_COMPONENT(FallingPartBase);

VANTORA_COMPONENT(FallingPart);

void FallingPart::Describe(Type<FallingPart>& type) {
  type.Base<FallingPartBase>()
      .Field("main_body_smoke_pin", &FallingPart::main_body_smoke_pin)
      .Field("falling_part_type", &FallingPart::falling_part_type)
      .Field("deactivate_on_hit", &FallingPart::deactivate_on_hit)
      .Field("falling_parts", &FallingPart::falling_parts)
      .Watch("alive", &FallingPart::alive)
      .Message("OnDestroyMy", &FallingPart::OnDestroyMy);
}

void FallingPart::OnCreate() {
  // A detached part has no parent. Recording it then would overwrite its home, and Restore would
  // leave it where it lies.
  if (alive) m_rest.Record(GetObject());
}

// Recurses through the attached parts, so one call on the root reaches the whole tree. The pose is
// taken here as well as in OnCreate because the model is still inactive.
void FallingPart::Init(destroyable* owner, ExplosionSet* explosions) {
  alive = true;
  m_rest.Record(GetObject());
  m_explosion_set = explosions;
  InitAll(falling_parts, owner, explosions);
}

// Undoes what OnDestroyPartCR adds to a heavy part, namely trail, collider and body, before the
// part is put back under its parent.
void FallingPart::OnSpawn() {
  DropTrail(m_falling_particle_inst);
  EnableCollider(GetObject(), false);
  DestroyNow(Get<Body>());
  Reattach();
}

void FallingPart::Reattach() {
  StopAllRoutines();  // A turret stays active, so the timer that hides it would run on.
  alive = true;
  DropTrail(m_main_body_particle_inst);
  m_rest.Restore(GetObject());
  ResetAll(falling_parts);
  // Apart from a turret, a part waits hidden until FallingPartRoots activates the whole model.
  GetObject().SetActive(falling_part_type == FPT_TURRET);
}

// Searches the tree below this part at any depth. Its own type does not count, so a lone FPT_SMALL
// part gives false.
bool FallingPart::HasSmallParts() const {
  return std::ranges::any_of(falling_parts, [](const FallingPart* part) {
    return part && (part->falling_part_type == FPT_SMALL || part->HasSmallParts());
  });
}

// Any damage type takes a plain part off. `alive` is read before the break clears it, so the
// result is true only for the hit that detaches the part.
bool FallingPart::OnDamageFallingParts(Vec3 speed, FallingDamageType) {
  const bool attached = alive;
  OnDestroyPart(speed);
  return attached;
}

// At the vehicle's death only a turret reacts by itself, with no inherited speed; its flight comes
// from Kick alone.
void FallingPart::OnDestroyMy() {
  if (falling_part_type == FPT_TURRET) OnDestroyPart(kZero);
}

// The test of `alive` lets callers ask repeatedly: a part listed twice or hit again breaks off
// once. Subclasses change how it falls by overriding the routine, not this.
void FallingPart::OnDestroyPart(Vec3 speed) {
  if (alive) StartRoutine(OnDestroyPartCR(speed));
}

Routine FallingPart::OnDestroyPartCR(Vec3 speed) {
  Object& object = GetObject();
  alive = false;
  EnableCollider(object, true);
  object.SetParent(nullptr);
  Body& body = MakeDynamic(object);
  Kick(body);
  // A velocity change does not depend on mass. At 40 units a second a root leaves with 40 and any
  // other type with 30, on top of the push from Kick.
  body.AddForce(speed * (falling_part_type == FPT_ROOT ? 1 : kHeavySpeedShare), Push::kVelocityChange);
  if (ExplosionSetList::s_instance)
    m_falling_particle_inst = StartTrail(ExplosionSetList::s_instance->falling_part_particle, object);
  StartMainBodySmoke();

  co_await Seconds(kFallTime);
  DropTrail(m_falling_particle_inst);
  object.SetActive(false);
}

// Pushes away from the recorded parent, since the part has already been detached by now. FPT_ROOT
// and FPT_CRASH_DETACH get no push; types without a case of their own take the default.
void FallingPart::Kick(Body& body) {
  const Vec3 center = (m_rest.m_parent ? *m_rest.m_parent : GetObject()).Position();
  switch (falling_part_type) {
    case FPT_ROOT:
    case FPT_CRASH_DETACH: break;
    case FPT_TURRET: body.AddExplosionForce(100, center, 0, 10); break;
    case FPT_EXPLOSION:
      body.AddExplosionForce(2.5f, center, 0, 2);
      if (m_explosion_set)
        PlayExplosionAt(m_explosion_set->explosion_ground,
                        (main_body_smoke_pin ? *main_body_smoke_pin : GetObject()).Position());
      break;
    default: body.AddExplosionForce(20, center, 0, 10);
  }
}

void FallingPart::StartMainBodySmoke() {
  if (!main_body_smoke_pin || !ExplosionSetList::s_instance) return;
  m_main_body_particle_inst = StartTrail(ExplosionSetList::s_instance->falling_plane_particle, *main_body_smoke_pin);
}

// Contacts of a part that is still attached are ignored.
void FallingPart::OnTriggerEnter(Collider& other) {
  if (!alive && kDebrisLandingMask.Has(other.GetObject().Layer())) StartRoutine(LandCR(other));
}

// Waits for the part's own volumetric blast, if it has one, before shedding and hiding, so the
// part stays visible until that is over.
Routine FallingPart::LandCR(Ref<Collider> ground) {
  if (falling_part_type == FPT_EXPLOSION && m_explosion_set) m_explosion_set->PlayExplosion(GetObject(), ground);
  DropTrail(m_falling_particle_inst);
  if (const Ref<ExplosionVolumetric> blast = Get<ExplosionVolumetric>())
    co_await blast->DoExplosionVolumetric(GetObject().Position(), nullptr);

  // A detached part is normally its own root, so this is its own body; without one the children
  // start from rest. They must leave before the part is deactivated, or they would vanish with it.
  const Ref<Body> body = GetObject().Root().Get<Body>();
  for (FallingPart* part : falling_parts) {
    if (part && part->falling_part_type == FPT_CRASH_DETACH) part->OnDestroyPart(body ? body->velocity : kZero);
  }
  if (deactivate_on_hit) GetObject().SetActive(false);
}

VANTORA_COMPONENT(FallingPartTransparent);

void FallingPartTransparent::Describe(Type<FallingPartTransparent>& type) { type.Base<FallingPart>(); }

void FallingPartTransparent::Init(destroyable* owner, ExplosionSet* explosions) {
  FallingPart::Init(owner, explosions);
  PrepareFade(GetObject());
}

// Goes straight to Reattach, because this kind never gains a body, an enabled collider or a
// falling trail. The fade left it at zero opacity, hence the reset to 1.
void FallingPartTransparent::OnSpawn() {
  Reattach();
  SetOpacity(GetObject(), 1);
}

Routine FallingPartTransparent::OnDestroyPartCR(Vec3 speed) {
  // The attached parts leave first, so they do not fade out along with this one. They get the
  // unscaled speed and each applies its own share: from 40, a light child keeps 10 and a heavy one
  // 30.
  for (FallingPart* part : falling_parts) {
    if (part) part->OnDestroyPart(speed);
  }
  Object& object = GetObject();
  alive = false;
  object.SetParent(nullptr);
  m_tumble.Launch(object, m_rest.m_parent, speed * (falling_part_type == FPT_ROOT ? 1 : kLightSpeedShare));
  StartMainBodySmoke();
  co_await FadeAwayCR(object);
  object.SetActive(false);
}

void FallingPartTransparent::OnFrame() {
  if (!alive) m_tumble.Advance(GetObject());
}

VANTORA_COMPONENT(FallingPartWithChilds);

void FallingPartWithChilds::Describe(Type<FallingPartWithChilds>& type) {
  type.Base<FallingPart>()
      .Field("damaged_parts", &FallingPartWithChilds::damaged_parts)
      .Field("destroyed_parts", &FallingPartWithChilds::destroyed_parts)
      .Field("ground_explosion_parts", &FallingPartWithChilds::ground_explosion_parts)
      .Field("explosion_ground", &FallingPartWithChilds::explosion_ground);
}

void FallingPartWithChilds::Init(destroyable* owner, ExplosionSet* explosions) {
  FallingPart::Init(owner, explosions);
  for (const PartList* parts : {&damaged_parts, &destroyed_parts, &ground_explosion_parts})
    InitAll(*parts, owner, explosions);
  ShareExplosion(explosion_ground);
}

// The base call resets only this part and `falling_parts`; the other three lists need their own
// pass.
void FallingPartWithChilds::OnSpawn() {
  FallingPart::OnSpawn();
  for (const PartList* parts : {&damaged_parts, &destroyed_parts, &ground_explosion_parts}) ResetAll(*parts);
}

// Never calls the base version, so the body itself stays attached. A wound takes at most one of
// `damaged_parts`; heavier hits try all of them and then go on to the other lists.
bool FallingPartWithChilds::OnDamageFallingParts(Vec3 speed, FallingDamageType damage_type) {
  if (damage_type == FDT_GROUND_EXPLOSION) PlayExplosionAt(explosion_ground, GetObject().Position());
  bool broke = BreakByChance(damaged_parts, speed, damage_type);
  if (damage_type == FDT_DAMAGE) return broke;
  // BreakOne stands on the left so that it runs even when a damaged part has already come off.
  if (damage_type == FDT_DESTROY) return BreakOne(destroyed_parts, speed, damage_type) || broke;

  broke |= BreakByChance(destroyed_parts, speed, damage_type);
  // The single draw is a fallback, made only if neither list has lost anything in this blast.
  if (!broke) broke = BreakOne(destroyed_parts, speed, damage_type);
  for (FallingPart* part : ground_explosion_parts) {
    if (part) broke |= part->OnDamageFallingParts(speed, damage_type);
  }
  return broke;
}

VANTORA_COMPONENT(FallingPartsAirplane);

void FallingPartsAirplane::Describe(Type<FallingPartsAirplane>& type) {
  type.Base<FallingPartBase>().Field("main_destroyed_tr", &FallingPartsAirplane::main_destroyed_tr);
}

// Clearing the list first keeps a second call from entering pieces twice. The pieces must be
// attached at this point, as only current children are found.
void FallingPartsAirplane::Init(destroyable*, ExplosionSet*) {
  m_rest.Record(GetObject());
  m_airplane_parts.clear();
  for (Object* child : GetObject().Children()) {
    if (child == main_destroyed_tr) continue;
    m_airplane_parts.push_back({child});
    m_airplane_parts.back().m_rest.Record(*child);
    PrepareFade(*child);
  }
}

void FallingPartsAirplane::OnSpawn() {
  // Deactivating comes first: it ends the running flights and lets OnDisable hide flown pieces
  // while they are still marked as such. Only then are they marked attached, put back and made
  // opaque.
  GetObject().SetActive(false);
  for (FallingPartAirplaneInfo& piece : m_airplane_parts) {
    piece.m_alive = true;
    piece.m_rest.Restore(*piece.m_transform);
    SetOpacity(*piece.m_transform, 1);
  }
  SetShown(main_destroyed_tr, true);
  m_rest.Restore(GetObject());
}

// A wound sheds nothing and the death sends off one random piece. The last blast goes to Scatter
// even with no pieces, since the wreck must still be hidden.
bool FallingPartsAirplane::OnDamageFallingParts(Vec3 speed, FallingDamageType damage_type) {
  if (damage_type == FDT_GROUND_EXPLOSION) return Scatter(speed);
  if (damage_type == FDT_DAMAGE || m_airplane_parts.empty()) return false;
  StartRoutine(FlyOffCR(Random().Int(0, static_cast<int>(m_airplane_parts.size())), speed));
  return true;
}

// The plane goes back to its pool now, so the model leaves it to see its pieces out.
bool FallingPartsAirplane::Scatter(Vec3 speed) {
  GetObject().SetParent(nullptr);
  SetShown(main_destroyed_tr, false);
  bool any_flew = false;
  for (std::size_t i = 0; i < m_airplane_parts.size(); ++i) {
    // About half the pieces fly; the rest are hidden at once, as the wreck they sat on is gone.
    if (CoinFlip()) {
      StartRoutine(FlyOffCR(i, speed));
      any_flew = true;
    } else {
      m_airplane_parts[i].m_transform->SetActive(false);
    }
  }
  return any_flew;
}

Routine FallingPartsAirplane::FlyOffCR(std::size_t index, Vec3 speed) {
  // This reference is held across the waits, so the list must not be refilled while pieces are in
  // flight.
  FallingPartAirplaneInfo& piece = m_airplane_parts[index];
  // Lets each piece fly once until OnSpawn marks it attached again.
  if (!std::exchange(piece.m_alive, false)) co_return;
  piece.m_transform->SetParent(nullptr);
  piece.m_tumble.Launch(*piece.m_transform, &GetObject(), speed * kLightSpeedShare);
  co_await FadeAwayCR(piece.m_transform, true);
  piece.m_transform->SetActive(false);
  // Without a parent, the model has been cut loose by Scatter and is no longer needed once a piece
  // has faded. Before that it stays active, because the wreck is still in use.
  if (!GetObject().Parent()) GetObject().SetActive(false);
}

void FallingPartsAirplane::OnFrame() {
  for (FallingPartAirplaneInfo& piece : m_airplane_parts) {
    if (!piece.m_alive) piece.m_tumble.Advance(*piece.m_transform);
  }
}

// Nothing moves or fades the flown pieces from now on.
void FallingPartsAirplane::OnDisable() {
  // Attached pieces disappear with the model as its children; flown ones have no parent and must
  // be hidden one by one.
  for (const FallingPartAirplaneInfo& piece : m_airplane_parts) {
    if (!piece.m_alive) SetShown(piece.m_transform, false);
  }
}

VANTORA_COMPONENT(FallingPartRoots);

void FallingPartRoots::Describe(Type<FallingPartRoots>& type) {
  type.Field("default_model_root", &FallingPartRoots::default_model_root)
      .Field("falling_parts_root", &FallingPartRoots::falling_parts_root)
      .Message("OnSpawn", &FallingPartRoots::OnSpawn);
}

void FallingPartRoots::Init(destroyable* owner, ExplosionSet* explosions) {
  if (!falling_parts_root) return;
  falling_parts_root->Init(owner, explosions);
  // Asked once and kept, so later queries do not walk the tree.
  m_has_small_parts = falling_parts_root->HasSmallParts();
  m_falling_activated = false;
}

void FallingPartRoots::OnSpawn() {
  SetShown(default_model_root, true);
  if (falling_parts_root) falling_parts_root->OnSpawn();
  m_falling_activated = false;
}

void FallingPartRoots::OnDamageFallingParts(Vec3 speed, FallingDamageType damage_type) {
  if (!falling_parts_root) return;
  // Only the first hit after a spawn swaps the models, even if nothing breaks off. Repeating the
  // activation would show pieces that have been hidden since.
  if (!std::exchange(m_falling_activated, true)) {
    SetShown(default_model_root, false);
    // Has to be recursive, because a reset deactivates the parts one by one. It comes before the
    // hit is passed on, which starts routines on them.
    falling_parts_root->GetObject().SetActiveRecursively(true);
  }
  falling_parts_root->OnDamageFallingParts(speed, damage_type);
}

void FallingPartRoots::CheckContent(std::vector<std::string>& problems) const {
  if (!falling_parts_root) problems.push_back("falling_parts_root is required");
}

VANTORA_COMPONENT(JointConnectRigidBody);

void JointConnectRigidBody::Describe(Type<JointConnectRigidBody>& type) {
  type.Field("connect_rigidbody", &JointConnectRigidBody::connect_rigidbody)
      .Field("joint_transform", &JointConnectRigidBody::joint_transform)
      .Field("rigidbody_to_joint", &JointConnectRigidBody::rigidbody_to_joint);
}

void JointConnectRigidBody::OnStart() {
  if (joint_transform) StartRoutine(ConnectCR());
}

Routine JointConnectRigidBody::ConnectCR() {
  co_await NextFrame();
  // Checked again, since a frame has passed since OnStart.
  if (!joint_transform) co_return;
  if (connect_rigidbody) {
    Object& body = connect_rigidbody->GetObject();
    // Exactly one side moves and takes the other's position and rotation.
    Object& moved = rigidbody_to_joint ? body : *joint_transform;
    const Object& anchor = rigidbody_to_joint ? *joint_transform : body;
    moved.SetPosition(anchor.Position());
    moved.SetRotation(anchor.Rotation());
  }
  // Comes last, so the joint wakes with both sides aligned. Without a body it is switched on where
  // it stands.
  joint_transform->SetActive(true);
}

}  // namespace vantora
