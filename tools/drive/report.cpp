/*
 * Boils a run's measurements down to JSON and adds a fingerprint of the world, by which two runs
 * can be compared. Lists of step and draw times become a mean, a 99th percentile and a maximum.
 */
#include "drive/report.h"

#include <sys/resource.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/base/log.h"
#include "engine/world/object.h"

namespace vantora {
namespace {

// Takes a copy because `nth_element` reorders it. Of five values, a share of 0.5 picks index 2,
// the median, and a share of 1 the largest.
float Percentile(std::vector<float> values, double share) {
  if (values.empty()) return 0;
  const auto at = values.begin() + ToInt(share * static_cast<double>(values.size() - 1));
  std::ranges::nth_element(values, at);
  return *at;
}

double Rounded(double value) { return std::round(value * 1000) / 1000; }

nlohmann::ordered_json Summary(const std::vector<float>& values) {
  // Dividing by at least 1 gives an empty list a mean of 0, as for draw times when nothing was
  // drawn.
  const double mean = std::accumulate(values.begin(), values.end(), 0.0) / std::max<double>(values.size(), 1);
  return {{"mean", Rounded(mean)}, {"p99", Rounded(Percentile(values, 0.99))}, {"max", Rounded(Percentile(values, 1))}};
}

// Goes depth first, so the order of siblings counts as well as their matrices' exact bytes.
void AppendState(const std::vector<Object*>& objects, std::string& state) {
  for (const Object* object : objects) {
    state += object->IsActive() ? '+' : '-';
    state.append(reinterpret_cast<const char*>(&object->WorldMatrix()), sizeof(Mat4));
    AppendState(object->Children(), state);
  }
}

}  // namespace

std::string StateHash() {
  std::string state;
  AppendState(RootObjects(), state);
  // The standard does not fix what `std::hash` gives, so another library may print a different
  // value for the same world.
  return fmt::format("{:016x}", std::hash<std::string>()(state));
}

std::string Report::ToJson() const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Allocations are given as the median, which a few heavy frames do not move. Linux counts
  // `ru_maxrss` in kilobytes, hence the division.
  const nlohmann::ordered_json json = {{"frames", frames},
                                       {"errors", LoggedErrorCount()},
                                       {"step_ms", Summary(step_ms)},
                                       {"step_cpu_ms", Summary(step_cpu_ms)},
                                       {"draw_ms", Summary(draw_ms)},
                                       {"load_ms_max", Rounded(load_ms_max)},
                                       {"allocations_per_frame", ToInt(Percentile(allocations, 0.5))},
                                       {"flight_frames", flight_frames},
                                       {"frames_allocating", frames_allocating},
                                       {"flight_step_ms_max", Rounded(flight_step_ms_max)},
                                       {"draw_calls_max", draw_calls_max},
                                       {"triangles_max", triangles_max},
                                       {"peak_rss_mb", usage.ru_maxrss / 1024},
                                       {"state_hash", StateHash()}};
  return json.dump(2) + "\n";
}

}  // namespace vantora
