#pragma once

#include "engine/world/component.h"

namespace vantora {

class attack_spline;
class SurvivalAttackGroup;
struct SurvivalAttackInfo;

/// Launches attacks without end in front of the camera, from the `SurvivalAttackGroup`s that are its children and that
/// take turns in name order. Outside survival mode it switches its object off.
class GameplaySurvival : public Component {
 public:
  static void Describe(Type<GameplaySurvival>& type);

  float attack_delays = -3;                 ///< Added to an attack's length to give the seconds until the next.
  int airplanes_alive_for_next_attack = 2;  ///< With no more than this many left, the next attack comes early.

  static inline Ref<GameplaySurvival> s_instance;
  bool m_level_win = false;  ///< Stops it for good.

  static void ClearStaticData() { s_instance = nullptr; }

  void AllAttackersDestroyed(const attack_spline* attack);
  void SetSpawningEnabled(bool enabled) { m_spawning_enabled = enabled; }

  // The group that a reloaded mission goes on with, kept on the device.
  void OnSaveCheckPoint() const;
  void OnLoadCheckPoint();
  static void OnClearCheckPoint();

  void OnLevelWin() { m_level_win = true; }
  void OnSpawningEnable();
  void OnSpawningDisable() { m_spawning_enabled = false; }
  void OnStartNextGroup();

  void OnStart() override;
  void OnFrame() override;

 private:
  static constexpr int kNoEntry = -1;

  void CollectGroups();
  void EnterGroup(int index);
  std::vector<SurvivalAttackInfo>& Entries() const;
  int ChooseEntry();
  bool IsChainAttackUsed(const SurvivalAttackInfo& entry) const;
  bool RepeatsLastChoice(int index) const;
  void Launch(int index);
  void StartAttack(attack_spline& attack);

  std::vector<Ref<SurvivalAttackGroup>> m_attack_groups;
  int m_group_ix = 0;
  int m_waves_cnt = 0;
  float m_next_attack_time = 3;
  float m_next_group_time = 0;
  Ref<attack_spline> m_attack;   ///< Launched last.
  int m_attack_info = kNoEntry;  ///< The entry that is chosen but not yet launched.
  int m_last_attack_ix = kNoEntry;
  bool m_spawning_enabled = true;
};

}  // namespace vantora
