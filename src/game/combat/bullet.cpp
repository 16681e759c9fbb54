/*
 * Flies one pooled shot from launch to its return to the pool, for both the player's and the
 * enemies' side. EmitBullet resets the state left from the last use and sets the course;
 * UpdateInternal then steers, moves, tests for hits and ages the bullet each frame. A hit, a
 * burst, being shot down or old age leads to DeactivateBullet, which lets smoke and trails fade
 * before DeactivateNow frees the slot. The flag m_delayed_deactivation links these paths: once
 * set, the bullet no longer flies. A bullet whose mask holds the player's layer tests its distance
 * to the player, others test colliders.
 */
#include "game/combat/bullet.h"

#include "engine/audio/sound_source.h"
#include "engine/math/random.h"
#include "engine/particles/particles.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/world/type.h"
#include "game/combat/bullets_manager.h"
#include "game/combat/damage_delivery.h"
#include "game/combat/lighting_bolt.h"
#include "game/combat/shared_instances.h"
#include "game/core/globals.h"
#include "game/core/layers.h"
#include "game/destruction/decal_set.h"
#include "game/destruction/destroyable.h"
#include "game/destruction/explosion_base.h"
#include "game/destruction/explosion_set_list.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/tail_gunner_controller.h"
#include "game/rendering/small_effects.h"

