/*
 * Checks the life of objects and their components: the order of callbacks, destruction at awkward
 * moments, poses, copies and messages. Probe components write what happens to them into a shared
 * journal, and a reaction stored under an entry's name runs when that entry occurs. Reading the
 * journal also empties it, so each reading covers what happened since the one before.
 */
#include <gmock/gmock.h>

#include "support/near.h"
#include "support/probe.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ObjectTest = WorldTest;

// Two roots: a with its child b, and c, which stands apart. Spawn returns the first, a.
constexpr const char* kFamily = R"([
    {"name": "a", "components": {"Probe": {}}, "children": [{"name": "b", "components": {"Probe": {}}}]},
    {"name": "c", "components": {"Probe": {}}}])";

// Create and enable come together for one object after another, while start, frame and late each
// pass over all three objects before the next begins.
TEST_F(ObjectTest, CallbacksComeInOrderAndOnlyOnARealChange) {
  const Ref<Object> a = Spawn(kFamily);
  EXPECT_EQ(Probe::Journal(), "a.create a.enable b.create b.enable c.create c.enable");
  RunFrames();
  EXPECT_EQ(Probe::Journal(), "a.start b.start c.start a.frame b.frame c.frame a.late b.late c.late");
  // The root is already active, so this leaves no entry. Next b goes off, then a, which yields
  // a.disable alone because b is off already.
  a->SetActive(true);
  a->Child(0)->SetActive(false);
  a->SetActive(false);
  a->SetActiveRecursively(true);
  RunFrames();
  // The two that were switched on again now come after c, and they are not started a second time.
  EXPECT_EQ(Probe::Journal(), "b.disable a.disable a.enable b.enable c.frame a.frame b.frame c.late a.late b.late");
}

// Fifteen moments times three acts make 45 rounds. In each, the act strikes the whole tree of a
// from within one of its own callbacks.
TEST_F(ObjectTest, AnyCallbackMayDestroyOrSwitchOffItsOwnTree) {
  const std::function<void(Object&)> acts[] = {[](Object& root) { DestroyNow(&root); },
                                               [](Object& root) { root.SetActive(false); },
                                               [](Object& root) { Destroy(&root); }};
  for (const char* entry : {"a.create", "b.create", "a.enable", "b.enable", "a.start", "b.start", "a.frame", "b.frame",
                            "a.late", "a.ping", "b.ping", "a.disable", "b.disable", "a.destroy", "b.destroy"}) {
    for (const auto& act : acts) {
      SCOPED_TRACE(testing::Message() << entry << ", act " << &act - acts);
      // Replaces the whole table, so no reaction of the round before remains.
      Probe::s_reactions = {{entry, [&](Probe& probe) { act(probe.GetObject().Root()); }}};
      const Ref<Object> a = Spawn(kFamily);
      RunFrames();
      // Many of the acts have destroyed the tree by now, so the handle is tested before use.
      if (a) a->Broadcast("OnPing");
      Destroy(a);
      RunFrames();
      EXPECT_FALSE(a);
      const std::string journal = Probe::Journal();
      const auto count = [&](const std::string& what) {
        int found = 0;
        for (auto at = journal.find(what); at != journal.npos; at = journal.find(what, at + 1)) ++found;
        return found;
      };
      // Whatever the moment, each create must have its destroy and each enable its disable.
      for (const std::string name : {"a", "b"}) {
        EXPECT_EQ(count(name + ".create"), count(name + ".destroy")) << journal;
        EXPECT_EQ(count(name + ".enable"), count(name + ".disable")) << journal;
      }
      EXPECT_EQ(count("c.frame"), 2) << "a bystander loses no frame";
      // Root c is not part of the struck tree, so it is removed by hand and the journal emptied
      // before the next round.
      DestroyNow(FindObject("c"));
      Probe::Journal();
    }
  }
}

TEST_F(ObjectTest, OneThatDestroysItselfWhenCreatedNeverStarts) {
  Probe::s_reactions["a.create"] = [](Probe& probe) { Destroy(&probe.GetObject()); };
  Spawn(kFamily);
  RunFrames();
  EXPECT_EQ(Probe::Journal("start"), "c.start");
}

