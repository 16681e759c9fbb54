#pragma once

#include "engine/world/component.h"
#include "game/destruction/falling_damage_type.h"

namespace vantora {

// A vehicle carries a second, broken model that takes the intact one's place when it is hurt. Its parts are detached
// and hidden but never destroyed, and "OnSpawn" puts them back.

class Body;
class destroyable;
class ExplosionBase;
class ExplosionSet;

/// FPT_ROOT is the main body, and keeps all its speed. FPT_SMALL lets wounds break the model. FPT_CRASH_DETACH comes
/// off when its parent lands. FPT_TURRET is always shown, and is blown high at the death. FPT_EXPLOSION explodes as it
/// breaks off and as it lands.
VANTORA_ENUM(FallingPartType, FPT_NORMAL, FPT_ROOT, FPT_SMALL, FPT_CRASH_DETACH, FPT_TURRET, FPT_WHEEL, FPT_EXPLOSION,
             FPT_COUNT);

/// Where a detached object belongs.
struct RestPose {
  void Record(const Object& object);
  void Restore(Object& object) const;

  Ref<Object> m_parent;
  Vec3 m_local_pos;
  Quat m_local_rot;
};

/// The flight of a light piece that has no body.
struct Tumble {
  void Launch(const Object& piece, const Object* away_from, Vec3 inherited_speed);
  void Advance(Object& piece);

  Vec3 m_speed_vector;
  Vec3 m_torque;  ///< Degrees a second.
};

/// A node of a broken model. The model starts inactive, so these are called before they are created.
class FallingPartBase : public Component {
 public:
  static void Describe(Type<FallingPartBase>& type) {}

  virtual void Init(destroyable* owner, ExplosionSet* explosions) {}
  virtual void OnSpawn() {}
  /// True if anything broke off.
  virtual bool OnDamageFallingParts(Vec3 speed, FallingDamageType damage_type) { return false; }
  virtual bool HasSmallParts() const { return false; }
};

/// A part that falls as a body, trailing smoke. It needs a trigger collider to notice the ground.
class FallingPart : public FallingPartBase {
 public:
  static void Describe(Type<FallingPart>& type);

  Ref<Object> main_body_smoke_pin;  ///< Where a wreck's thick smoke comes from.
  FallingPartType falling_part_type = FallingPartType::FPT_NORMAL;
  bool deactivate_on_hit = true;                ///< Disappears on landing.
  std::vector<Ref<FallingPart>> falling_parts;  ///< Those attached to it.

  void Init(destroyable* owner, ExplosionSet* explosions) override;
  void OnSpawn() override;
  bool OnDamageFallingParts(Vec3 speed, FallingDamageType damage_type) override;
  bool HasSmallParts() const override;
  /// Breaks it off, if it is still attached.
  void OnDestroyPart(Vec3 speed);
  void OnDestroyMy();
  /// None until it has broken off with a smoke pin.
  Ref<Object> GetMainBodyParticle() const { return m_main_body_particle_inst; }

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;

  bool alive = true;  ///< Still attached.
  Ref<Object> m_main_body_particle_inst;

 protected:
  virtual Routine OnDestroyPartCR(Vec3 speed);
  void Reattach();
  void StartMainBodySmoke();

  RestPose m_rest;

 private:
  void Kick(Body& body);
  Routine LandCR(Ref<Collider> ground);

  Ref<Object> m_falling_particle_inst;
  Ref<ExplosionSet> m_explosion_set;
};

/// A light part that tumbles for a second and fades. Its material must allow transparency.
class FallingPartTransparent : public FallingPart {
 public:
  static void Describe(Type<FallingPartTransparent>& type);

  void Init(destroyable* owner, ExplosionSet* explosions) override;
  void OnSpawn() override;

  void OnFrame() override;

 private:
  Routine OnDestroyPartCR(Vec3 speed) override;

  Tumble m_tumble;
};

/// A body that stays, and sheds more of its parts the harder it is hit.
class FallingPartWithChilds : public FallingPart {
 public:
  static void Describe(Type<FallingPartWithChilds>& type);

  std::vector<Ref<FallingPart>> damaged_parts;           ///< May come off at any hit.
  std::vector<Ref<FallingPart>> destroyed_parts;         ///< At least one comes off at the death.
  std::vector<Ref<FallingPart>> ground_explosion_parts;  ///< All come off in the last blast.
  Ref<ExplosionBase> explosion_ground;                   ///< That blast.

  void Init(destroyable* owner, ExplosionSet* explosions) override;
  void OnSpawn() override;
  bool OnDamageFallingParts(Vec3 speed, FallingDamageType damage_type) override;
  bool HasSmallParts() const override { return !damaged_parts.empty(); }
};

/// A plane's broken model whose direct children are light pieces, which tumble and fade.
class FallingPartsAirplane : public FallingPartBase {
 public:
  static void Describe(Type<FallingPartsAirplane>& type);

  Ref<Object> main_destroyed_tr;  ///< The child that is the wreck itself rather than a piece.

  void Init(destroyable* owner, ExplosionSet* explosions) override;
  void OnSpawn() override;
  bool OnDamageFallingParts(Vec3 speed, FallingDamageType damage_type) override;

  void OnFrame() override;
  void OnDisable() override;

 private:
  struct FallingPartAirplaneInfo {
    Ref<Object> m_transform;
    RestPose m_rest;
    Tumble m_tumble;
    bool m_alive = true;
  };

  bool Scatter(Vec3 speed);
  Routine FlyOffCR(std::size_t index, Vec3 speed);

  std::vector<FallingPartAirplaneInfo> m_airplane_parts;
  RestPose m_rest;
};

/// Goes beside a `destroyable`, and swaps its intact model for the broken one.
class FallingPartRoots : public Component {
 public:
  static void Describe(Type<FallingPartRoots>& type);

  Ref<Object> default_model_root;
  Ref<FallingPartBase> falling_parts_root;  ///< Inactive at first; required.

  void Init(destroyable* owner, ExplosionSet* explosions);
  void OnSpawn();
  void OnDamageFallingParts(Vec3 speed, FallingDamageType damage_type);
  bool HasSmallParts() const { return m_has_small_parts; }

  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  bool m_has_small_parts = false;
  bool m_falling_activated = false;
};

/// Lines a body and an inactive joint up after the first frame, and then switches the joint on.
class JointConnectRigidBody : public Component {
 public:
  static void Describe(Type<JointConnectRigidBody>& type);

  Ref<Body> connect_rigidbody;
  Ref<Object> joint_transform;
  bool rigidbody_to_joint = false;  ///< The body is moved rather than the joint.

  void OnStart() override;

 private:
  Routine ConnectCR();
};

}  // namespace vantora
