#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/world/frame.h"
#include "services/remote_store.h"
#include "services/wire_format.h"
#include "support/answering_server.h"

namespace vantora {
namespace {

using Stopwatch = std::chrono::steady_clock;

constexpr std::size_t kAnswerBytes = 30 << 20;

DBObject Row(bool photo, int i) {
  DBObject row{{kObjectId, std::to_string(i)}, {"updatedAt", Clock::UtcNow()}};
  if (photo) return row.emplace("photo", Bytes(150000, static_cast<std::uint8_t>(i))), row;
  row.emplace("event_id", "EVENT");
  row.emplace("score_value", i * 7);
  row.emplace("playerInfo", RowReference{kPlayerInfoClass, std::to_string(i % 1000)});
  return row;
}

/// About 30 MB of rows: a hundred photos, or two hundred thousand scores.
std::string LongAnswer(bool photos) {
  const std::size_t rows = kAnswerBytes / WriteAnswer({.rows = {Row(photos, 1)}}).size();
  StoreAnswer answer;
  for (std::size_t i = 0; i < rows; ++i) answer.rows.push_back(Row(photos, static_cast<int>(i)));
  return WriteAnswer(answer);
}

/// The longest frame, from sending a request for a long answer until its rows have been handed on and let go, with
/// the frames kept to 60 a second as in the game.
void WorstFrameWhileALongAnswerArrives(benchmark::State& state) {
  const std::string answer = LongAnswer(state.range(0) != 0);
  const AnsweringServer server(AnsweringServer::Response(200, answer));
  RemoteStore store(server.Address(), "");
  double worst = 0;
  for (auto _ : state) {
    bool answered = false;
    (void)store.Send(StoreRequest::Find(Query(kGameScoreClass)),
                     [&](StoreAnswer given) { answered = given.Succeeded() && !given.rows.empty(); });
    while (!answered) {
      const auto start = Stopwatch::now();
      Frame::Run(1.f / 60);
      worst = std::max(worst, std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count());
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
  }
  state.counters["answer_mb"] = static_cast<double>(answer.size()) / (1 << 20);
  state.counters["worst_frame_ms"] = worst;
  Frame::Shutdown();
}
BENCHMARK(WorstFrameWhileALongAnswerArrives)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("photos")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace vantora
