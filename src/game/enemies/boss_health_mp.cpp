/*
 * Runs once on creation: each destroyable in the object's tree, inactive ones included, is handed
 * two damage factors, so a part added later is not reached.
 */
#include "game/enemies/boss_health_mp.h"

#include "engine/world/type.h"
#include "game/combat/damage_manager.h"
#include "game/destruction/destroyable.h"

namespace vantora {
namespace {

// The threshold is a little above -1, so 0 still counts as a value of the object's own.
float OrTuning(float own, float tuning) { return own < -0.9f ? tuning : own; }

}  // namespace

VANTORA_COMPONENT(BossHealthMp);

void BossHealthMp::Describe(Type<BossHealthMp>& type) {
  type.Field("health_mp", &BossHealthMp::health_mp).Field("bomb_damage_mp", &BossHealthMp::bomb_damage_mp);
}

void BossHealthMp::OnCreate() {
  const float health = OrTuning(health_mp, DamageManager::s_boss_health_mp);
  for (destroyable* part : GetObject().GetAllInTree<destroyable>(Inactive::kInclude)) {
    // Health becomes a damage factor: 4 gives 0.25. Zero or less gives 1, which also avoids a
    // division by zero.
    part->SetBossDamageMp(health > 0 ? 1 / health : 1);
    part->SetBossBombDamageMp(OrTuning(bomb_damage_mp, DamageManager::s_boss_bomb_damage_mp));
  }
}

}  // namespace vantora
