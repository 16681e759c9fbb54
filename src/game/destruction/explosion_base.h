#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Something that can be played at a place. A holder exchanges its template for the one shared instance when it is
/// created, and fires that again and again. The instance's object must be active.
class ExplosionBase : public Component {
 public:
  static void Describe(Type<ExplosionBase>& type);

  /// The shared instance of a template. None and objects of the scene are their own.
  static Ref<ExplosionBase> CreatePrefabInstance(ExplosionBase* source);
  /// Silences the instances that outlive a scene.
  static void ClearStaticData();

  virtual void OnExplosion(Vec3 position) {}
  virtual void OnExplosion(Vec3 position, Quat rotation) {}
  /// Particle copies become children of that object.
  virtual void OnExplosion(Object& attach_to) {}
  virtual void OnExplosionSelf() {}
  virtual void DeactivateLightsAll() {}
  virtual void StopAllCoroutinesMy() {}
  /// Each blast makes new particle copies.
  virtual bool IsInstanced() const { return false; }
};

/// Replaces a holder's template by the shared instance.
inline void ShareExplosion(Ref<ExplosionBase>& held) { held = ExplosionBase::CreatePrefabInstance(held); }

/// Plays the explosion if there is one.
inline void PlayExplosionAt(ExplosionBase* effect, Vec3 position) {
  if (effect) effect->OnExplosion(position);
}

/// Plays one of several explosions, at random.
class ExplosionRandomList : public ExplosionBase {
 public:
  static void Describe(Type<ExplosionRandomList>& type);

  std::vector<Ref<ExplosionBase>> explosion_list;
  bool particle_instanced = false;  ///< What `IsInstanced` answers.

  void OnExplosion(Vec3 position) override;
  void OnExplosion(Vec3 position, Quat rotation) override;
  void OnExplosion(Object& attach_to) override;
  void OnExplosionSelf() override;
  void DeactivateLightsAll() override;
  void StopAllCoroutinesMy() override;
  bool IsInstanced() const override { return particle_instanced; }

  void OnCreate() override;

 private:
  Ref<ExplosionBase> Pick() const;
};

}  // namespace vantora
