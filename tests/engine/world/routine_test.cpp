/*
 * Checks when routines and timers start, resume and end. Two Tickers share the journal, and their
 * entries begin with "~" so that these can be read apart from the ordinary callbacks. A routine
 * runs at once up to its first wait, then resumes frame by frame until it ends, is stopped or
 * loses what it depends on.
 */
#include "engine/base/text.h"
#include "support/probe.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class Ticker : public Probe {
 public:
  // Naming TickCR as a message lets it be started with Send and stopped by name.
  static void Describe(Type<Ticker>& type) { type.Base<Probe>().Message("TickCR", &Ticker::TickCR); }

  // The text is taken by value because the routine outlives the call; a reference to a temporary
  // would dangle at the first wait.
  Routine TickCR(std::string what) {
    for (;;) {
      Note("~" + what);
      co_await NextFrame();
    }
  }
  // Switching the object on again does not revive the routine: it runs on to its wait and is not
  // resumed.
  Routine QuitCR() {
    GetObject().SetActive(false);
    GetObject().SetActive(true);
    Note("~ran-on");
    co_await NextFrame();
    Note("~resumed");
  }
  Routine NothingCR() { co_return; }
  Routine WaitsCR() {
    co_await EndOfFrame();
    Note("~end");
    co_await NothingCR();
    Note("~child");
    co_await Seconds(0.1f);
    Note("~seconds");
    // Nothing sets this reference, so using it fails and ends the routine with one logged error.
    object->SetActive(true);
    Note("~unreachable");
  }
};
VANTORA_COMPONENT(Ticker);

// Members are built after the base class and in this order, so a comes before b.
class RoutineTest : public WorldTest {
 protected:
  Ref<Ticker> a = Object::Create("a")->Add<Ticker>();
  Ref<Ticker> b = Object::Create("b")->Add<Ticker>();
};

// Resuming follows the order of starting, not of owners: b's first, a's, then b's second. The
// third starts inside the first frame and waits there, so it resumes in the second.
TEST_F(RoutineTest, ResumeInOneOrderAcrossOwnersAndNeverInTheFrameOfTheWait) {
  b->StartRoutine(b->TickCR("1"));
  a->GetObject().Send("TickCR", "2");
  Probe::s_reactions["a.start"] = [&](Probe&) { b->StartRoutine(b->TickCR("3")); };
  RunFrames(2);
  EXPECT_EQ(Probe::Journal("~"), "b.~1 a.~2 b.~3 b.~1 a.~2 b.~1 a.~2 b.~3");

  a->StopRoutines("TickCR");
  // Disabling the component leaves its routines running, as the next entries show.
  b->SetEnabled(false);
  RunFrames();
  EXPECT_EQ(Probe::Journal("~"), "b.~1 b.~3");
}

TEST_F(RoutineTest, OneThatSwitchesOffItsObjectRunsToItsNextWaitAndNoFurther) {
  a->StartRoutine(a->QuitCR());
  b->GetObject().SetActive(false);
  EXPECT_FALSE(b->StartRoutine(b->TickCR("refused")).IsRunning());
  RunFrames(2);
  EXPECT_EQ(Probe::Journal("~"), "a.~ran-on");
}

// Here b runs a method of a. Switching a off does not stop it, but destroying a does: one note at
// the start, one with a off, and one in the frame in which a is destroyed.
TEST_F(RoutineTest, EndsWithTheComponentWhoseMethodItIs) {
  const RoutineHandle handle = b->StartRoutine(a->TickCR("borrowed"));
  a->GetObject().SetActive(false);
  RunFrames();
  Destroy(&a->GetObject());
  RunFrames(3);
  EXPECT_EQ(Probe::Journal("~"), "a.~borrowed a.~borrowed a.~borrowed");
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, EachWaitEndsWhenItShouldAndAFailureEndsTheRoutine) {
  a->StartRoutine(a->WaitsCR());
  RunFrames();
  EXPECT_EQ(Probe::Journal("~"), "a.~end");
  // The awaited routine ends at once, yet its waiter resumes only in a later frame. The 0.1
  // seconds count from there, so six frames are not quite enough.
  RunFrames(6);
  EXPECT_EQ(Probe::Journal("~"), "a.~child");
  // With time standing still, twenty frames bring the wait no nearer its end; one more frame at
  // normal speed completes it.
  Clock::SetScale(0);
  RunFrames(20);
  EXPECT_EQ(Probe::Journal("~"), "");
  Clock::SetScale(1);
  RunFrames();
  EXPECT_EQ(Probe::Journal("~"), "a.~seconds");
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(RoutineTest, ARoutineOrTimerMayDestroyOrSwitchOffItsOwnObject) {
  const std::function<void(Object&)> acts[] = {[](Object& object) { DestroyNow(&object); },
                                               [](Object& object) { object.SetActive(false); },
                                               [](Object& object) { Destroy(&object); }};
  for (const auto& act : acts) {
    SCOPED_TRACE(&act - acts);
    const Ref<Object> routine_object = Object::Create("routine");
    const Ref<Object> timer_object = Object::Create("timer");
    const Ref<Ticker> routine_owner = routine_object->Add<Ticker>();
    const Ref<Ticker> timer_owner = timer_object->Add<Ticker>();
    // Takes all it needs as parameters and captures nothing, because the lambda is a temporary
    // that is gone when the routine resumes.
    routine_owner->StartRoutine([](Ticker& self, const std::function<void(Object&)>& act) -> Routine {
      co_await NextFrame();
      self.Note("~acts");
      act(self.GetObject());
      co_await NextFrame();
      self.Note("~resumed");
    }(*routine_owner, act));
    timer_owner->StartTimer(0.05f, 0.05f, [&] {
      timer_owner->Note("~ticks");
      act(timer_owner->GetObject());
    });
    RunSeconds(1);
    const std::string journal = Probe::Journal("~");
    // Compares just the beginning, so further ticks of the timer are left open.
    EXPECT_TRUE(journal.starts_with("routine.~acts timer.~ticks")) << journal;
    EXPECT_FALSE(Contains(journal, "resumed")) << journal;
    DestroyNow(routine_object);
    DestroyNow(timer_object);
  }
}

// Ticks fall due at 0.01 + 0.07 k seconds, and k from 0 to 99 fits into 7 seconds, which makes
// 100. Were each period rounded up to whole frames of 1/60 second, it would last five frames and
// give about 84.
TEST_F(RoutineTest, TimersDoNotDriftAndCanBeCancelledFromInside) {
  int ticks = 0;
  a->StartTimer(0.01f, 0.07f, [&] {
    if (++ticks == 120) a->CancelTimers();
  });
  // Stops routines and must leave the timer alone.
  a->StopAllRoutines();
  RunSeconds(7);
  EXPECT_EQ(ticks, 100);
  RunSeconds(7);
  EXPECT_EQ(ticks, 120);
  EXPECT_FALSE(a->HasTimer());
}

}  // namespace
}  // namespace vantora
