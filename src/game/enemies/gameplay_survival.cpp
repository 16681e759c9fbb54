/*
 * Runs two countdowns in OnFrame, one to the next attack and one to the next group. OnStart
 * gathers the groups and enters the first or the saved one. When an attack is due, ChooseEntry
 * picks an entry of the current group, m_attack_info holds it through any delay of its own, and
 * Launch starts it and sets the next wait. AllAttackersDestroyed can replace that wait with a
 * delay taken from the attack. Indices of entries are valid only within the current group.
 */
#include "game/enemies/gameplay_survival.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/math/random.h"
#include "engine/platform/stores.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/enemies/attack_spline.h"
#include "game/enemies/survival_attack_group.h"
#include "game/menus/gui_main_menu.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/scripting/trigger.h"

namespace vantora {
namespace {

constexpr std::string_view kGroupKey = "s_group_ix";
constexpr std::string_view kGroupTimeKey = "s_next_group_time";

constexpr int kFirstWave = 100;
constexpr float kAttackersPerWave = 0.25f;
constexpr float kFewestAttackers = 2;
constexpr float kShortestGap = 2;  ///< Seconds between attacks, unless one is wiped out.
constexpr float kGapAfterTrigger = 1;

}  // namespace

VANTORA_COMPONENT(GameplaySurvival);
VANTORA_CLASS_STATE(GameplaySurvival, ClassState::Reset(Lasting::kScene, &GameplaySurvival::ClearStaticData),
                    ClassState::StartingValues(GameplaySurvival::s_instance));

void GameplaySurvival::Describe(Type<GameplaySurvival>& type) {
  type.Field("attack_delays", &GameplaySurvival::attack_delays)
      .Field("airplanes_alive_for_next_attack", &GameplaySurvival::airplanes_alive_for_next_attack)
      .Watch("m_group_ix", &GameplaySurvival::m_group_ix)
      .Watch("m_waves_cnt", &GameplaySurvival::m_waves_cnt)
      .Watch("m_next_attack_time", &GameplaySurvival::m_next_attack_time)
      .Watch("m_next_group_time", &GameplaySurvival::m_next_group_time)
      .Watch("m_level_win", &GameplaySurvival::m_level_win)
      .Message("OnLevelWin", &GameplaySurvival::OnLevelWin)
      .Message("OnSpawningEnable", &GameplaySurvival::OnSpawningEnable)
      .Message("OnSpawningDisable", &GameplaySurvival::OnSpawningDisable)
      .Message("OnStartNextGroup", &GameplaySurvival::OnStartNextGroup);
}

void GameplaySurvival::OnStart() {
  if (globals::IsSurvival()) CollectGroups();
  // Outside survival mode no groups are collected, so this one test covers that case and a level
  // without usable groups.
  if (m_attack_groups.empty()) {
    s_instance = nullptr;
    return GetObject().SetActive(false);
  }
  s_instance = this;
  m_waves_cnt = kFirstWave;
  EnterGroup(0);
  // The group's time starts to count only with the first attack: a group of 60 seconds begins at
  // 63, as m_next_attack_time starts at 3.
  m_next_group_time += m_next_attack_time;
  if (globals::s_load_check_point) {
    OnLoadCheckPoint();
  } else if (GuiMainMenu::s_initialized) {
    OnClearCheckPoint();
  }
}

void GameplaySurvival::CollectGroups() {
  for (const Object* child : GetObject().ChildrenSnapshot()) {
    const Ref<SurvivalAttackGroup> group = child->Get<SurvivalAttackGroup>();
    if (!group || !child->IsActiveSelf()) continue;
    group->InitGroup();
    // Empty groups are left out because ChooseEntry draws an entry without checking that there is
    // one.
    if (!group->m_attack_templates.empty()) m_attack_groups.push_back(group);
  }
  // The checkpoint stores a position in this order, so the order must come out the same after a
  // reload.
  std::ranges::stable_sort(m_attack_groups, NameLess, &SurvivalAttackGroup::Name);
}

void GameplaySurvival::EnterGroup(int index) {
  m_group_ix = index;
  m_next_group_time = m_attack_groups[index]->time;
  m_attack = nullptr;
  // Both are indices into the former group's entries and would point at unrelated ones in the new
  // group. The used_cnt of the entries is kept, so a group that comes round again goes on from its
  // earlier counts.
  m_attack_info = m_last_attack_ix = kNoEntry;
}

std::vector<SurvivalAttackInfo>& GameplaySurvival::Entries() const {
  return m_attack_groups[m_group_ix]->m_attack_templates;
}

// The wave count and the attack in progress are not kept, so a reload starts the waves again from
// kFirstWave.
void GameplaySurvival::OnSaveCheckPoint() const {
  Stores::Plain().SetInt(kGroupKey, m_group_ix);
  Stores::Plain().SetFloat(kGroupTimeKey, m_next_group_time);
}

void GameplaySurvival::OnLoadCheckPoint() {
  const KeyValueStore& store = Stores::Plain();
  if (!store.Has(kGroupKey)) return;
  // The stored index may not fit the groups collected now: with five groups, a stored 7 enters
  // number 4.
  EnterGroup(Clamp(store.GetInt(kGroupKey), 0, static_cast<int>(m_attack_groups.size()) - 1));
  m_next_group_time = store.GetFloat(kGroupTimeKey, m_next_group_time);
}

// Deleting this key is enough, since OnLoadCheckPoint reads the time only when the group is there.
void GameplaySurvival::OnClearCheckPoint() { Stores::Plain().Delete(kGroupKey); }

void GameplaySurvival::OnSpawningEnable() {
  m_next_attack_time = 0;
  m_spawning_enabled = true;
}

// Takes effect on the next frame that counts down, where entering the new group also drops an
// entry still waiting for its launch.
void GameplaySurvival::OnStartNextGroup() { m_next_attack_time = m_next_group_time = 0; }

void GameplaySurvival::AllAttackersDestroyed(const attack_spline* attack) {
  // Only the attack launched last may change the wait, and not while a chosen entry is pending, as
  // its delay is already running in the same timer. Clearing m_attack makes a second report do
  // nothing.
  if (!attack || attack != m_attack || m_attack_info != kNoEntry) return;
  m_next_attack_time = attack->survival_next_attack_delay;
  m_attack = nullptr;
}

// Counted down here rather than waited for in a routine: the level's messages and the attacks set and clear both times
// at any moment, and a launch belongs in the frame update, before routines run, where the attacks it spawns are first
// seen by the rest of the frame.
void GameplaySurvival::OnFrame() {
  // Both countdowns stand still in these cases, so a pause or a spell without spawning uses up
  // none of the group's time.
  if (player_controller::s_paused || m_level_win || !m_spawning_enabled || m_attack_groups.empty()) return;
  m_next_attack_time -= Clock::Delta();
  m_next_group_time -= Clock::Delta();
  if (m_next_attack_time > 0) return;
  // Looked at only when an attack is due, so a group may overrun its time until the current wait
  // ends.
  if (m_next_group_time <= 0) EnterGroup((m_group_ix + 1) % static_cast<int>(m_attack_groups.size()));

  // A new choice may first wait for the attack's own delay. The next time round m_attack_info is
  // already set and the entry is launched. An entry that Launch has chained skips this, having
  // waited for next_attack_delay instead.
  if (m_attack_info == kNoEntry) {
    m_attack_info = m_last_attack_ix = ChooseEntry();
    const attack_spline* attack = Entries()[m_attack_info].attack_template;
    if (attack && attack->survival_attack_delay > 0) {
      m_next_attack_time = attack->survival_attack_delay;
      return;
    }
  }
  // Cleared before Launch runs, because Launch may store the next entry of a chain in it.
  Launch(std::exchange(m_attack_info, kNoEntry));
}

// Makes two random draws, then takes the first unused entry that has no chain start, and at last
// lowers the counts and takes the first that is no repeat. An entry drawn from inside a chain
// gives the chain's start, so a chain is played from its beginning.
int GameplaySurvival::ChooseEntry() {
  std::vector<SurvivalAttackInfo>& entries = Entries();
  const int count = static_cast<int>(entries.size());
  const auto chain_start = [&](int index) {
    return entries[index].chain_attack_start_ix != kNoEntry ? entries[index].chain_attack_start_ix : index;
  };

  int drawn = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    drawn = Random().Int(0, count);
    if (entries[drawn].used_cnt == 0 && !RepeatsLastChoice(drawn) && !IsChainAttackUsed(entries[drawn])) {
      return chain_start(drawn);
    }
  }
  for (int i = 0; i < count; ++i) {
    if (entries[i].used_cnt == 0 && entries[i].chain_attack_start_ix == kNoEntry) return i;
  }

