/*
 * Brings buildings down piece by piece. Pieces are children that pass blasts and damage up to the
 * FallingBuildingRoot, whose falling_part_type decides the rest: a volumetric root sheds the
 * pieces nearest to each accepted blast, while the other types shed theirs in list order once
 * destroyed, some of them toppling as a whole. A shed piece plays its explosions and, if physical,
 * leaves its parent, falls and is later destroyed. Root and piece keep references to each other,
 * so a piece has to be cleared from the root's lists before it goes.
 */
#include "game/destruction/falling_building.h"

#include "engine/animation/animation.h"
#include "engine/math/random.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/world/type.h"
#include "game/combat/particle_damage.h"
#include "game/core/globals.h"
#include "game/core/layers.h"
#include "game/destruction/debris.h"
#include "game/destruction/explosion_base.h"
#include "game/destruction/explosion_set.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

using enum FallingBuildingPartType;

constexpr float kAnyDistanceSq = 1e8f;
/// A bullet breaks a window only this near to its hit.
constexpr float kBulletWindowDistanceSq = 200;
constexpr float kMinBlastInterval = 0.25f;
constexpr float kWindowInterval = 0.0166666f;
constexpr float kToppledTime = 20;

void LetFall(Object& object, float torque) {
  // The signs give one of four tumbling directions about x and y, with no spin about z; a torque
  // of 1.75 may become (1.75, -1.75, 0).
  const Vec3 signs{CoinFlip() ? 1 : -1, CoinFlip() ? 1 : -1, 0};
  MakeDynamic(object).AddLocalTorque(signs * torque);
}

void DetonateIfExplosive(const Object& object) {
  if (const Ref<ExplosionVolumetric> blast = object.Get<ExplosionVolumetric>()) blast->Detonate();
}

void SendToParent(const Object& object, MessageName message, const Argument& argument) {
  if (const Ref<Object> parent = object.Parent()) parent->Send(message, argument);
}

}  // namespace

VANTORA_COMPONENT(FallingBuildingRoot);

void FallingBuildingRoot::Describe(Type<FallingBuildingRoot>& type) {
  type.Field("enemy_type", &FallingBuildingRoot::enemy_type)
      .Field("layer_mask", &FallingBuildingRoot::layer_mask)
      .Field("explosion_destroyed", &FallingBuildingRoot::explosion_destroyed)
      .Field("explosion_ground_hit", &FallingBuildingRoot::explosion_ground_hit)
      .Field("explosion_part", &FallingBuildingRoot::explosion_part)
      .Field("explosion_part_pause", &FallingBuildingRoot::explosion_part_pause)
      .Field("explosion_set_ground_hit", &FallingBuildingRoot::explosion_set_ground_hit)
      .Field("falling_part_type", &FallingBuildingRoot::falling_part_type)
      .Field("runtime_clone", &FallingBuildingRoot::runtime_clone)
      .Field("lightmap_clone", &FallingBuildingRoot::lightmap_clone)
      .Field("base_object", &FallingBuildingRoot::base_object)
      .Field("base_interiors", &FallingBuildingRoot::base_interiors)
      .Field("falling_parts", &FallingBuildingRoot::falling_parts)
      .Field("falling_parts_delay", &FallingBuildingRoot::falling_parts_delay)
      .Field("falling_parts_delay_random", &FallingBuildingRoot::falling_parts_delay_random)
      .Field("falling_parts_pause_count", &FallingBuildingRoot::falling_parts_pause_count)
      .Field("falling_parts_pause_min", &FallingBuildingRoot::falling_parts_pause_min)
      .Field("falling_parts_pause_max", &FallingBuildingRoot::falling_parts_pause_max)
      .Field("falling_parts_falling_time", &FallingBuildingRoot::falling_parts_falling_time)
      .Field("falling_parts_collision_time", &FallingBuildingRoot::falling_parts_collision_time)
      .Field("falling_parts_visible_time", &FallingBuildingRoot::falling_parts_visible_time)
      .Field("window_explosion", &FallingBuildingRoot::window_explosion)
      .Field("broken_windows_list", &FallingBuildingRoot::broken_windows_list)
      .Watch("m_destroyed", &FallingBuildingRoot::m_destroyed)
      .Message("OnDamage", &FallingBuildingRoot::OnDamage)
      .Message("OnSetExplosion", &FallingBuildingRoot::OnSetExplosion)
      .Message("OnDestroyMy", &FallingBuildingRoot::OnDestroyMy)
      .Message("OnDestroyMy2", &FallingBuildingRoot::OnDestroyMy);
}

