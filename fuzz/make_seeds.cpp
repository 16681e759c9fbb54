// Writes seed inputs for the fuzz targets that read rows, requests and answers: real requests of the game, and the
// answers that the store gives them on the seed rows of content/cloud, so that a run starts past the format checks.
//
//     build/fuzz/bin/fuzz_make_seeds content/cloud build/fuzz/seeds     # then build/fuzz/seeds/<target>/
#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/render/image.h"
#include "game/online/event_dbo.h"
#include "game/online/event_source.h"
#include "services/cloud_host.h"
#include "services/wire_format.h"

using namespace vantora;

namespace {

std::filesystem::path s_folder;

/// `first` goes before the text, for the targets whose first byte picks a variant.
void Write(std::string_view target, const std::string& name, std::string_view text, std::string first = "") {
  const std::filesystem::path folder = s_folder / target;
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << first << text;
}

std::vector<StoreRequest> Requests() {
  const std::string jpeg = Image(6, 4, {200, 40, 90}).EncodeJpeg();
  const RowReference owner{kPlayerInfoClass, "a1b2c3"};
  return {
      StoreRequest::Save(kPlayerInfoClass, {{"player_id", "guest-12ab34cd-56ef7890"},
                                            {"player_name", "Ann"},
                                            {"photo_id", "p1"},
                                            {"photo_version", 2},
                                            {"xp", 6.5}}),
      StoreRequest::Save(kPlayerPhotoClass, {{"photo_id", "p1"}, {"photo", Bytes(jpeg.begin(), jpeg.end())}}),
      StoreRequest::Save(kCloudPrefsClass, {{"player_coins", 250}, {"player_gems", 7}, {"version", 9}}),
      StoreRequest::Save(kGameScoreClass, {{"playerInfo", owner}, {"event_id", "SKY_SWEEP"}, {"score_value", 1200}}),
      StoreRequest::Find(Query(kLiveEventsClass)),
      StoreRequest::Find(Query(kSettingsClass)),
      StoreRequest::Find(Query(kVersionClass)),
      StoreRequest::Find(Query(kPlayerPhotoClass).WhereAmong("photo_id", {"p1", "p2"})),
      StoreRequest::Find(Query(kCloudPrefsClass).WhereEqual("player_coins", 250)),
      StoreRequest::Find(Query(kGameScoreClass)
                             .WhereEqual("event_id", "SKY_SWEEP")
                             .WhereGreater("score_value", 10)
                             .Include("playerInfo")
                             .OrderDescending("score_value")
                             .Limit(50)),
      StoreRequest::Count(Query(kPlayerInfoClass).WhereMatches("photo_id", Query(kPlayerPhotoClass))),
      StoreRequest::Delete(kCloudPrefsClass, "none"),
      StoreRequest::Call(kUtcTimeFunction),
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fuzz_make_seeds SEED_ROWS_FOLDER OUT_FOLDER\n";
    return 2;
  }
  s_folder = argv[2];
  const UtcTime now = std::chrono::sys_days(std::chrono::year(2026) / 3 / 1);
  CloudHost host(":memory:", argv[1], now);
  int n = 0;
  for (const StoreRequest& request : Requests()) {
    const std::string name = fmt::format("{:02}", n++);
    const std::string asked = WriteRequest(request);
    const std::string answered = WriteAnswer(host.Answer(request, now));
    Write("wire", name + "_request", asked);
    Write("wire", name + "_answer", answered);
    Write("server", name, asked, std::string(1, '\0'));
    Write("cloud_saves", name, answered);
    if (request.query.class_name != kLiveEventsClass) continue;
    // Rows as downloaded, for both managers, and the same events as the device caches them.
    Write("events", "downloaded", answered, "\x01");
    Write("events", "downloaded_missions", answered, "\x03");
    EventSource::Events events;
    for (const DBObject& row : ReadAnswer(answered).rows) events.emplace_back(row);
    Write("events", "cached", EventSource::SerializeEvents(events), std::string(1, '\0'));
  }
  return 0;
}