  // Lowering by one, not clearing, keeps the entries used more often behind the others: counts of
  // 2, 1 and 1 become 1, 0 and 0.
  for (SurvivalAttackInfo& entry : entries) entry.used_cnt = std::max(entry.used_cnt - 1, 0);
  for (int i = 0; i < count; ++i) {
    if (!RepeatsLastChoice(i)) return chain_start(i);
  }
  // Reached when each entry would be a repeat, as in a group with just one.
  return chain_start(drawn);
}

bool GameplaySurvival::IsChainAttackUsed(const SurvivalAttackInfo& entry) const {
  return entry.chain_attack_start_ix != kNoEntry && Entries()[entry.chain_attack_start_ix].used_cnt > 0;
}

bool GameplaySurvival::RepeatsLastChoice(int index) const {
  // After an entry inside a chain, the chain's start is a repeat too: if the last was 4 and its
  // chain starts at 2, both 4 and 2 are ruled out.
  return m_last_attack_ix != kNoEntry &&
         (index == m_last_attack_ix || index == Entries()[m_last_attack_ix].chain_attack_start_ix);
}

void GameplaySurvival::Launch(int index) {
  SurvivalAttackInfo& entry = Entries()[index];
  ++entry.used_cnt;
  m_attack = entry.attack_template;
  if (!entry.attack_template) {
    if (entry.trigger) entry.trigger->OnTriggerEnterMy();
    m_next_attack_time = kGapAfterTrigger;
    return;
  }

  StartAttack(*entry.attack_template);
  // Relies on use_next_attack being set only where another entry follows. The follower is stored
  // as already chosen, so OnFrame launches it without a new draw.
  if (entry.use_next_attack && Entries()[index + 1].used_cnt == 0) {
    m_attack_info = m_last_attack_ix = index + 1;
    m_next_attack_time = entry.next_attack_delay;
  } else {
    // With attack_delays at -3, an attack of 20 seconds is followed after 17, before it has ended.
    // One of 4 seconds would give 1, which is raised to 2.
    m_next_attack_time = std::max(entry.attack_template->GetTotalAttackTime() + attack_delays, kShortestGap);
  }
}

void GameplaySurvival::StartAttack(attack_spline& attack) {
  Object& object = attack.GetObject();
  object.SetPosition(WithZ(object.Position(), camera_movement::s_camera_pos.z + camera_movement::s_landscape_z_offset));
  // The first attack may have 100 * 0.25 + 2 = 27 attackers and each later one a quarter more, so
  // one more after every four attacks, up to the attack's attacker_count.
  attack.SetAttackerCount(std::min<float>(m_waves_cnt * kAttackersPerWave + kFewestAttackers, attack.attacker_count));
  attack.SurvivalInit();
  StartRoutine(attack.SpawnAll());
  ++m_waves_cnt;
}

}  // namespace vantora