void FallingBuildingRoot::OnCreate() {
  // Kept for OnDamage, which hands the damage of an FBPT_CRASH_DETACH on to this object.
  m_parent = GetObject().Parent();
  if (layer_mask.bits == 0) layer_mask = kLandingMask;
  ShareExplosion(explosion_destroyed);
  ShareExplosion(explosion_ground_hit);
  ShareExplosion(explosion_part);
  ShareExplosion(window_explosion);
  explosion_set_ground_hit = ExplosionSet::CreatePrefabInstance(explosion_set_ground_hit);
}

void FallingBuildingRoot::OnPrepareColliders() {
  if (falling_part_type != FBPT_VOLUMETRIC_ROOT) return;
  for (FallingBuildingPart* piece : falling_parts) {
    if (piece) piece->OnPrepareColliders();
  }
}

eEnemyType FallingBuildingRoot::GetEnemyType() const {
  // An unset type on the building layer counts as a house. Elsewhere it stays NONE, and
  // OnDestroyMy then records no kill.
  return enemy_type == eEnemyType::NONE && GetObject().Layer() == kLayerBuilding ? eEnemyType::HOUSE : enemy_type;
}

void FallingBuildingRoot::OnDamage(float damage) {
  if (m_destroyed) return;
  // Such a part is not destroyed by damage itself; it waits for the destroy message and leaves the
  // damage to its parent.
  if (falling_part_type == FBPT_CRASH_DETACH) {
    if (m_parent) m_parent->Send("OnDamage", damage);
    return;
  }
  const Vec3 bullet_hit = particle_damage_raycast_shuriken::s_last_raycast_hit_point;
  // An x of zero is read as no bullet hit, and the damage then breaks no window here.
  if (falling_part_type == FBPT_VOLUMETRIC_ROOT && bullet_hit.x != 0) {
    // The limit is a squared distance: 200 means about 14 units.
    if (const Ref<Object> window = FindClosestWindow(bullet_hit, kBulletWindowDistanceSq)) BreakWindow(*window);
  }
  OnDestroyMy();
}

void FallingBuildingRoot::OnDestroyMy() {
  if (std::exchange(m_destroyed, true)) return;
  // For a volumetric root this is bookkeeping: the kill is counted once, and the pieces come down
  // through OnSetExplosion, which goes on accepting blasts after m_destroyed is set.
  if (falling_part_type == FBPT_VOLUMETRIC_ROOT) {
    if (GetEnemyType() != eEnemyType::NONE) Stats::StatsEnemyKilled(GetEnemyType());
    return;
  }
  // This class is registered for the same message, so the call can come straight back here; the
  // flag set above ends it at once.
  GetObject().Send("OnDestroyMy");
  if (falling_part_type != FBPT_ROOT) Topple();
  PlayExplosionAt(explosion_destroyed, GetObject().Position());
  DetonateIfExplosive(GetObject());
  StartRoutine(ShedInOrderCR());
}

void FallingBuildingRoot::Topple() {
  // Cut loose first, so that the fall no longer follows the parent.
  GetObject().SetParent(nullptr);
  if (const Ref<Animation> fall = Get<Animation>()) {
    // With a clip the body is made kinematic, so that physics does not work against the animation.
    // Without one, physics does the falling.
    MakeKinematic(GetObject());
    fall->Play();
  } else {
    LetFall(GetObject(), 1.75f);
  }
}

Routine FallingBuildingRoot::ShedInOrderCR() {
  for (const Ref<FallingBuildingPart>& piece : falling_parts) {
    if (piece && falling_parts_delay > 0) co_await Seconds(falling_parts_delay);
    // An Ex piece may first pass on the last blast here, which a plain OnDestroyMy would not do.
    if (piece) piece->OnDestroyMy2();  // It may have gone meanwhile.
  }
  // A plain root stays standing without its pieces. A toppled one is hidden 20 s after the last
  // piece was shed.
  if (falling_part_type == FBPT_ROOT) co_return;
  co_await Seconds(kToppledTime);
  GetObject().SetActive(false);
}

