/*
 * Loads clips from JSON and samples their tracks. `Load` refuses tracks with malformed keys and
 * sorts the cues by time; `Length` and `Sample` rely on that and do not check again, so a clip
 * built in another way must keep the same rules.
 */
#include "engine/animation/clip.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/world/content_reader.h"

namespace vantora {
namespace {

using Key = std::vector<float>;

// The first number of a key is its time, so {0.5, 3, 4} gives x = 3 and y = 4. More than five
// numbers would run past the vector.
Vec4 ValueOf(const Key& key) {
  Vec4 value;
  for (std::size_t i = 1; i < key.size(); ++i) value[i - 1] = key[i];
  return value;
}

// The two keys must differ in time, which their strict order ensures for any two different keys of
// a track.
Vec4 SlopeBetween(const Key& from, const Key& to) { return (ValueOf(to) - ValueOf(from)) / (to[0] - from[0]); }

// Null means that the track is fine.
const char* ProblemOf(const Clip::Track& track) {
  if (track.keys.empty()) return "it has no keys";
  const std::size_t size = track.keys[0].size();
  if (size < 2 || size > 5) return "a key is a time and one to four numbers";
  for (std::size_t i = 1; i < track.keys.size(); ++i) {
    if (track.keys[i].size() != size) return "its keys differ in length";
    // Equal times are refused too, as `Sample` divides by the time between neighbours.
    if (track.keys[i][0] <= track.keys[i - 1][0]) return "its keys are not in order of time";
  }
  // A size of 4 is the time and the three numbers.
  const bool is_pose = track.property == "position" || track.property == "rotation" || track.property == "scale";
  return is_pose && size != 4 ? "a pose is three numbers" : nullptr;
}

}  // namespace

void Clip::Describe(Type<Clip>& type) {
  type.Field("wrap", &Clip::wrap).Field("tracks", &Clip::tracks).Field("events", &Clip::events);
}

void Clip::Track::Describe(Type<Track>& type) {
  type.Field("path", &Track::path)
      .Field("property", &Track::property)
      .Field("blend", &Track::blend)
      .Field("keys", &Track::keys);
}

void Clip::Cue::Describe(Type<Cue>& type) {
  type.Field("time", &Cue::time)
      .Field("message", &Cue::message)
      .Field("number", &Cue::number)
      .Field("text", &Cue::text);
}

std::unique_ptr<Clip> Clip::Load(const std::string& path) {
  const std::string file = Resources::Locate(kFolder, path, {".json"});
  // A missing file gives null, whereas bad tracks throw.
  if (file.empty()) return nullptr;
  const std::string name = "clips/" + path + ".json";
  auto clip = std::make_unique<Clip>();
  ReadRecord(Resources::ReadFile(file), name, *clip);
  for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
    if (const char* problem = ProblemOf(clip->tracks[i]))
      throw ContentError(fmt::format("{}: tracks[{}]: {}", name, i, problem));
  }
  // Stable, so that cues at the same time keep the file's order; `Length` takes the last one as
  // the latest.
  std::ranges::stable_sort(clip->events, {}, &Cue::time);
  return clip;
}

float Clip::Length() const {
  float length = events.empty() ? 0 : events.back().time;
  for (const Track& track : tracks) length = std::max(length, track.keys.back()[0]);
  return length;
}

Vec4 Clip::Track::Sample(float time) const {
  // The first key later than `time`, so a time exactly on a key starts from that key. Before the
  // first key and after the last, the nearest one holds.
  const auto to = std::ranges::upper_bound(keys, time, {}, [](const Key& key) { return key[0]; });
  if (to == keys.begin()) return ValueOf(*to);
  const auto from = to - 1;
  if (to == keys.end() || blend == Blend::Step) return ValueOf(*from);
  const float span = (*to)[0] - (*from)[0];
  const float t = (time - (*from)[0]) / span;
  if (blend == Blend::Linear) return Lerp(ValueOf(*from), ValueOf(*to), t);

  // Each key's slope is that of the line between its neighbours.
  const Vec4 leaving = SlopeBetween(from == keys.begin() ? *from : from[-1], *to);
  // At either end of the track the missing neighbour is replaced by the key itself.
  const Vec4 arriving = SlopeBetween(*from, to + 1 == keys.end() ? *to : to[1]);
  // The second term is 0 at both keys, so the curve passes through them, and it bends the ease to
  // the slopes between. For 0 to 1 over a span of 1 with both slopes 1, t = 0.25 gives 0.15625 +
  // 0.09375 = 0.25, a straight line.
  return Lerp(ValueOf(*from), ValueOf(*to), SmoothStep(t)) + span * t * (1 - t) * (leaving * (1 - t) - arriving * t);
}

}  // namespace vantora
