/*
 * Tests the particles of an emitter for contact in the late frame, slows them or shortens their
 * lives, plays the hit effect and deals damage. Enemy particles are measured against the player's
 * static position and hurt the player once after the loop. The player's particles look for
 * colliders by ray or sphere and deal damage inside the loop, so they fetch each particle anew by
 * index. They also publish the hit point in static state before the damage goes out, where code
 * that reacts to the damage can read it.
 */
#include "game/combat/particle_damage.h"

#include "engine/base/class_state.h"
#include "engine/particles/particles.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/world/type.h"
#include "game/combat/damage_delivery.h"
#include "game/combat/shared_instances.h"
#include "game/destruction/decal_set.h"
#include "game/destruction/explosion_base.h"
#include "game/destruction/explosion_set_list.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/player/player_controller.h"

namespace vantora {

namespace {

// Only ever shortens a life: a limit of 0.2 cuts 1 to 0.2 but leaves 0.1 as it is. The test
// against -0.99 instead of -1 tolerates rounding in the value that means "leave it alone".
void CutLife(Particle& particle, float most) {
  if (most > -0.99f) particle.life = std::min(particle.life, most);
}

/// What the player's particles need, besides their damage, which their weapon sends them.
void CheckPlayerParticles(LayerMask collides_with, eSpecialWeaponType stats_weapon_type,
                          std::vector<std::string>& problems) {
  if (collides_with.bits == 0) problems.push_back("collides_with is empty, so the particles hit nothing");
  if (stats_weapon_type == eSpecialWeaponType::SW_NONE)
    problems.push_back("stats_weapon_type is not set, so its kills count for no weapon");
}

}  // namespace

void ParticleDamage::Describe(Type<ParticleDamage>& type) {
  type.Field("explosion_hit", &ParticleDamage::explosion_hit).Field("damage", &ParticleDamage::damage);
}

void ParticleDamage::OnCreate() {
  const SharingScope sharing(*this);
  ShareExplosion(explosion_hit);
  // The passes of all three kinds rely on this being found, which is why CheckContent reports an
  // object without Particles.
  m_particle_system = Get<Particles>();
}

// Reads the count afresh on each call. The pointer leads into the emitter's own list, so it must
// not be kept once a hit may have changed that list.
Particle* ParticleDamage::ParticleAt(int index) const {
  return index < m_particle_system->Count() ? &m_particle_system->All()[index] : nullptr;
}

void ParticleDamage::CheckContent(std::vector<std::string>& problems) const {
  if (!Get<Particles>()) problems.push_back("its object needs Particles");
}

VANTORA_COMPONENT(particle_damage_23);

void particle_damage_23::Describe(Type<particle_damage_23>& type) {
  type.Base<ParticleDamage>()
      .Field("damage_per_second", &particle_damage_23::damage_per_second)
      .Field("on_hit_lifetime", &particle_damage_23::on_hit_lifetime)
      .Field("on_hit_velocity", &particle_damage_23::on_hit_velocity);
}

void particle_damage_23::CheckContent(std::vector<std::string>& problems) const {
  ParticleDamage::CheckContent(problems);
  // Nothing sends an enemy's particles their damage: theirs is all they have.
  if (damage <= 0) problems.push_back("damage is 0, so the particles do the player no harm");
}

void particle_damage_23::OnLateFrame() {
  if (Clock::Delta() == 0) return;
  bool hit = false;
  // A plain loop over the list will do here, because the damage and the effect wait until it has
  // ended.
  for (Particle& particle : m_particle_system->All()) {
    if (DistanceSq(particle.position, player_controller::s_player_pos) >= player_controller::s_player_hit_radius_sq)
      continue;
    hit = true;
    CutLife(particle, on_hit_lifetime);
    // The margin of 1 on the squared speed keeps particles that are already slowed from being
    // normalized again over rounding. With an `on_hit_velocity` of 3, only speeds above the root
    // of 10, about 3.16, are cut. A particle whose life was just cut to 0 is not worth slowing.
    if (particle.life > 0 && LengthSq(particle.velocity) > Square(on_hit_velocity) + 1)
      particle.velocity = Normalized(particle.velocity) * on_hit_velocity;
  }
  // Checked after the loop, so particles that reach the player's position are slowed and cut even
  // when no player instance exists.
  if (!hit || !player_controller::s_instance) return;
  // As damage per second, 50 at a delta of 0.02 takes 1 in this frame. Otherwise the full amount
  // is dealt in each frame of contact.
  player_controller::s_instance->OnDamage(damage_per_second ? damage * Clock::Delta() : damage);
  PlayExplosionAt(explosion_hit, player_controller::s_player_pos);
}

VANTORA_COMPONENT(particle_damage_raycast_shuriken);
VANTORA_CLASS_STATE(particle_damage_raycast_shuriken,
                    ClassState::StartingValues(particle_damage_raycast_shuriken::s_explosion_volumetric,
                                               particle_damage_raycast_shuriken::s_last_raycast_hit_point));

void particle_damage_raycast_shuriken::Describe(Type<particle_damage_raycast_shuriken>& type) {
  type.Base<ParticleDamage>()
      .Field("collides_with", &particle_damage_raycast_shuriken::collides_with)
      .Field("on_hit_lifetime", &particle_damage_raycast_shuriken::on_hit_lifetime)
      .Field("on_hit_velocity", &particle_damage_raycast_shuriken::on_hit_velocity)
      .Field("explosion_volumetric", &particle_damage_raycast_shuriken::explosion_volumetric)
      .Field("stats_weapon_type", &particle_damage_raycast_shuriken::stats_weapon_type)
      .Field("hit_radius", &particle_damage_raycast_shuriken::hit_radius)
      .Field("use_hit_light_color", &particle_damage_raycast_shuriken::use_hit_light_color)
      .Field("hit_light_color", &particle_damage_raycast_shuriken::hit_light_color)
      .Field("hit_point_offset", &particle_damage_raycast_shuriken::hit_point_offset)
      .Field("decal_cast", &particle_damage_raycast_shuriken::decal_cast)
      .Watch("m_damage_calc", &particle_damage_raycast_shuriken::m_damage_calc)
      .Message("OnSetDamagePerSecond", &particle_damage_raycast_shuriken::SetDamageCalc);
}

void particle_damage_raycast_shuriken::OnCreate() {
  ParticleDamage::OnCreate();
  // A weapon may have set the damage of its emitter before the first shot switched that on.
  if (m_damage_calc == 0) m_damage_calc = damage;
  // Shared by the whole class: the last one created with a blast sets it, and one without leaves
  // the earlier value in place.
  if (explosion_volumetric) s_explosion_volumetric = explosion_volumetric;
}

void particle_damage_raycast_shuriken::OnLateFrame() {
  if (Clock::Delta() == 0) return;
  // Cleared before the loop, so that a pass without hits leaves zero and not the point of an
  // earlier frame.
  s_last_raycast_hit_point = kZero;
  for (int i = 0; Particle* particle = ParticleAt(i); ++i) TestParticle(*particle);
}

void particle_damage_raycast_shuriken::TestParticle(Particle& particle) {
  const float speed = Length(particle.velocity);
  // A hit sets the speed to `on_hit_velocity`, which is under this threshold, so the particle
  // cannot hit again unless something speeds it up. The test for 0 protects the division below
  // when `on_hit_velocity` is less than -1 and the threshold alone would let a resting particle
  // through.
  if (speed == 0 || speed <= on_hit_velocity + 1) return;
  const bool world = m_particle_system->world_space;
  // The ray and the sphere need world space, while `speed` and the later slowing stay in the
  // emitter's own space.
  const Vec3 position = world ? particle.position : GetObject().PointToWorld(particle.position);
  const Vec3 velocity = world ? particle.velocity : GetObject().DirectionToWorld(particle.velocity);

  // From where it was a frame ago, and half a frame ahead, so that no oncoming target slips through.
  const Ray ray(position - velocity * Clock::Delta(), velocity);
  RayHit hit;
  Vec3 point;
  // At a speed of 40 and a delta of 0.02 in world space, the ray starts 0.8 behind the particle
  // and is 1.2 long, so it ends 0.4 ahead. The sphere is tried only if this misses and
  // `hit_radius` is not 0.
  if (Physics::CastRay(ray, speed * Clock::Delta() * 1.5f, collides_with, hit)) {
    point = hit.point + ray.direction * hit_point_offset;
  } else if (const Ref<Collider> touched =
                 hit_radius != 0 ? FirstInSphere(position, hit_radius, collides_with) : nullptr) {
    // The sphere gives a collider and no ray hit, so the object is filled in by hand for the
    // damage below.
    hit.object = touched->GetObject();
    point = touched->ClosestPointOnBounds(position);
    // There is no ray direction to follow here, so the offset goes from the touched bounds towards
    // the object's position.
    point += Normalized(hit.object->Position() - point) * hit_point_offset;
  } else {
    return;
  }

  // The particle is finished with before the effect and the damage, because those may emit or
  // clear particles and leave this reference stale.
  CutLife(particle, on_hit_lifetime);
  // Scales the length to `on_hit_velocity` and keeps the direction: from 40 to 10 is a factor of
  // 0.25.
  particle.velocity *= on_hit_velocity / speed;
  PlayExplosionAt(explosion_hit, point);
  ExplosionSetList::s_last_hit_point = s_last_raycast_hit_point = point;
  // A decal needs the full ray hit. With a radius of 0 the sphere is never tried, so `hit` must
  // have come from the ray.
  if (decal_cast && hit_radius == 0) DecalSet::DecalCast(hit, damage);
  // A named local, so that it lives until DeliverDamage has returned.
  const HitLightTint tint(use_hit_light_color, hit_light_color);
  DeliverDamage(hit.object, m_damage_calc, stats_weapon_type);
}

void particle_damage_raycast_shuriken::CheckContent(std::vector<std::string>& problems) const {
  ParticleDamage::CheckContent(problems);
  CheckPlayerParticles(collides_with, stats_weapon_type, problems);
}

VANTORA_COMPONENT(particle_damage_SwFlamethrower_raycast);

void particle_damage_SwFlamethrower_raycast::Describe(Type<particle_damage_SwFlamethrower_raycast>& type) {
  type.Base<ParticleDamage>()
      .Field("stats_weapon_type", &particle_damage_SwFlamethrower_raycast::stats_weapon_type)
      .Field("collides_with", &particle_damage_SwFlamethrower_raycast::collides_with)
      .Field("on_hit_velocity_mp", &particle_damage_SwFlamethrower_raycast::on_hit_velocity_mp)
      .Field("hit_radius", &particle_damage_SwFlamethrower_raycast::hit_radius)
      .Field("min_cast_speed", &particle_damage_SwFlamethrower_raycast::min_cast_speed)
      .Message("OnSetDamagePerSecond", &particle_damage_SwFlamethrower_raycast::OnSetDamagePerSecond);
}

void particle_damage_SwFlamethrower_raycast::OnLateFrame() {
  if (Clock::Delta() == 0) return;
  // Lasts for one pass, so a target is burnt once a frame: with a damage of 50 and a delta of
  // 0.02, three flames on it deal 1, not 3.
  HitList burnt;
  for (int i = 0; Particle* flame = ParticleAt(i); ++i) {
    // Copied, because the effect and the damage below may change the list that `flame` points
    // into.
    const Vec3 position = flame->position;
    const Ref<Collider> touched = FirstInSphere(position, hit_radius, collides_with);
    if (!touched) continue;
    // Comes before the test for repeats, so each touching flame is slowed, not just the one that
    // burns. With a factor of 0.5 and a minimum of 4, a speed of 10 falls to 5, then to 2.5, and
    // stays there.
    if (LengthSq(flame->velocity) > Square(min_cast_speed)) flame->velocity *= on_hit_velocity_mp;
    if (!burnt.Add(touched->GetObject())) continue;
    PlayExplosionAt(explosion_hit, position);
    ExplosionSetList::s_last_hit_point = position;
    DeliverDamage(&touched->GetObject(), damage * Clock::Delta(), stats_weapon_type);
  }
}

void particle_damage_SwFlamethrower_raycast::CheckContent(std::vector<std::string>& problems) const {
  ParticleDamage::CheckContent(problems);
  CheckPlayerParticles(collides_with, stats_weapon_type, problems);
}

}  // namespace vantora
