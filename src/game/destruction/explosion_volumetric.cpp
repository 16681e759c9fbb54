/*
 * Delivers damage to the objects inside a sphere, in a wave that reaches distant ones later.
 * DispatchDamage collects the targets and starts a DoExplosionAsync for each, which waits and then
 * sends the blast and the damage as two messages. Those routines run on this component, so it has
 * to outlast the longest delay. While the messages go out, two global values tell the receivers
 * whose blast it is.
 */
#include "game/destruction/explosion_volumetric.h"

#include <array>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/world/type.h"
#include "game/combat/damage_manager.h"
#include "game/combat/shared_instances.h"
#include "game/core/layers.h"
#include "game/destruction/decal_set.h"
#include "game/destruction/explosion_base.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

constexpr std::size_t kMaxTargets = 40;
constexpr float kDelayPerUnit = 0.0075f;
constexpr float kMaxDelay = 0.5f;
constexpr float kDirectHitDelay = 0.15f;
// Longer than kMaxDelay, so that DoExplosionVolumetric ends after the last delivery. Raising that
// limit means raising this as well.
constexpr float kDuration = 0.6f;

/// Says whose blast is being delivered. A target may set off a blast of its own in the middle of that, so afterwards it
/// puts back what it found.
class BlastCredit {
 public:
  BlastCredit(bool player_bomb, eSpecialWeaponType weapon)
      : m_was_player_bomb(std::exchange(DamageManager::s_is_player_bomb_damage, player_bomb)),
        m_weapon_before(std::exchange(Stats::s_weapon_type, weapon)) {}
  ~BlastCredit() {
    DamageManager::s_is_player_bomb_damage = m_was_player_bomb;
    Stats::s_weapon_type = m_weapon_before;
  }

 private:
  bool m_was_player_bomb;
  eSpecialWeaponType m_weapon_before;
};

}  // namespace

VANTORA_COMPONENT(ExplosionVolumetric);

void ExplosionVolumetric::Describe(Type<ExplosionVolumetric>& type) {
  type.Field("explosion_radius", &ExplosionVolumetric::explosion_radius)
      .Field("explosion_damage", &ExplosionVolumetric::explosion_damage)
      .Field("layer_mask", &ExplosionVolumetric::layer_mask)
      .Field("on_destroy", &ExplosionVolumetric::on_destroy)
      .Field("explosion_house", &ExplosionVolumetric::explosion_house)
      .Field("explosion_part", &ExplosionVolumetric::explosion_part)
      .Field("stats_weapon_type", &ExplosionVolumetric::stats_weapon_type)
      .Message("OnDestroyMy", &ExplosionVolumetric::OnDestroyMy);
}

void ExplosionVolumetric::OnCreate() {
  const SharingScope sharing(*this);
  if (layer_mask.bits == 0) layer_mask = kAreaDamageMask;
  ShareExplosion(explosion_house);
  ShareExplosion(explosion_part);
}

bool ExplosionVolumetric::IsCrashingPlane() const { return GetObject().Layer() == kLayerCrashingPlane; }

void ExplosionVolumetric::Detonate() { StartRoutine(DoExplosionVolumetric(GetObject().Position(), nullptr)); }

void ExplosionVolumetric::OnDestroyMy() {
  if (on_destroy) Detonate();
}

Routine ExplosionVolumetric::DoExplosionVolumetric(Vec3 explosion_center, Ref<Object> direct_hit_obj) {
  // A radius of zero or less turns the area damage off, and the routine ends without its wait.
  if (explosion_radius <= 0) co_return;
  DispatchDamage(explosion_center, direct_hit_obj);
  co_await Seconds(kDuration);
}

void ExplosionVolumetric::DispatchDamage(Vec3 center, const Object* direct_hit_obj) {
  // The targets are listed before any is damaged: a near one may explode at once, and come here again.
  static std::vector<Ref<Collider>> in_range;
  Physics::OverlapSphere(center, explosion_radius, layer_mask, in_range);
  // A local copy is needed because a blast set off by a target refills the shared in_range. An
  // object with several colliders is entered once, and whatever is found after the array is full
  // gets no damage.
  std::array<Ref<Object>, kMaxTargets> targets;
  auto end = targets.begin();
  for (const Collider* collider : in_range) {
    if (end != targets.end() && std::find(targets.begin(), end, &collider->GetObject()) == end)
      *end++ = collider->GetObject();
  }
  for (Object* target : targets) {
    if (!target) continue;
    // At 20 units the delay is 0.15 s; from about 67 units on, the limit of 0.5 s holds.
    const float delay = std::min(Distance(center, target->Position()) * kDelayPerUnit, kMaxDelay);
    StartRoutine(DoExplosionAsync(target, target == direct_hit_obj ? kDirectHitDelay : delay));
  }
}

Routine ExplosionVolumetric::DoExplosionAsync(Ref<Object> game_obj, float expl_delay) {
  if (expl_delay > 0.02f) co_await Seconds(expl_delay);
  // Made after the wait: if it were made before, the global values would stay changed while other
  // code runs.
  const BlastCredit credit(GetObject().Layer() == kLayerPlayer, stats_weapon_type);
  // The blast goes ahead of the damage so that a receiver such as FallingBuildingRoot already
  // knows it when the damage arrives.
  if (game_obj) game_obj->Send("OnSetExplosion", this);
  // Tested again, because the object may have gone in answer to the first message.
  if (game_obj) game_obj->Send("OnDamage", explosion_damage);
}

Routine ExplosionVolumetric::DoExplosionVolumetricWithDecal(Vec3 explosion_center, Ref<Object> direct_hit_obj,
                                                            Vec3 hit_dir) {
  const Ref<Collider> surface = direct_hit_obj ? direct_hit_obj->Get<Collider>() : nullptr;
  if (surface && LengthSq(hit_dir) > 0.001f) {
    RayHit hit;
    // The ray starts 2 units back, so that a centre lying on the surface or slightly inside it
    // still meets the outer face.
    if (surface->CastRay({explosion_center - Normalized(hit_dir) * 2.f, hit_dir}, 20, hit))
      DecalSet::DecalCast(hit, explosion_damage);
  }
  co_await DoExplosionVolumetric(explosion_center, direct_hit_obj);
}

}  // namespace vantora
