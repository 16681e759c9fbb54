/*
 * Turns damage messages into the breaking of boss_parts in list order. OnCreate keeps the starting
 * health as the refill for each part. OnDamage drains the pool and, when it is empty, refills it,
 * calls Break on the part at destroyed_parts_cnt and moves that count on.
 */
#include "game/enemies/boss_partso.h"

#include "engine/particles/particles.h"
#include "engine/render/renderer.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

constexpr Color kCharred = Color::Grey(0.2f);
// Compared with a count that starts at 0, so the parent hears of the third part to break.
constexpr int kReportedPart = 2;

}  // namespace

VANTORA_COMPONENT(boss_partso);

void boss_partso::Describe(Type<boss_partso>& type) {
  type.Field("particle_explosion", &boss_partso::particle_explosion)
      .Field("health", &boss_partso::health)
      .Field("boss_parts", &boss_partso::boss_parts)
      .Field("moveDirection", &boss_partso::moveDirection)
      .Field("roll", &boss_partso::roll)
      .Watch("destroyed_parts_cnt", &boss_partso::destroyed_parts_cnt)
      .Message("OnSpawn", &boss_partso::OnSpawn)
      .Message("OnDamage", &boss_partso::OnDamage);
}

void boss_partso::OnCreate() {
  alive = true;
  max_health = health;
}

void boss_partso::OnDamage(float amount) {
  if (!alive) return;
  health -= amount;
  if (health > 0 || destroyed_parts_cnt >= std::ssize(boss_parts)) return;
  // Damage beyond zero is dropped: with 100 health for each part, one hit of 250 breaks a single
  // part.
  health = max_health;
  // An empty entry breaks nothing but still uses up its turn.
  if (Object* part = boss_parts[destroyed_parts_cnt]) Break(*part);
  // Raised only after Break, which reads the count as the index of the part being broken.
  ++destroyed_parts_cnt;
}

void boss_partso::Break(Object& part) {
  if (particle_explosion) {
    const Ref<Object> effect = particle_explosion->Copy(part.Position(), kNoRotation);
    if (const Ref<Particles> particles = effect->Get<Particles>()) particles->Play();
    effect->SetParent(&part);
  }
  if (const Ref<Object> parent = GetObject().Parent(); parent && destroyed_parts_cnt == kReportedPart) {
    parent->Send("OnObjectDestroy", part, Receiver::kRequired);
  }
  const Ref<Renderer> renderer = part.Get<Renderer>();
  if (const Ref<Material> material = renderer ? renderer->OwnMaterial() : nullptr) material->SetMainColor(kCharred);
}

}  // namespace vantora
