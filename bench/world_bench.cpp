/*
 * Times the basic work of the engine: frame callbacks, objects that have nothing to do, messages
 * sent by name, resumed routines and ray casts. Each benchmark fills the scene with small
 * components made for the purpose and hands one round to Measure, which warms it up, times it and
 * clears the scene for the next. The item count passed along turns the result into a rate for each
 * component, message or ray.
 */
#include <benchmark/benchmark.h>

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/world/frame.h"
#include "engine/world/type.h"
#include "measure.h"

namespace vantora {
namespace {

constexpr int kCrowd = 10000;

class Mover : public Component {
 public:
  void OnFrame() override { GetObject().Move(kForward * Clock::Delta()); }
};
VANTORA_COMPONENT(Mover);

// Has no frame callback, so it costs a frame nothing by itself until its routine is started.
class Bystander : public Component {
 public:
  Routine IdleCR() {
    // Never finishes, so each started routine is resumed once in every frame for as long as it
    // lives.
    for (;;) co_await NextFrame();
  }
};
VANTORA_COMPONENT(Bystander);

class Victim : public Component {
 public:
  // Send finds the handler by this text, so it must match the name used in NamedMessage.
  static void Describe(Type<Victim>& type) { type.Message("OnDamage", &Victim::OnDamage); }
  void OnDamage(float amount) { m_health -= amount; }

 private:
  float m_health = 0;
};
VANTORA_COMPONENT(Victim);

void RunFrame() { Frame::Run(1.f / 60); }

void ComponentFrame(benchmark::State& state) {
  for (int i = 0; i < kCrowd; ++i) Object::Create("mover")->Add<Mover>();
  Measure(state, kCrowd, RunFrame);
}
BENCHMARK(ComponentFrame);

/// A frame among that many inactive movers and as many components without a frame callback.
void IdleFrame(benchmark::State& state) {
  // The argument counts pairs: 10000 makes 20000 objects, while 0 measures the empty frame to
  // compare with.
  for (int i = 0; i < state.range(); ++i) {
    Object::Create("bystander")->Add<Bystander>();
    Object::Create("mover")->Add<Mover>()->GetObject().SetActive(false);
  }
  Measure(state, 1, RunFrame);
}
BENCHMARK(IdleFrame)->Arg(0)->Arg(kCrowd);

void NamedMessage(benchmark::State& state) {
  const Ref<Object> object = Object::Create("target");
  // Four components without a handler stand before the one that has it, so the send has to get
  // past them.
  for (int i = 0; i < 4; ++i) object->Add<Bystander>();
  object->Add<Victim>();
  Measure(state, 1, [&] { object->Send("OnDamage", 1.f); });
}
BENCHMARK(NamedMessage);

void RoutineResume(benchmark::State& state) {
  for (int i = 0; i < kCrowd; ++i) {
    const Ref<Bystander> owner = Object::Create("owner")->Add<Bystander>();
    owner->StartRoutine(owner->IdleCR());
  }
  Measure(state, kCrowd, RunFrame);
}
BENCHMARK(RoutineResume);

/// The time includes moving the 200, and bringing their boxes up to date.
void RayCast(benchmark::State& state) {
  constexpr int kRays = 500;
  RandomSource random;
  const auto somewhere = [&](float y) { return Vec3{random.Real(-300, 300), y, random.Real(0, 3000)}; };
  for (int i = 0; i < 5000; ++i) {
    const Ref<Object> house = Object::Create("house");
    // Houses alternate between layers 16 and 17, and the rays ask only for 9 and 16, so half of
    // the 5000 houses must be filtered out.
    house->SetLayer(16 + i % 2);
    house->SetPosition(somewhere(-175));
    house->Add<BoxCollider>()->size = Vec3(12);
  }
  std::vector<Ref<Object>> planes;
  for (int i = 0; i < 200; ++i) {
    const Ref<Object> plane = planes.emplace_back(Object::Create("plane"));
    plane->SetLayer(9);
    plane->SetPosition(somewhere(0));
    plane->Add<SphereCollider>()->radius = 8;
  }
  float phase = 0;
  Measure(state, kRays, [&] {
    phase += 0.02f;
    // Every step is one unit long and turns by 0.02 radians, so a plane comes round after some 314
    // rounds, on a circle of radius 50, and does not drift away however long the run is.
    for (Object* plane : planes) plane->Move(Vec3(std::sin(phase), 0, std::cos(phase)));
    for (int i = 0; i < kRays; ++i) {
      RayHit hit;
      // Odd rays fly level at height 0, where only planes can be met. Even ones slope down and
      // reach the houses at -175 after about 204 units, within the range of 250.
      const Ray ray(somewhere(0), i % 2 ? kForward : Vec3(0, -1, 0.6f));
      benchmark::DoNotOptimize(Physics::CastRay(ray, 250, LayerMask::Of(9, 16), hit));
    }
  });
}
BENCHMARK(RayCast);

}  // namespace
}  // namespace vantora
