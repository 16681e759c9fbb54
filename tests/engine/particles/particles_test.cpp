#include "engine/particles/particles.h"

#include "support/near.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using ParticlesTest = WorldTest;

TEST_F(ParticlesTest, EmitIsImmediateFromThePresentPoseAndCodeCanKill) {
  const Ref<Object> gun =
      Spawn(R"({"components": {"Particles": {"emitting": false, "rate": 50, "speed": 10, "max_particles": 3}}})");
  const Ref<Particles> shots = gun->Get<Particles>();
  shots->Emit(1);
  gun->SetPosition({5, 0, 0});
  gun->SetEuler({0, 90, 0});
  shots->Emit(5);
  ASSERT_EQ(shots->Count(), 3);
  shots->All()[1].life = 0;
  RunSeconds(1);
  ASSERT_EQ(shots->Count(), 2);
  EXPECT_TRUE(Near(shots->All()[0].position, {0, 0, 10}));
  EXPECT_TRUE(Near(shots->All()[1].position, {15, 0, 0}));
}

TEST_F(ParticlesTest, ACycleBurstsOnceEndsByItselfAndKeepsItsLiveParticles) {
  const Ref<Particles> blast = Spawn(R"({"components": {"Particles": {"loop": false, "duration": 1, "lifetime": 2,
      "rate": 10, "bursts": [{"time": 0, "count": 20}]}}})")
                                   ->Get<Particles>();
  RunSeconds(1.5f);
  EXPECT_EQ(blast->Count(), 30);
  EXPECT_TRUE(!blast->IsPlaying() && blast->IsBusy());
  RunSeconds(1.6f);
  EXPECT_FALSE(blast->IsBusy());
}

// How a system scatters its particles does not hang on what ran before it: the same system in the same case spreads
// them the same in every case of a process. Run twice, the second compares with the first.
class SameScatterTest : public WorldTest, public testing::WithParamInterface<int> {};

TEST_P(SameScatterTest, EachCaseScattersAsTheFirst) {
  static std::vector<float> first;
  const Ref<Particles> smoke =
      Spawn(R"({"components": {"Particles": {"emitting": false, "rotation_spread": 180}}})")->Get<Particles>();
  smoke->Emit(4);
  std::vector<float> rotations;
  for (const Particle& particle : smoke->All()) rotations.push_back(particle.rotation);
  if (first.empty()) first = rotations;
  EXPECT_EQ(rotations, first);
}

INSTANTIATE_TEST_SUITE_P(Twice, SameScatterTest, testing::Range(0, 2));

}  // namespace
}  // namespace vantora