TEST_F(ObjectTest, UsingADeadReferenceIsLoggedAndTheFrameGoesOn) {
  Spawn(kFamily);
  // The content sets no object on b's Probe, so the reaction uses an empty reference. The failure
  // is logged with the path of the component, and c, which comes after b, still gets its frame.
  Probe::s_reactions["b.frame"] = [](Probe& probe) { probe.object->SetActive(false); };
  RunFrames();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a/b:Probe")));
  EXPECT_EQ(Probe::Journal("c.frame"), "c.frame");
}

// The cargo is 4 away along x; turned back by 90 degrees and halved by the scale, that is (0, 0,
// 2). Its child's offset of one along z becomes -1 along x in the carrier's frame. With the
// rotation set to zero, the cargo stands at (10, 0, 4) and the child at (9, 0, 4).
TEST_F(ObjectTest, ReparentingKeepsTheWorldPoseAndPosesAreRightAtOnce) {
  const Ref<Object> carrier = Spawn(R"({"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2})");
  const Ref<Object> cargo = Spawn(R"({"position": [14, 0, 0], "children": [{"position": [0, 0, 1]}]})");
  cargo->SetParent(carrier);
  EXPECT_TRUE(Near(cargo->LocalPosition(), {0, 0, 2}));
  EXPECT_TRUE(Near(cargo->Child(0)->Position(), {14, 0, 1}));
  carrier->SetEuler(kZero);
  EXPECT_TRUE(Near(cargo->Child(0)->Position(), {9, 0, 4}));
  carrier->SetParent(cargo);
  EXPECT_FALSE(carrier->Parent()) << "a loop is refused";
}

TEST_F(ObjectTest, ACopyCarriesLiveValuesAndPointsIntoItself) {
  const Ref<Object> a = Spawn(R"([
      {"name": "a", "components": {"Probe": {"object": "c", "probes": ["b", "c"], "event": "b.OnPing"}},
       "children": [{"name": "b", "components": {"Probe": {}}}]},
      {"name": "c", "components": {"Probe": {}}}])");
  const Ref<Probe> source = a->Get<Probe>();
  // Set after spawning, so the copy must take the values of the moment and not those of the
  // content.
  source->number = source->copied = source->uncopied = 7;
  const Ref<Probe> copy = CopyOf(source);
  const Ref<Object> inner = copy->GetObject().Child(0);
  EXPECT_EQ(std::tuple(copy->number, copy->copied, copy->uncopied), std::tuple(7.f, 7, 0));
  EXPECT_EQ(copy->object, source->object);
  // The reference to b, inside the tree, now means the copy's own b; the one to c, outside it, is
  // unchanged.
  EXPECT_THAT(copy->probes, ElementsAre(inner->Get<Probe>(), source->probes[1]));

  // The new name lets the journal tell this object from the b it was copied from.
  inner->SetName("inner");
  inner->SetActive(false);
  copy->event.Raise();
  EXPECT_EQ(Probe::Journal("ping"), "inner.ping") << "a binding reaches an inactive target";
}

TEST_F(ObjectTest, MessagesAreReentrantAndFixTheirReceiversFirst) {
  const Ref<Object> a = Spawn(kFamily);
  a->Get<Probe>()->SetEnabled(false);
  Probe::s_reactions["a.ping"] = [](Probe& probe) {
    // Added under a while the ping is under way: it gets no ping, because the receivers were fixed
    // beforehand, but it does get the number that c broadcasts later.
    Object::Create("late", &probe.GetObject())->Add<Probe>();
    FindObject("c")->Send("OnPing");
  };
  Probe::s_reactions["c.ping"] = [&](Probe&) { a->Broadcast("OnNumber", 2); };
  a->Broadcast("OnPing", 1.f);
  // The send to c finishes within a's turn, before b is reached. Disabling its Probe did not keep
  // a from receiving.
  EXPECT_EQ(Probe::Journal("ping"), "a.ping c.ping b.ping");
  EXPECT_EQ(a->Find("late")->Get<Probe>()->number, 2);

  a->Send("OnNumber", "text");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("OnNumber")));
  a->SetActive(false);
  EXPECT_FALSE(a->Send("OnPing"));
}

}  // namespace
}  // namespace vantora
