/*
 * Checks that a pool hands out a destroyed copy again as if it were new, and refuses one that
 * cannot be made new. Copies are spoilt on purpose, destroyed, and given a frame to reach the
 * pool; the next copy is then compared with one made directly from the source, or examined for its
 * shape.
 */
#include <gmock/gmock.h>

#include "engine/particles/particles.h"
#include "engine/world/copy_pool.h"
#include "support/probe.h"
#include "support/recycling_test.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using CopyPoolTest = WorldTest;

// A puff with a spark below it: both recyclable, and busy enough to leave state behind.
constexpr const char* kPuff = R"({"name": "puff", "components": {"Particles": {
    "loop": false, "duration": 0.5, "bursts": [{"time": 0, "count": 3}], "lifetime": 2, "size_over_life": [[0, 1], [1, 2]]}},
    "children": [{"name": "spark", "position": [0, 1, 0], "components": {"Particles": {"rate": 30, "lifetime": 0.5}}}]})";

TEST_F(CopyPoolTest, ADestroyedCopyComesBackAsAFreshCopy) {
  const Ref<Object> source = Spawn(kPuff);
  CopyPool pool;
  const Ref<Object> first = pool.Copy(*source, {5, 0, 0}, kNoRotation);
  RunFrames(10);
  // Changes a field and a child's name, so that anything the pool fails to reset shows up below.
  first->Get<Particles>()->rate = 99;
  first->Child(0)->SetName("renamed");
  // A plain address, because the handle becomes none once the copy is destroyed and could not be
  // compared later.
  const Object* memory = first;
  const Ref<Particles> old_spark = first->Child(0)->Get<Particles>();
  ASSERT_GT(old_spark->Count(), 0);

  const std::size_t roots = RootObjects().size();
  Destroy(first);
  // Destroy takes effect in the course of a frame, so the pool is looked at after one.
  RunFrames();
  EXPECT_EQ(pool.KeptCount(), 1);
  EXPECT_EQ(RootObjects().size(), roots - 1) << "a kept copy is out of the scene";

  const Ref<Object> again = pool.Copy(*source, {0, 0, 7}, kNoRotation);
  // Made without the pool, as the measure of a new copy. Both then live through the same three
  // frames, so their particle counts can be compared.
  const Ref<Object> fresh = source->Copy({0, 0, 7}, kNoRotation);
  EXPECT_EQ(again.Get(), memory) << "made of the destroyed copy";
  EXPECT_EQ(pool.KeptCount(), 0);
  EXPECT_FALSE(first);
  EXPECT_FALSE(old_spark) << "handles to the old copy stay none";
  RunFrames(3);
  for (const Object* copy : {again.Get(), fresh.Get()}) {
    SCOPED_TRACE(copy == fresh ? "fresh" : "again");
    EXPECT_TRUE(copy->IsActive());
    EXPECT_EQ(copy->Position(), Vec3(0, 0, 7));
    EXPECT_EQ(copy->Child(0)->Name(), "spark");
    EXPECT_EQ(copy->Child(0)->Position(), Vec3(0, 1, 7));
    const Ref<Particles> puff = copy->Get<Particles>();
    // The content gives the puff no rate, so 0 shows that the 99 set above is gone.
    EXPECT_EQ(puff->rate, 0);
    // Two keys, as in the content; keys added to those of the former life would make four.
    EXPECT_EQ(puff->size_over_life.keys.size(), 2u);
    // The particles live for 2 seconds, so three frames later the whole burst is still there, and
    // none of the earlier burst with it.
    EXPECT_EQ(puff->Count(), 3) << "one burst, from the start of its cycle";
    EXPECT_TRUE(puff->IsPlaying());
    EXPECT_EQ(copy->Child(0)->Get<Particles>()->Count(), fresh->Child(0)->Get<Particles>()->Count());
  }
}

TEST_F(CopyPoolTest, WhatCannotBeMadeNewIsNotUsedAgain) {
  struct Case {
    const char* json;
    std::function<void(Object&)> change;
    int kept;
  };
  // The tree with a Probe is not kept at all. The puff that lost its spark is kept, but the next
  // copy passes it over, since it has no child where the source has one.
  const Case cases[] = {
      {R"({"name": "a", "components": {"Probe": {}}, "children": [{}]})", [](Object&) {}, 0},
      {kPuff, [](Object& copy) { DestroyNow(copy.Child(0)); }, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.json);
    const Ref<Object> source = Spawn(test.json);
    CopyPool pool;
    const Ref<Object> first = pool.Copy(*source, kZero, kNoRotation);
    test.change(*first);
    Destroy(first);
    RunFrames();
    EXPECT_EQ(pool.KeptCount(), test.kept);
    const Ref<Object> second = pool.Copy(*source, kZero, kNoRotation);
    EXPECT_EQ(second->ChildCount(), 1) << "a tree of another shape is not taken";
    // In the second case this shows that the unfit tree has left the pool rather than waiting
    // there for another request.
    EXPECT_EQ(pool.KeptCount(), 0);
  }
}

TEST_F(RecyclingTest, EachRecyclableClassComesBackAsANewCopy) { ExpectEveryRecycledCopyFresh(); }

}  // namespace
}  // namespace vantora
