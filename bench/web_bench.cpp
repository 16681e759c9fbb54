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

/// `rows` photos or scores, or with none about 30 MB of them: two hundred photos, or two hundred thousand scores.
std::string LongAnswer(bool photos, std::size_t rows) {
  if (rows == 0) rows = kAnswerBytes / WriteAnswer({.rows = {Row(photos, 1)}}).size();
  StoreAnswer answer;
  for (std::size_t i = 0; i < rows; ++i) answer.rows.push_back(Row(photos, static_cast<int>(i)));
  return WriteAnswer(answer);
}

/// The longest frame, from sending a request for a long answer until its rows have been handed on and let go (or it
/// has been refused), with the frames kept to 60 a second as in the game.
void WorstFrameWhileALongAnswerArrives(benchmark::State& state) {
  const std::string answer = LongAnswer(state.range(0) != 0, state.range(1));
  const std::string response = AnsweringServer::Response(200, answer);
  double worst = 0;
  std::size_t rows_given = 0;
  for (auto _ : state) {
    // A host of its own each time, for a refused answer holds its host back for a while.
    const AnsweringServer server(response);
    RemoteStore store(server.Address(), "");
    bool answered = false;
    (void)store.Send(StoreRequest::Find(Query(kGameScoreClass)), [&](StoreAnswer given) {
      answered = true;
      rows_given = given.rows.size();
    });
    while (!answered) {
      const auto start = Stopwatch::now();
      Frame::Run(1.f / 60);
      worst = std::max(worst, std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count());
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
  }
  state.counters["answer_mb"] = static_cast<double>(answer.size()) / (1 << 20);
  state.counters["worst_frame_ms"] = worst;
  state.counters["rows_given"] = static_cast<double>(rows_given);
  Frame::Shutdown();
}
BENCHMARK(WorstFrameWhileALongAnswerArrives)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1000})  // the most rows that the server gives
    ->ArgNames({"photos", "rows"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace vantora
