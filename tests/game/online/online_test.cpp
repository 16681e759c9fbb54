/*
 * Implements the fixture for the online tests: a fixed date, local services with one signed-in
 * account, and a menu that starts the online components. Time advances through Settle, which plays
 * frames and waits for web requests between them, so results do not depend on the server's speed.
 * Rows are written and read directly in the local database, and only the game's own requests reach
 * the logs that Count searches.
 */
#include "online_test.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "engine/platform/calendar.h"
#include "engine/render/image.h"
#include "services/cloud_process.h"

namespace vantora {

OnlineTest::OnlineTest() {
  // Noon on 1 June 2025, the day that the events' date ranges are written around. The settings are
  // written before the services start.
  Clock::SetCalendar(*TimeOf({2025, 6, 1, 12}));
  WriteContent("settings/services.json", kServiceSettings);
  WriteContent("pictures/Player_avatar_default.png", Image(8, 8).EncodePng());
  Services::Start({.account = "Ann"});
}

void OnlineTest::OpenMenu() {
  m_menu = Spawn(R"({"name": "Menu", "children": [
    {"name": "Online", "components": {
      "ConnectionChecker": {}, "SocialEx": {"waitingPanel": "Waiting", "playerSelector": "Chooser"}}},
    {"name": "Waiting"},
    {"name": "Chooser", "active": false,
     "components": {"SelectPlayerGUI": {"SocialTypeLabel": "Service", "MoneySocialLabel": "Coins", "MergeButton": "Merge"}},
     "children": [{"name": "Service", "components": {"UILabel": {}}}, {"name": "Coins", "components": {"UILabel": {}}},
                  {"name": "Merge", "components": {"UIWidget": {}, "UIPushButton": {}}}]}]})");
  Settle();
}

// Plays the given game time frame by frame; a partial frame counts as a whole one.
void OnlineTest::Settle(float seconds) {
  for (int frame = 0; frame < seconds / kFrameTime; ++frame) {
    RunFrames();
    // Far longer than a local server takes to answer.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waiting runs frames of zero length, so answers are handled without game time passing. The
    // limit starts anew for each frame, and passing it throws, which fails the test instead of
    // hanging it.
    for (; WebRequestsInFlight() > 0; usleep(200)) {
      if (std::chrono::steady_clock::now() > give_up) throw std::runtime_error("web requests unanswered for 30 s");
      Frame::Run(0);
    }
  }
}

void OnlineTest::MinimiseAndRestore() {
  Frame::SetAppPaused(true);
  Frame::SetAppPaused(false);
}

// Returns the object id of the saved row, which PutScore needs as the owner of a score.
std::string OnlineTest::Put(const char* class_name, const DBObject& row) {
  return Services::LocalRows()->Save(class_name, row, Clock::UtcNow());
}

std::string OnlineTest::PutScore(const std::string& owner, const std::string& event, int score) {
  return Put(kGameScoreClass, {{"playerInfo", RowReference{kPlayerInfoClass, owner}},
                               {"event_id", event},
                               {"score_type", "Static"},
                               {"score_value", score}});
}

std::vector<DBObject> OnlineTest::Rows(const char* class_name) {
  return Services::LocalRows()->Find(Query(class_name));
}

// With several rows the test fails but goes on with the first; with none, at(0) throws and ends
// it.
DBObject OnlineTest::OnlyRow(const char* class_name) {
  EXPECT_EQ(Rows(class_name).size(), 1u) << class_name;
  return Rows(class_name).at(0);
}

// Counts the log lines that contain the text, so a line with two matches counts once.
int OnlineTest::Count(const ServiceLink& link, std::string_view text) {
  return static_cast<int>(
      std::ranges::count_if(link.log, [&](const std::string& line) { return Contains(line, text); }));
}

void OnlineTest::FailStore(std::string requests, int times) {
  Services::s_store.fail_only = std::move(requests);
  Services::s_store.fail_next = times;
}

}  // namespace vantora