namespace vantora {

namespace {

// Distance after which a bullet is given up, turned into a lifetime by FlightSeconds.
constexpr float kRange = 200;
// Positive, as the physics constant points down; the code below subtracts it from heights.
constexpr float kGravity = -Physics::kGravity.y;
/// Trails shrink to this share of their length once the bullet has ended.
constexpr float TRAIL_DESTROY_TIME_MP = 0.25f;
constexpr float kTargetSearchPeriod = 0.1f;
constexpr float kNoisePeriod = 0.2f;

// Bomb rays start this far in front of the plane or tail gun, and a tail gunner's bomb itself does
// too.
constexpr float kBombLaunchOffset = 10;
constexpr float kBombSightRange = 750;
// A bomb takes about a second to arrive, within these speeds.
constexpr float kBombMinSpeed = 100;
constexpr float kBombMaxSpeed = 240;
/// How far below the water's surface a bomb looks again for what it may dive for.
constexpr float kBelowSurface = 2;
/// Parts of the way to its target's direction that a bomb turns in a second.
constexpr float kBombTurnRate = 5;
/// Parts of the way to the player's height that a bullet which keeps to it climbs or sinks in a second.
constexpr float kHeightFollowRate = 2;
constexpr float kDegreesPerTurn = 360;
/// Smoke trails behind, so it faces back along the flight.
constexpr Vec3 kSmokeFacing{0, 180, 0};
/// A falling shot's explosion shows this far above where it hit, so that the ground does not hide it.
constexpr float kFallenBlastLift = 3;
/// The ground's explosion is this far on along the flight from the hit.
constexpr float kGroundBlastAhead = 3.5f;

}  // namespace

VANTORA_COMPONENT(bullet);

// These strings are the keys under which content sets the fields, so changing one breaks the
// content that uses it. The message name is likewise what other components send.
void bullet::Describe(Type<bullet>& type) {
  type.Field("speed", &bullet::speed)
      .Field("damage", &bullet::damage)
      .Field("gravity", &bullet::gravity)
      .Field("particle_smoke", &bullet::particle_smoke)
      .Field("particle_smoke_offset_z", &bullet::particle_smoke_offset_z)
      .Field("particle_explosion", &bullet::particle_explosion)
      .Field("particle_explosion_2", &bullet::particle_explosion_2)
      .Field("sound_explosion", &bullet::sound_explosion)
      .Field("hit_radius", &bullet::hit_radius)
      .Field("explosion_timer", &bullet::explosion_timer)
      .Field("explosion_radius", &bullet::explosion_radius)
      .Field("explode_player_height", &bullet::explode_player_height)
      .Field("follow_player", &bullet::follow_player)
      .Field("follow_delay", &bullet::follow_delay)
      .Field("follow_stop_delay", &bullet::follow_stop_delay)
      .Field("follow_next", &bullet::follow_next)
      .Field("stop_on_hit", &bullet::stop_on_hit)
      .Field("layer_mask", &bullet::layer_mask)
      .Field("explosion_ground", &bullet::explosion_ground)
      .Field("explosion_water", &bullet::explosion_water)
      .Field("renderer_obj", &bullet::renderer_obj)
      .Field("follow_player_height", &bullet::follow_player_height)
      .Field("billboard", &bullet::billboard)
      .Field("rot_axis", &bullet::rot_axis)
      .Field("rot_transform", &bullet::rot_transform)
      .Field("parent_cannon", &bullet::parent_cannon)
      .Field("lighting_bolt", &bullet::lighting_bolt)
      .Field("destroyable_obj", &bullet::destroyable_obj)
      .Field("deactivate_delay", &bullet::deactivate_delay)
      .Field("on_explosion_activate", &bullet::on_explosion_activate)
      .Field("on_destroy_activate", &bullet::on_destroy_activate)
      .Field("on_hit_activate", &bullet::on_hit_activate)
      .Field("locked_rotation", &bullet::locked_rotation)
      .Field("direction_noise", &bullet::direction_noise)
      .Field("stats_weapon_type", &bullet::stats_weapon_type)
      .Message("OnDestroyMy", &bullet::OnDestroyMy);
}

void bullet::OnCreate() {
  const SharingScope sharing(*this);
  m_explosion_volumetric = Get<ExplosionVolumetric>();
  ShareExplosion(explosion_ground);
  ShareExplosion(explosion_water);
  m_max_lifetime = FlightSeconds();
  if (particle_smoke) PrepareSmoke();
}

// A speed of 100 gives 200 / 100 = 2 seconds, and an explosion_timer of 3 stretches that to 3. At
// speed 0 only the timer counts, which also avoids the division. It uses the described speed, not
// the one passed to EmitBullet.
float bullet::FlightSeconds() const { return speed != 0 ? std::max(explosion_timer, kRange / speed) : explosion_timer; }

// Works from the described fields alone, without what OnCreate prepares. With 2 seconds of flight,
// a deactivate_delay of 0.5 and smoke that lasts 1.5, it gives 3.5.
float bullet::SlotSeconds() const {
  const Ref<Particles> smoke = particle_smoke ? particle_smoke->Get<Particles>() : nullptr;
  return FlightSeconds() + std::max(deactivate_delay, smoke ? smoke->lifetime : 0.f);
}

void bullet::PrepareSmoke() {
  // Smoke from outside the bullet's own tree is copied under it, and the field then points to the
  // copy, so the bullet switches and clears only its own.
  if (!particle_smoke->IsWithin(GetObject())) {
    particle_smoke = particle_smoke->CopyUnder(GetObject());
    particle_smoke->SetLocalPosition({0, 0, particle_smoke_offset_z});
    particle_smoke->SetLocalEuler(kSmokeFacing);
  }
  m_particle_smoke_system = particle_smoke->Get<Particles>();
  if (m_particle_smoke_system) deactivate_delay = std::max(deactivate_delay, m_particle_smoke_system->lifetime);
  for (const Ref<TrailRenderer>& trail : particle_smoke->GetAllInTree<TrailRenderer>(Inactive::kInclude)) {
    // The original time is kept because DeactivateBullet shortens the trail and AfterEmit has to
    // restore it for the next shot. A trail of 2 seconds asks for a deactivate_delay of at least 2
    // * 0.25 = 0.5.
    m_trails_renderers.push_back({trail, trail->time});
    deactivate_delay = std::max(deactivate_delay, trail->time * TRAIL_DESTROY_TIME_MP);
  }
}

bool bullet::IsPlayerSide() const { return GetObject().Layer() == kLayerPlayer; }

// Reads the mask of the current shot, which EmitBullet sets, not the described layer_mask.
bool bullet::IsAimedAtPlayer() const { return m_layer_mask.Has(kLayerPlayer); }

// A bullet with parent_cannon stands still as long as it has any parent at all.
bool bullet::IsHalted() const { return m_delayed_deactivation || (parent_cannon && GetObject().Parent()); }

// Launch

void bullet::EmitBullet(Object* sender_trans, Vec3 pos, Quat rot, int bullet_ix, float emit_speed, Object*, bool) {
  if (!sender_trans) return;
  Object& object = GetObject();
  m_bullet_ix = bullet_ix;
  if (lighting_bolt) {
    lighting_bolt->target = sender_trans;
    lighting_bolt->PrepareBoltMovement();
  }
  // The object is reused, so effects shown by its last shot are hidden before it appears again.
  for (Object* effect : {on_explosion_activate, on_destroy_activate, on_hit_activate}) SetShown(effect, false);
  object.SetActive(true);
  // Stays hidden until AfterEmit, when the bullet is at its new place, so that the jump from the
  // old one draws no smoke.
  SetShown(particle_smoke, false);
  if (parent_cannon) object.SetParent(sender_trans);

  // Taken before the launch rotation is applied and put back at the end for locked_rotation. In
  // between, the launch rotation is needed to get the direction from Forward.
  const Quat own_rotation = object.Rotation();
  object.SetPosition(pos);
  object.SetRotation(rot);
  m_delayed_deactivation = false;
  // Restored for each shot, because MeasureBombRange may take the water out of it.
  m_layer_mask = layer_mask;
  m_last_hit_trans = m_enemy_to_follow = nullptr;
  m_explosion_timer = explosion_timer;
  m_lifetime = m_max_lifetime;
  if (renderer_obj) renderer_obj->SetEnabled(true);
  if (lighting_bolt) StartRoutine(lighting_bolt->StartBoltMovement());

  if (IsBomb()) {
    AimBomb();
  } else {
    // An emit_speed of 0 means the bullet's own speed.
    m_speed = emit_speed != 0 ? emit_speed : speed;
    m_bullet_dir = object.Forward();
  }
  m_bullet_dir_xz = Normalized(WithY(m_bullet_dir, 0));
  if (locked_rotation) object.SetRotation(own_rotation);
  if (!parent_cannon) AfterEmit();
}

// A bomb lands on what the plane covers on the screen, or on what the tail gun points at.
void bullet::AimBomb() {
  Object& object = GetObject();
  const bool tail_gun = globals::s_gameplay_type == eGameplayType::GT_TAIL_GUNNER;
  const Vec3 origin = tail_gun ? TailGunnerController::s_last_cannon_pos : player_controller::s_player_pos;
  const Vec3 direction =
      Normalized(tail_gun ? TailGunnerController::s_last_cannon_dir : origin - camera_movement::s_camera_pos);
  // With the range as speed, a target 150 away is a second off. At 600 the speed is held at 240,
  // and a miss, measured as 0, gives 100. The lower bound also keeps the division below from
  // meeting zero.
  m_speed = Clamp(MeasureBombRange(origin, direction), kBombMinSpeed, kBombMaxSpeed);

  if (tail_gun) {
    object.SetPosition(origin + direction * kBombLaunchOffset);
    object.SetRotation(LookRotation(direction));
  } else if (player_controller::s_player_transform) {
    object.SetRotation(LookRotation(player_controller::s_player_transform->Forward()));
  }
  m_bomb_target_dir = direction;
  // Starts between the target's direction and the bomb's heading, and Fall turns it towards the
  // target. The slower the bomb, the more the heading counts: its weight is 2.4 at speed 100 and 1
  // at 240.
  m_bullet_dir = Normalized(direction + object.Forward() * (kBombMaxSpeed / m_speed));
}

float bullet::MeasureBombRange(Vec3 origin, Vec3 direction) {
  RayHit hit;
  // The ray starts ahead of the origin, but the returned distance is measured from the origin
  // itself.
  if (!Physics::CastRay({origin + direction * kBombLaunchOffset, direction}, kBombSightRange, m_layer_mask, hit))
    return 0;
  // Something under water, other than the sea bed, lets the bomb dive for it.
  const LayerMask submerged = m_layer_mask & ~LayerMask::Of(kLayerGround, kLayerWater);
  if (hit.object->Layer() == kLayerWater &&
      Physics::CastRay({hit.point + direction * kBelowSurface, direction}, kBombSightRange, submerged, hit)) {
    // Without this the bomb would burst on the surface before it reached what lies below. It
    // changes the mask for the rest of the shot, so measuring the range is not free of side
    // effects.
    m_layer_mask = m_layer_mask & ~LayerMask::Of(kLayerWater);
  }
  return Distance(origin, hit.point);
}

void bullet::AfterEmit() {
  SetShown(particle_smoke, true);
  if (m_particle_smoke_system) {
    // Particles and trails left from the last flight would otherwise show up at the new place.
    m_particle_smoke_system->Clear();
    m_particle_smoke_system->emitting = true;
  }
  for (const Trail& trail : m_trails_renderers) {
    trail.renderer->Clear();
    trail.renderer->time = trail.orig_time;
  }
  if (follow_player != 0) StartRoutine(FollowCR());
  if (direction_noise != 0) StartRoutine(DirectionNoiseCR());
  if (destroyable_obj) destroyable_obj->GetObject().Send("OnSpawn");
}

// Homing

Routine bullet::FollowCR() {
  if (follow_delay != 0) co_await Seconds(follow_delay);
  if (IsPlayerSide()) {
    AssignEnemyToFollow();
  } else {
    m_enemy_to_follow = player_controller::s_player_transform;
  }
  // With a follow_stop_delay the bullet homes for that long and then keeps its last direction,
  // without looking for another target.
  if (follow_stop_delay != 0) {
    co_await Seconds(follow_stop_delay);
    // Has to come before the pointer is cleared, since the message goes to the object it still
    // names.
    ReleaseTarget();
    m_enemy_to_follow = nullptr;
    co_return;
  }
  // Searches ten times a second until there is a target, then the routine ends and Steer does the
  // rest.
  while (!m_enemy_to_follow) {
    co_await Seconds(kTargetSearchPeriod);
    AssignEnemyToFollow();
  }
}

void bullet::AssignEnemyToFollow() {
  m_enemy_to_follow =
      globals::s_instance ? globals::s_instance->GetRandomEnemyTransform(eActiveEnemyType::AET_ENEMY_ALL) : nullptr;
  // The target learns which bullet follows it; ReleaseTarget is the counterpart that takes this
  // back.
  if (m_enemy_to_follow) m_enemy_to_follow->Send("SetFollowingBullet", this);
}

void bullet::ReleaseTarget() {
  if (m_enemy_to_follow) m_enemy_to_follow->Send("ClearFollowingBullet", this);
}

Routine bullet::DirectionNoiseCR() {
  // Has no end of its own and runs until the bullet is switched off, which stops its routines.
  while (true) {
    // Only x and y are disturbed. Steer adds the vector to the wanted direction, so it has an
    // effect only while the bullet homes.
    m_dir_noise_vector = WithZ(Random().OnUnitSphere(), 0) * direction_noise;
    co_await Seconds(kNoisePeriod);
  }
}

// Flight

void bullet::UpdateInternal() {
  // Switched off from outside, it has lost the routine that would have freed its slot.
  if (m_delayed_deactivation && !GetObject().IsActive()) return DeactivateNow();
  if (IsHalted()) return;
  // Steer and Fall settle the direction before the flight moves along it. Both flights return true
  // when the bullet is finished for this frame, which keeps a spent shot from also bursting or
  // ageing out.
  Steer();
  if (gravity != 0) Fall();
  if (IsAimedAtPlayer() ? FlyAtPlayer() : FlyAtColliders()) return;
  if (BurstIfDue()) return;
  Spin();
  Age();
}

void bullet::Steer() {
  if (!m_enemy_to_follow) {
    // Keeps the direction level, so that the height changes only through the correction in Move.
    if (follow_player_height) m_bullet_dir = m_bullet_dir_xz;
    return;
  }
  if (!m_enemy_to_follow->IsActive()) return SetEnemyToFollow(nullptr);
  Vec3 wanted = Normalized(m_enemy_to_follow->Position() - GetObject().Position());
  if (direction_noise != 0) wanted = Normalized(wanted + m_dir_noise_vector);
  // Covers a share of the remaining angle: with follow_player at 3 and a frame of 0.02 seconds, 6
  // percent of it.
  m_bullet_dir = Slerp(m_bullet_dir, wanted, follow_player * Clock::Delta());
  if (!locked_rotation) GetObject().SetRotation(LookRotation(m_bullet_dir));
}

void bullet::Fall() {
  Object& object = GetObject();
  const float delta = Clock::Delta();
  if (IsBomb()) {
    m_bullet_dir = Normalized(Lerp(m_bullet_dir, m_bomb_target_dir, kBombTurnRate * delta));
    // Only the look of the bomb: its nose sinks on its own, while the flight follows m_bullet_dir.
    object.SetRotation(LookRotation(object.Forward() - kUp * delta));
    m_speed += kGravity * delta;
    return;
  }
  // The direction has length 1, so the speed gained in falling is divided by m_speed to fit it: a
  // fast bullet bends less. Normalizing afterwards keeps m_speed itself constant. The test avoids
  // dividing by zero.
  if (m_speed != 0) m_bullet_dir.y -= gravity * kGravity * delta / m_speed;
  m_bullet_dir = Normalized(m_bullet_dir);
  object.SetRotation(LookRotation(m_bullet_dir));
}

void bullet::Move() {
  Vec3 position = GetObject().Position() + m_bullet_dir * (m_speed * Clock::Delta());
  // Closes a share of the gap: 10 units apart, a frame of 0.02 seconds moves it 10 * 2 * 0.02 =
  // 0.4.
  if (follow_player_height)
    position.y += (player_controller::s_player_height - position.y) * kHeightFollowRate * Clock::Delta();
  GetObject().SetPosition(position);
}

bool bullet::FlyAtPlayer() {
  Move();
  const Vec3 position = HitPosition();
  const float distance_sq = DistanceSq(player_controller::s_player_pos, position);
  // The distances are compared as squares, which saves the root. The player's own radius counts
  // only while the clock runs, whereas the bullet's hit_radius counts even when it stands still.
  const bool touches = distance_sq < Square(hit_radius) ||
                       (distance_sq < player_controller::s_player_hit_radius_sq && Clock::Delta() != 0);
  if (touches) Hit(player_controller::s_player, position);
  return touches;
}

bool bullet::FlyAtColliders() {
  if (Clock::Delta() == 0) return false;
  RayHit hit;
  // Cast before the move and exactly as long as it, so a fast bullet cannot jump over something
  // thin: at speed 200 a frame of 0.02 seconds covers 4 units.
  const bool ray_hit =
      m_speed != 0 && Physics::CastRay({HitPosition(), m_bullet_dir}, m_speed * Clock::Delta(), m_layer_mask, hit);
  Move();
  // The sphere is tested only where the ray found nothing, and around the new position. It fills
  // in just the point and the collider.
  if (!ray_hit && hit_radius != 0) {
    hit.point = HitPosition();
    hit.collider = FirstInSphere(hit.point, hit_radius, m_layer_mask);
  }
  if (!hit.collider) return false;
  // Switched off from outside, it can no longer play its hit, and goes without one.
  if (!GetObject().IsActive()) {
    DeactivateNow();
    return true;
  }

  Object& struck = hit.collider->GetObject();
  if (stop_on_hit) {
    // Move has already carried the bullet past the surface, so it is set back to the point where
    // the ray struck.
    if (hit_radius == 0) GetObject().SetPosition(hit.point);
  } else if (const Ref<Object> target = HitIdentity(struck); std::exchange(m_last_hit_trans, target) == target) {
    // A bullet that pierces meets the same target again on later frames; only a change of target
    // counts as a new hit. Just the last one is remembered, so going from A to B and back to A
    // hits A twice.
    return false;
  }
  Hit(&struck, hit.point);
  if (ray_hit) DecalSet::DecalCast(hit, damage);
  // A piercing bullet flies on and still ages in this frame, unless the hit has already begun its
  // fading.
  return stop_on_hit || m_delayed_deactivation;
}

bool bullet::BurstIfDue() {
  const Vec3 position = HitPosition();
  bool due = explode_player_height && position.y > player_controller::s_player_height;
  if (m_explosion_timer > 0) {
    // Stopping at exactly 0 makes the timer fire once: with 0.01 left, a frame of 0.02 gives 0 and
    // the burst is due, and the next frame skips the block. A timer that starts at 0 therefore
    // means none.
    m_explosion_timer = std::max(m_explosion_timer - Clock::Delta(), 0.f);
    due = due || m_explosion_timer == 0;
  }
  if (due) Hit(nullptr, position);
  return due;
}

void bullet::Spin() {
  if (billboard && camera_movement::s_camera_transform)
    GetObject().SetRotation(LookRotation(camera_movement::s_camera_transform->Up()));
  // rot_axis is in turns per second: 0.5 over a frame of 0.1 seconds turns it by 0.5 * 360 * 0.1 =
  // 18 degrees.
  if (rot_transform) rot_transform->RotateLocal(FromEuler(rot_axis * (kDegreesPerTurn * Clock::Delta())));
}

void bullet::Age() {
  m_lifetime -= Clock::Delta();
  if (m_lifetime >= 0) return;
  ReleaseTarget();
  // Only an active object can run the routine that fades it out; a switched-off one gives its slot
  // back at once.
  if (GetObject().IsActive()) {
    StartRoutine(DeactivateBullet());
  } else {
    DeactivateNow();
  }
}

// Hits

void bullet::Hit(Object* receiver, Vec3 blast_center) {
  if (GetObject().IsActive()) {
    StartRoutine(HitCR(receiver, blast_center));
  } else {
    DeactivateNow();
  }
}

// The receiver is held as a Ref and the point by value, because the routine can go on long after
// Hit has returned.
Routine bullet::HitCR(Ref<Object> receiver, Vec3 blast_center) {
  // Without a receiver it is a burst in the air, which ends even a piercing bullet.
  bool spent = stop_on_hit || !receiver;
  PlayHitEffects(receiver);
  // With an ExplosionVolumetric the damage is left to the explosion further down, so the receiver
  // gets none here.
  if (receiver && !m_explosion_volumetric) DamageDirectly(*receiver);
  ExplosionSetList::s_use_custom_hit_light_color = false;
  ReleaseTarget();
  if (sound_explosion) {
    sound_explosion->Stop();
    sound_explosion->Play();
  }
  if (explosion_radius > 0 && IsAimedAtPlayer()) {
    SplashPlayer();
  } else if (explosion_radius > 0 && m_explosion_volumetric) {
    // Comes before the wait, so that the bullet is hidden and halted while the explosion runs.
    // After that it is spent even if it does not stop on hits.
    FadeOut();
    co_await m_explosion_volumetric->DoExplosionVolumetric(blast_center, receiver);
    spent = true;
  }
  if (spent) StartRoutine(DeactivateBullet());
}

void bullet::PlayHitEffects(Object* receiver) {
  SetShown(receiver ? on_hit_activate : on_explosion_activate, true);
  const Vec3 position = HitPosition();
  // The copies are left to themselves, which is why CheckContent asks for an AutoDestroy on the
  // originals.
  for (const Object* effect : {particle_explosion, particle_explosion_2}) {
    if (effect) effect->Copy(position + kUp * (gravity != 0 ? kFallenBlastLift : 0.f), kNoRotation);
  }
  if (explosion_water && receiver && receiver->Layer() == kLayerWater) {
    explosion_water->OnExplosion(position);
  } else {
    PlayExplosionAt(explosion_ground, position + m_bullet_dir * kGroundBlastAhead);
  }
}

void bullet::DamageDirectly(Object& receiver) {
  if (IsPlayerSide()) {
    // Set before the damage is delivered, so that whatever reacts to it can already read the
    // point.
    ExplosionSetList::s_last_hit_point = GetObject().Position();
    DeliverDamage(&receiver, damage, stats_weapon_type);
  } else {
    receiver.Send("OnDamage", damage);
  }
}

void bullet::SplashPlayer() {
  const float distance = Distance(HitPosition(), player_controller::s_player_pos);
  if (distance >= explosion_radius || !player_controller::s_player) return;
  // Falls off evenly with distance: a damage of 20 with a radius of 10 gives 20 * (1 - 0.4) = 12
  // at a distance of 4. The test above keeps the factor from going below zero.
  player_controller::s_player->Send("OnDamage", damage * (1 - distance / explosion_radius), Receiver::kRequired);
}

// The end

void bullet::OnDestroyMy() {
  if (!m_delayed_deactivation) StartRoutine(ShotDownCR());
}

Routine bullet::ShotDownCR() {
  co_await NextFrame();
  // Asked again after the frame's wait, in which a hit may have begun to end the bullet.
  if (m_delayed_deactivation) co_return;
  SetShown(on_destroy_activate, true);
  PlayExplosionAt(explosion_ground, HitPosition());
  StartRoutine(DeactivateBullet());
}

Routine bullet::DeactivateBullet() {
  BeforeDeactivateBullet();
  // Stops new particles only; those already out live on during the delay.
  if (m_particle_smoke_system) m_particle_smoke_system->emitting = false;
  for (const Trail& trail : m_trails_renderers) trail.renderer->time = trail.orig_time * TRAIL_DESTROY_TIME_MP;
  // The object has to stay active while smoke and trails fade, so it is only hidden and halted for
  // that time.
  if (deactivate_delay > 0) {
    FadeOut();
    co_await Seconds(deactivate_delay);
  }
  DeactivateNow();
}

void bullet::FadeOut() {
  // Makes IsHalted true, which stops flight, hits and ageing until the next EmitBullet.
  m_delayed_deactivation = true;
  if (renderer_obj) renderer_obj->SetEnabled(false);
  if (destroyable_obj) destroyable_obj->OnBulletExploded();
}

void bullet::DeactivateNow() {
  // The slot is freed before PutAway forgets its index. An index of -1 means there is no slot to
  // free, so a repeated call cannot release one that another bullet has since taken.
  if (m_bullet_ix != -1) BulletsManager::DeactivateBullet(m_bullet_ix);
  PutAway();
}

// Leaves the slot alone and does not wait for smoke or trails.
void bullet::DeactivateOnLevelExit() {
  if (m_particle_smoke_system) m_particle_smoke_system->emitting = false;
  PutAway();
}

void bullet::PutAway() {
  m_bullet_ix = -1;
  GetObject().SetActive(false);
  // Left on its cannon, or as a root, it would die with the scene while its pool lives on.
  if (parent_cannon) GetObject().SetParent(m_pool);
}

void bullet::CheckContent(std::vector<std::string>& problems) const {
  // Uses the described mask, because m_layer_mask is set only at launch.
  if (IsPlayerSide() && layer_mask.Has(kLayerPlayer)) {
    problems.push_back(
        "a bullet of the player's whose layer_mask holds the player's layer hits nothing but the player");
  }
  // HitCR skips the direct damage for such a bullet and starts the explosion only with a radius
  // above 0.
  if (Get<ExplosionVolumetric>() && explosion_radius <= 0) {
    problems.push_back("a bullet with an ExplosionVolumetric does no damage unless its explosion_radius is above 0");
  }
  // Its lifetime would start at 0, and the first call of Age takes it below.
  if (FlightSeconds() <= 0) {
    problems.push_back("with a speed of 0 and no explosion_timer it is gone in the frame it is fired");
  }
  if (parent_cannon) problems.push_back("nothing ever detaches a bullet from its cannon: leave parent_cannon off");
  for (const Object* effect : {particle_explosion, particle_explosion_2}) {
    if (effect && !effect->Get<AutoDestroy>()) {
      problems.push_back(effect->Name() + " is copied at every burst and needs an AutoDestroy, or the copies pile up");
    }
  }
  if (IsPlayerSide() && stats_weapon_type == eSpecialWeaponType::SW_NONE) {
    problems.push_back("a bullet of the player's needs a stats_weapon_type, or its kills count for no weapon");
  }
}

}  // namespace vantora