void FallingBuildingRoot::OnSetExplosion(ExplosionVolumetric* blast) {
  if (falling_part_type == FBPT_ROOT) {
    // Only remembered here: the pieces ask for it in their OnDestroyMy, to play the explosion_part
    // of that blast.
    m_last_explosion_volumetric = blast;
  } else if (falling_part_type == FBPT_CRASH_DETACH) {
    if (!m_destroyed) SendToParent(GetObject(), "OnSetExplosion", blast);
  } else if (falling_part_type == FBPT_VOLUMETRIC_ROOT && blast && blast != m_last_explosion_volumetric) {
    // After a blast accepted at 10.0 s, another at 10.2 s is dropped and one at 10.3 s is taken. A
    // dropped blast does not restart the interval.
    if (Clock::SceneTime() - m_last_explosion_volumetric_time > kMinBlastInterval) AcceptBlast(*blast);
  }
}

void FallingBuildingRoot::AcceptBlast(ExplosionVolumetric& blast) {
  // Stored before the first piece breaks, since the pieces read it back from the root.
  m_last_explosion_volumetric = blast;
  m_last_explosion_volumetric_time = Clock::SceneTime();
  // With a count of zero a crashing plane breaks neither windows nor pieces, yet it is remembered
  // as the last blast.
  if (blast.IsCrashingPlane() && globals::s_plane_fall_building_part_cnt == 0) return;
  if (!broken_windows_list.empty()) StartRoutine(BreakWindowsCR(blast.GetObject().Position()));
  StartRoutine(ShedAroundCR(blast));
}

Routine FallingBuildingRoot::ShedAroundCR(Ref<ExplosionVolumetric> blast) {
  // Position and kind are read up front, and explosion_house before the first wait, so the loop
  // does not need the blast object later on.
  const Vec3 center = blast->GetObject().Position();
  const bool plane_hit = blast->IsCrashingPlane();
  int broken = 0;
  // The search is repeated after each wait, because pieces may have been broken or removed by
  // something else in the meantime. A piece drops out of it once its m_destroyed is set.
  for (FallingBuildingPart* piece = FindClosestPart(center); piece; piece = FindClosestPart(center)) {
    // The explosion of the whole building is played once, at the first piece to break; the blast's
    // own choice comes before the building's.
    if (broken == 0)
      PlayExplosionAt(blast->explosion_house ? blast->explosion_house : explosion_destroyed,
                      piece->GetObject().Position());
    piece->OnDestroyMy2();
    ++broken;
    if (plane_hit && broken >= globals::s_plane_fall_building_part_cnt) co_return;
    // With a pause count of 5, the fifth piece is followed by the long pause and the sixth onwards
    // by the short delay again. If falling_parts_pause_min is 0, the shedding stops at five. A
    // count of 0 is not reached, so the pieces keep falling until none is left.
    if (broken != falling_parts_pause_count) {
      // A delay of 0.1 with a random part of 0.05 gives waits between 0.05 and 0.15 s.
      co_await Seconds(falling_parts_delay + Random().Real(-falling_parts_delay_random, falling_parts_delay_random));
    } else if (falling_parts_pause_min != 0) {
      co_await Seconds(Random().Real(falling_parts_pause_min, falling_parts_pause_max));
    } else {
      co_return;
    }
  }
}

Routine FallingBuildingRoot::BreakWindowsCR(Vec3 center) {
  // BreakWindow makes the window active and FindClosestWindow skips active ones, so the loop moves
  // outwards from the centre and ends when none is left in reach.
  for (Object* window = FindClosestWindow(center, kAnyDistanceSq); window;
       window = FindClosestWindow(center, kAnyDistanceSq)) {
    BreakWindow(*window);
    co_await Seconds(kWindowInterval);
  }
}

void FallingBuildingRoot::BreakWindow(Object& window) {
  if (window_explosion) {
    // The window explosion is one shared object, so it is moved to the window before it is told to
    // play where it stands.
    window_explosion->GetObject().SetPosition(window.Position());
    window_explosion->GetObject().SetRotation(window.Rotation());
    window_explosion->OnExplosionSelf();
  }
  // The listed objects are the broken windows, inactive until now; being active is also what marks
  // them as done.
  window.SetActive(true);
}

