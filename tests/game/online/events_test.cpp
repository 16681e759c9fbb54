/*
 * Checks how live events and the mission campaign are downloaded, cached and chosen as the date
 * and version change. Restart imitates a new run by dropping the managers and their static state,
 * so what survives has to come from the store. The clock is moved by whole days and the server
 * version is set by hand, after which the event lists and the number of store requests show
 * whether a download took place.
 */
#include "engine/platform/stores.h"
#include "game/online/event_manager.h"
#include "game/online/mission_manager.h"
#include "online_test.h"

namespace vantora {
namespace {

using testing::ElementsAre;

std::vector<std::string> IdsOf(const EventSource::Events& events) {
  std::vector<std::string> ids;
  for (const EventDBO& event : events) ids.push_back(event.ID);
  return ids;
}

class EventsTest : public OnlineTest {
 protected:
  EventsTest() {
    // The built-in list is an array of strings that each hold JSON. The first is an event; an
    // array, a number and an unclosed object follow to prove that such entries are passed over.
    WriteContent("texts/mission_events_list.txt", R"(["{\"event_id\": \"built_in\", \"active\": 3}", "[]", 7, "{"])");
    EventManager::EventsReloaded.Listen(nullptr, [this](bool changed) { m_changes.push_back(changed); });
  }

  void PutEvent(const char* id, const char* from, const char* to, bool active = true) {
    Put(kLiveEventsClass,
        {{kObjectId, id}, {"event_id", id}, {"validFrom", from}, {"validTo", to}, {"active", active}});
  }

  /// As a new run would find them.
  void Restart() {
    // The menu goes first, then the managers, then their static lists. The download date is reset
    // as well, so a second fetch on the same day can be prevented only by what was stored.
    LeaveMenu();
    DestroyNow(&EventManager::Instance()->GetObject());
    DestroyNow(&MissionManager::Instance()->GetObject());
    EventManager::ClearAllEvents();
    MissionManager::ClearAllEvents();
    EventManager::s_last_download_date = kMinTime;
    MissionManager::s_device_version = "1.0.0";
    EventManager::Instance();
    MissionManager::Instance();
    OpenMenu();
  }

  std::vector<bool> m_changes;
};

TEST_F(EventsTest, TheCacheFormIsFixedAndTellsEmptyFromMissing) {
  const EventDBO event(DBObject{{"event_id", 5},
                                {"name", "é"},
                                {"weapon", ""},
                                {"flags", "A"},
                                {"flags_android", "B"},
                                {"validFrom", "2021.12.31"},
                                {"validTo", "2030.01.02"},
                                {"minVersion", "1.6"},
                                {"active", true}});
  const std::string text =
      R"({"event_id":"5", "name":"\u00e9", "goals_1":null, "goals_2":null, "goals_3":null, "validTo":"2030.01.02", )"
      R"("enemy":null, "airplane":null, "weapon":"", "missions":null, "settings_1":null, "settings_2":null, )"
      R"("settings_3":null, "flags":"B", "minVersion":"1.6", "active":true})";
  // The number 5 is written as a string, é is escaped, and flags_android wins over flags. An
  // absent field is null while an empty weapon stays "", and validFrom is not written at all.
  EXPECT_EQ(event.Serialize(), text);
  EXPECT_EQ(EventDBO::Deserialize(text)->Serialize(), text);
  // The dates span the fixture's day in June 2025, so they are not what makes the event
  // unplayable.
  EXPECT_FALSE(event.Playable);
  EXPECT_FALSE(event.VersionValid);
}

TEST_F(EventsTest, LiveEventsAreFetchedOncePerServerDay) {
  PutEvent("open", "2025.06.01", "2025.06.03");
  // Ends on the very day the clock shows and is already left out, so validTo is the first day
  // without the event.
  PutEvent("over", "2025.05.01", "2025.06.01");
  PutEvent("hidden", "2025.06.01", "2025.06.03", false);
  PutEvent("tomorrow", "2025.06.02", "2025.06.03");
  Restart();
  Restart();
  EXPECT_THAT(IdsOf(EventManager::eventsToShow), ElementsAre("open"));
  EXPECT_TRUE(EventManager::GetEvent("open")->Playable);
  EXPECT_EQ(Count(Services::s_store, kLiveEventsClass), 1);

  Clock::SetCalendar(Clock::UtcNow() + std::chrono::days(1));
  Restart();
  // On this third day both events have reached their validTo, so the download is empty and the
  // earlier list stays.
  Clock::SetCalendar(Clock::UtcNow() + std::chrono::days(1));
  Restart();
  EXPECT_THAT(IdsOf(EventManager::eventsToShow), ElementsAre("open", "tomorrow"))
      << "an empty download changes nothing";
  // One entry per Restart: a first download, the cache on the same day, a new event on the next
  // day, then the empty download.
  EXPECT_THAT(m_changes, ElementsAre(true, false, true, false));
}

TEST_F(EventsTest, TheBuiltInCampaignStaysUntilTheServerAnnouncesANewerOne) {
  Put(kMissionEventsClass, {{"event_id", "downloaded"}, {"active", true}});
  // Equal to the version Restart gives the device, so there is nothing newer to fetch.
  MissionManager::s_server_version = "1.0.0";
  Restart();
  // Asserted and not just expected, because the next line reads the first element.
  ASSERT_THAT(IdsOf(MissionManager::eventsToShow), ElementsAre("built_in")) << "what is no event is skipped";
  EXPECT_FALSE(MissionManager::eventsToShow[0].Active);

  MissionManager::s_server_version = "1.2.0";
  Restart();
  // Restart sets the device's version back to 1.0.0, so the second run avoids another download
  // only through the stored 1.2.0.
  Restart();
  EXPECT_THAT(IdsOf(MissionManager::eventsToShow), ElementsAre("downloaded"));
  EXPECT_EQ(Stores::Plain().GetString("Vx2_Mission_Events_1_5_3"), "1.2.0");
  EXPECT_EQ(Count(Services::s_store, kMissionEventsClass), 1);
}

}  // namespace

}  // namespace vantora
