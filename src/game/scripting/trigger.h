#pragma once

#include "engine/world/component.h"

namespace vantora {

class destroyable;

/// What a trigger waits for: mostly the message of that name. `TM_OnTriggerEnterMy` is the camera's passage, for which
/// the object must be on layer 19 and active at load. The contacts need a `TriggerEx`; damage that or a
/// `TriggerHealth`.
VANTORA_ENUM(TriggerMessage, TM_OnTriggerEnterMy, TM_OnDestroyMy, TM_OnPathDestroy, TM_OnSpawn, TM_OnEnable,
             TM_OnWillRender_REMOVED, TM_OnRunTrigger, TM_OnSpawnedDestroyed, TM_OnTriggerEnter, TM_OnTriggerExit,
             TM_OnTriggerStay, TM_OnDamage);

/// Decides when something happens in a level. It sends "OnRunEvent" to its own object, whose events decide what.
class Trigger : public Component {
 public:
  static void Describe(Type<Trigger>& type);

  static constexpr int kUnlimited = -1;

  int trigger_count = 1;             ///< How many more times it may fire; -1 has no limit.
  bool trigger_after_count = false;  ///< Only the occurrence that uses the count up fires.
  TriggerMessage trigger_message = TriggerMessage::TM_OnTriggerEnterMy;
  bool arcade = true;
  bool survival = false;

  bool m_triggered = false;  ///< It has fired at least once.

  virtual bool IsValidForGameMode() const;
  /// Counts one occurrence, whatever its kind and the game mode. True if it fired.
  virtual bool RunEvents();

  void OnTriggerEnterMy() { Occur(TriggerMessage::TM_OnTriggerEnterMy); }
  void OnDestroyMy() { Occur(TriggerMessage::TM_OnDestroyMy); }
  void OnPathDestroy() { Occur(TriggerMessage::TM_OnPathDestroy); }
  void OnSpawn() { Occur(TriggerMessage::TM_OnSpawn); }
  void OnRunTrigger() { Occur(TriggerMessage::TM_OnRunTrigger); }
  void OnSpawnedDestroyed() { Occur(TriggerMessage::TM_OnSpawnedDestroyed); }
  void OnTriggerEnable() { m_script_enabled = true; }
  void OnTriggerDisable() { m_script_enabled = false; }

  void OnCreate() override;
  void OnEnable() override { Occur(TriggerMessage::TM_OnEnable); }
  void CheckContent(std::vector<std::string>& problems) const override;

 protected:
  bool WaitsFor(TriggerMessage kind) const { return trigger_message == kind && IsValidForGameMode(); }
  void Occur(TriggerMessage kind);
  bool IsArmed() const { return IsEnabled() && m_script_enabled && trigger_count != 0; }
  /// Uses up one of the count; true if this occurrence is to fire.
  bool Count();

 private:
  bool m_script_enabled = true;
};

/// A trigger that also knows difficulties, physical contacts and damage.
class TriggerEx : public Trigger {
 public:
  static void Describe(Type<TriggerEx>& type);

  Ref<Object> send_run_event;  ///< Gets "OnRunEvent" as well.
  bool easy_difficulty = true;
  bool medium_difficulty = true;
  bool hard_difficulty = true;
  LayerMask on_trigger_layer_mask = kAllLayers;
  float on_trigger_stay_repeat_delay = 1;  ///< Seconds between firings while a contact lasts.

  bool IsValidForGameMode() const override;
  bool RunEvents() override;
  void OnDamage() { Occur(TriggerMessage::TM_OnDamage); }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  bool WaitsForContact(TriggerMessage kind, const Collider& other) const;

  float m_last_trigger_stay_time = 0;
};

/// With `TM_OnDamage`, fires on damage that finds the watched health at or below a threshold. On the watched object
/// itself, put it after the `destroyable`, or it sees the health from before the hit.
class TriggerHealth : public Trigger {
 public:
  static void Describe(Type<TriggerHealth>& type);

  Ref<Object> send_run_event;  ///< Gets "OnRunEvent" instead of its own object.
  float health = 0;
  Ref<destroyable> destroyable_ptr;

  bool RunEvents() override;
  void OnDamage();
};

/// Once fired, fires again and again until its count is spent or it is disabled.
class TriggerLoop : public Trigger {
 public:
  static void Describe(Type<TriggerLoop>& type);

  float loop_delay = 1;  ///< Seconds; at least 0.1.

  bool RunEvents() override;

  void OnEnable() override;

 private:
  Routine LoopCR();

  bool m_inside = false;
};

}  // namespace vantora