Ref<FallingBuildingPart> FallingBuildingRoot::FindClosestPart(Vec3 center) const {
  Ref<FallingBuildingPart> closest;
  // Both searches compare squared distances, so this limit reaches 10000 units.
  float limit = kAnyDistanceSq;
  for (FallingBuildingPart* piece : falling_parts) {
    if (!piece || piece->m_destroyed) continue;
    if (const float distance = DistanceSq(center, piece->GetObject().Position()); distance < limit) {
      closest = piece;
      limit = distance;
    }
  }
  return closest;
}

Ref<Object> FallingBuildingRoot::FindClosestWindow(Vec3 center, float max_distance_sq) const {
  Ref<Object> closest;
  for (Object* window : broken_windows_list) {
    if (!window || window->IsActiveSelf()) continue;
    if (const float distance = DistanceSq(center, window->Position()); distance < max_distance_sq) {
      closest = window;
      max_distance_sq = distance;
    }
  }
  return closest;
}

void FallingBuildingRoot::ClearReference(const FallingBuildingPart& piece) {
  // Entries are emptied, not erased: ShedInOrderCR may be waiting in the middle of this list, and
  // erasing would upset its loop.
  for (Ref<FallingBuildingPart>& entry : falling_parts) {
    if (entry == &piece) entry = nullptr;
  }
  for (Ref<Object>& window : broken_windows_list) {
    // Windows attached to the piece are destroyed along with it, so they must leave the list too.
    if (window && window->Parent() == &piece.GetObject()) window = nullptr;
  }
}

bool FallingBuildingRoot::CanPlayExplosionPart() const {
  // With a pause of 0.2 and the last explosion at 5.0 s, a piece breaking at 5.1 s stays without
  // one, while at 5.3 s it gets it. A pause of 0 sets no limit.
  return explosion_part_pause == 0 || Clock::SceneTime() - m_explosion_part_last_time >= explosion_part_pause;
}

void FallingBuildingRoot::UpdateExplosionPartTimer() { m_explosion_part_last_time = Clock::SceneTime(); }

void FallingBuildingRoot::OnTriggerEnter(Collider& other) {
  // The flag takes the result, so touching something outside layer_mask leaves the real landing
  // still to come.
  if (m_destroyed && !m_was_ground_hit) m_was_ground_hit = PlayLanding(GetObject(), other);
}

// Serves the root and its pieces alike. The answer says whether this was a landing, which holds
// even when no explosion is set; a single explosion takes precedence over the set.
bool FallingBuildingRoot::PlayLanding(const Object& lander, const Collider& other) const {
  if (!layer_mask.Has(other.GetObject().Layer())) return false;
  if (explosion_ground_hit) {
    explosion_ground_hit->OnExplosion(lander.Position());
  } else if (explosion_set_ground_hit) {
    explosion_set_ground_hit->PlayExplosion(lander, &other);
  }
  return true;
}

void FallingBuildingRoot::CheckContent(std::vector<std::string>& problems) const {
  for (const FallingBuildingPart* piece : falling_parts) {
    // A piece finds its root, and sends its messages, through its immediate parent, so one nested
    // deeper would not reach it.
    if (piece && piece->GetObject().Parent() != &GetObject())
      problems.push_back("the piece " + piece->Name() + " must be a direct child");
  }
}

VANTORA_COMPONENT(FallingBuildingPart);

void FallingBuildingPart::Describe(Type<FallingBuildingPart>& type) {
  type.Watch("m_destroyed", &FallingBuildingPart::m_destroyed)
      .Message("OnDamage", &FallingBuildingPart::OnDamage)
      .Message("OnSetExplosion", &FallingBuildingPart::OnSetExplosion)
      .Message("OnDestroyMy", &FallingBuildingPart::OnDestroyMy)
      .Message("OnDestroyMy2", &FallingBuildingPart::OnDestroyMy2);
}

void FallingBuildingPart::OnCreate() {
  // Looked up once and kept, because a falling piece is taken off its parent but still needs the
  // root's settings and lists.
  if (const Ref<Object> parent = GetObject().Parent()) m_falling_building_root = parent->Get<FallingBuildingRoot>();
}

void FallingBuildingPart::OnPrepareColliders() {
  // A piece that already has a Body keeps it as it is.
  if (!Get<Body>()) MakeKinematic(GetObject());
}

void FallingBuildingPart::OnDamage(float damage) {
  if (m_destroyed) return;
  // The parent is told first: OnDestroyMy may detach the piece, and then there would be no parent
  // left to tell.
  SendToParent(GetObject(), "OnDamage", damage);
  OnDestroyMy();
}

void FallingBuildingPart::OnSetExplosion(ExplosionVolumetric* blast) {
  if (!m_destroyed) SendToParent(GetObject(), "OnSetExplosion", blast);
}

void FallingBuildingPart::OnDestroyMy() {
  if (std::exchange(m_destroyed, true)) return;
  Object& object = GetObject();
  // The piece listens to this message too, and the flag above stops the repeated call.
  object.Send("OnDestroyMy");
  PlayExplosionAt(GetExplosionPart(), object.Position());
  DetonateIfExplosive(object);
  const Ref<ExplosionVolumetric> blast =
      m_falling_building_root ? m_falling_building_root->GetLastExplosionVolumetric() : nullptr;
  // Played in addition to the piece's own explosion, and attached to the piece so that particle
  // copies fall with it.
  if (blast && blast->explosion_part) blast->explosion_part->OnExplosion(object);
  // A piece that is not physical stays attached where it is, and no removal is started for it.
  if (!IsPhysical()) return;
  object.SetParent(nullptr);
  LetFall(object, 1);
  StartRoutine(RemoveCR(Lifetime()));
}

Ref<ExplosionBase> FallingBuildingPart::GetExplosionPart() {
  FallingBuildingRoot* root = m_falling_building_root;
  if (!root || !root->explosion_part || !root->CanPlayExplosionPart()) return nullptr;
  // Asking for the explosion uses up the turn, so call this only when it will be played.
  root->UpdateExplosionPartTimer();
  return root->explosion_part;
}

bool FallingBuildingPart::IsSolid() const {
  const Ref<Collider> collider = Get<Collider>();
  return collider && !collider->trigger;
}

float FallingBuildingPart::Lifetime() const {
  const FallingBuildingRoot* root = m_falling_building_root;
  // A solid piece can come to rest and be seen lying there; a trigger passes through the ground,
  // so it gets the falling time instead.
  if (IsSolid()) return root ? root->falling_parts_visible_time : 20;
  return root ? root->falling_parts_falling_time : 7;
}

void FallingBuildingPart::OnTriggerEnter(Collider& other) {
  if (!m_destroyed || m_was_ground_hit || !m_falling_building_root) return;
  m_was_ground_hit = m_falling_building_root->PlayLanding(GetObject(), other);
  // This runs beside the removal begun in OnDestroyMy, and the earlier one wins: with a falling
  // time of 7 s and a collision time of 1 s, a piece landing after 2 s is gone after 3.
  if (m_was_ground_hit && !IsSolid()) StartRoutine(RemoveCR(m_falling_building_root->falling_parts_collision_time));
}

Routine FallingBuildingPart::RemoveCR(float delay) {
  co_await Seconds(delay);
  GetObject().SetActive(false);
  // Must come before Destroy, so that the root's searches and loops do not meet a destroyed piece.
  if (m_falling_building_root) m_falling_building_root->ClearReference(*this);
  Destroy(&GetObject());
}

VANTORA_COMPONENT(FallingBuildingPartEx);

void FallingBuildingPartEx::Describe(Type<FallingBuildingPartEx>& type) {
  type.Base<FallingBuildingPart>()
      .Field("make_physical", &FallingBuildingPartEx::make_physical)
      .Field("explosion_part", &FallingBuildingPartEx::explosion_part)
      .Field("on_set_explosion_2", &FallingBuildingPartEx::on_set_explosion_2);
}

void FallingBuildingPartEx::OnCreate() {
  FallingBuildingPart::OnCreate();
  ShareExplosion(explosion_part);
}

Ref<ExplosionBase> FallingBuildingPartEx::GetExplosionPart() {
  // An explosion of its own bypasses the root's pause and does not restart it either.
  return explosion_part ? explosion_part : FallingBuildingPart::GetExplosionPart();
}

void FallingBuildingPartEx::OnDestroyMy2() {
  // Sent before OnDestroyMy, while the piece is still whole and attached. The blast may be none if
  // the root has not met one.
  if (on_set_explosion_2 && m_falling_building_root)
    GetObject().Send("OnSetExplosion2", m_falling_building_root->GetLastExplosionVolumetric());
  OnDestroyMy();
}

}  // namespace vantora
