#include "bake/levels/timeline.h"

#include <fmt/format.h>

#include "bake/scene_json.h"
#include "engine/animation/clip.h"

namespace vantora::bake {
namespace {

constexpr int kTriggerLayer = 19;
constexpr float kRailSpeed = 20;
/// Where a trigger stands that fires as the rail starts.
constexpr float kFirstTriggerZ = -34;
/// Triggers stand at the camera's height, because a wave that follows the camera takes its marker as an offset from it.
constexpr float kTriggerY = 130;
/// A wide screen sees less far ahead, so there the waves come this much nearer.
constexpr float kWideShift = -32;
constexpr float kKeyInterval = 0.2f;
constexpr float kMostBank = 55;
/// Degrees of bank for each degree a second of turn.
constexpr float kBankPerTurn = 0.7f;

/// Where an enemy is at each moment, as the player sees it: x across, and z ahead of the rail.
Clip::Track ReadCourse(const Recipe& path, float speed, float side) {
  Clip::Track course;
  Vec2 last;
  for (const Recipe& point : path.Items()) {
    const std::vector<float> numbers = point.Numbers(2, 3);
    const Vec2 at(numbers[0] * side, numbers[1]);
    const float leg = numbers.size() == 3 ? numbers[2] : Distance(last, at) / speed;
    if (!course.keys.empty() && leg <= 0) point.Fail("it takes no time to get here");
    course.keys.push_back({course.keys.empty() ? 0 : course.keys.back()[0] + leg, at.x, 0, at.y});
    last = at;
  }
  if (course.keys.size() < 2) path.Fail("a path has at least two points");
  return course;
}

struct Flight {
  std::function<Vec3(float)> place;
  float length = 0;
  float drift = 0;  ///< Added along z each second, to keep up with the rail.
  std::optional<float> heading;
  bool banks = true;
};

Json ClipOf(const Flight& flight) {
  const auto yaw_at = [&](float time) {
    const Vec3 way = flight.place(time + kKeyInterval) - flight.place(time - kKeyInterval);
    return flight.heading.value_or(std::atan2(way.x, way.z) * kRadToDeg);
  };
  Json positions = Json::array(), rotations = Json::array();
  const int steps = CeilToInt(flight.length / kKeyInterval);
  float yaw = 0;
  for (int step = 0; step <= steps; ++step) {
    const float time = flight.length * static_cast<float>(step) / static_cast<float>(steps);
    const Vec3 at = flight.place(time) + kForward * flight.drift * time;
    yaw += DeltaAngle(yaw, yaw_at(time));
    const float turn =
        DeltaAngle(yaw_at(std::max(time - 0.25f, 0.f)), yaw_at(std::min(time + 0.25f, flight.length))) * 2;
    const float bank = flight.banks ? Clamp(-turn * kBankPerTurn, -kMostBank, kMostBank) : 0;
    positions.push_back({ToJson(time), ToJson(at.x), ToJson(at.y), ToJson(at.z)});
    rotations.push_back({ToJson(time), 0, ToJson(yaw), ToJson(bank)});
  }
  return {
      {"tracks", {{{"property", "position"}, {"keys", positions}}, {{"property", "rotation"}, {"keys", rotations}}}}};
}

class TimelineWriter {
 public:
  TimelineWriter(Job& job, const Description& description, const Terrain& terrain, const std::string& folder)
      : m_job(job), m_terrain(terrain), m_folder(folder) {
    for (const auto& [name, path] : description.Members("paths")) {
      path.Expanded();  // A shared path that this level does not fly is no mistake.
      m_paths.insert_or_assign(name, path);
    }
  }

  void Add(const Recipe& entry) {
    if (!entry["enemy"]) return AddTrigger(entry, "Event", Json::object());
    const int mirror = entry["mirror"].Choice({"no", "yes", "both"}, 0);
    if (mirror != 1) AddWave(entry, 1);
    if (mirror != 0) AddWave(entry, -1);
  }

  Json triggers = Json::array();

 private:
  void AddTrigger(const Recipe& entry, std::string_view kind, Json object) {
    const float time = entry["at"].Number();
    object["name"] = entry["name"].Text(fmt::format("{} {}", kind, triggers.size() + 1));
    object["layer"] = kTriggerLayer;
    object["position"] = ToJson({0, kTriggerY, kFirstTriggerZ + kRailSpeed * time});
    if (entry["events"]) object["components"]["Trigger"] = Json::object();
    for (const char* key : {"events", "components"}) {
      if (entry[key]) object["components"].update(entry[key].Expanded(), /*merge_objects=*/true);
    }
    triggers.push_back(std::move(object));
  }

  std::string WriteClip(const Flight& flight) {
    const std::string path = fmt::format("{}wave_{}", m_folder, triggers.size() + 1);
    m_job.Write("clips/" + path + ".json", ClipOf(flight).dump());
    return path;
  }

  Recipe PathOf(const Recipe& path) const {
    if (!path.IsText()) return path;
    const auto found = m_paths.find(path.Text());
    if (found == m_paths.end()) path.Fail("there is no such entry in \"paths\"");
    return found->second;
  }

  /// In the world, where its marker stands too.
  Flight DriveOf(const Recipe& entry) const {
    for (const Road& road : m_terrain.Roads()) {
      if (road.recipe["name"].Text("") != entry["road"].Text()) continue;
      const Vec2 stretch = entry["stretch"].Vector2();
      const float length = std::abs(stretch.y - stretch.x) / entry["speed"].Positive();
      const auto place = [&path = road.paths.front(), stretch, length](float time) {
        const Path::Point point = path.At(Lerp(stretch.x, stretch.y, time / length));
        return Vec3(point.at.x, kGroundY + point.height, point.at.y);
      };
      return {.place = place, .length = length, .banks = false};
    }
    entry["road"].Fail("there is no road of that name");
  }

  void AddWave(const Recipe& entry, float side) {
    const float gap = entry["gap"].Number(0.6f);
    const Vec2 shift = entry["shift"].Vector2({0, 0});
    const Vec2 from = entry["from"].Vector2({0, 0});
    Vec3 marker(from.x * side, -kTriggerY, from.y - kFirstTriggerZ);
    Json attack = {{"attacker", "@" + entry["enemy"].Text() + ">Body"},
                   {"attacker_count", entry["count"].Count(1, 1, 40)},
                   {"spawn_delay", ToJson(gap)}};
    if (entry["road"]) {
      marker.z = -kFirstTriggerZ - kRailSpeed * entry["at"].Number();
      attack["anim_clip"] = WriteClip(DriveOf(entry));
    } else {
      // Each starts where the first did on the screen, which has moved on meanwhile.
      attack["pos_shift"] = ToJson({shift.x * side, 0, shift.y + kRailSpeed * gap});
      attack["wide_pos_offset"] = ToJson({0, 0, kWideShift});
    }
    if (entry["path"]) {
      const Clip::Track course = ReadCourse(PathOf(entry["path"]), entry["speed"].Positive(60), side);
      Flight flight{.place = [&](float time) { return Vec3(course.Sample(time)); },
                    .length = course.keys.back()[0],
                    .drift = entry["components"]["FollowCamera"] ? 0 : kRailSpeed};
      if (entry["heading"]) flight.heading = entry["heading"].Number() * side;
      attack["anim_clip"] = WriteClip(flight);
    }
    if (entry["attack"]) attack.update(entry["attack"].Expanded());
    Json place = {{"name", "Marker"}, {"position", ToJson(marker)}};
    if (!entry["path"] && !entry["road"]) place["rotation"] = ToJson({0, 180, 0});
    AddTrigger(entry, "Wave", {{"components", {{"attack_spline", attack}}}, {"children", Json::array({place})}});
  }

  Job& m_job;
  const Terrain& m_terrain;
  std::string m_folder;
  std::map<std::string, Recipe> m_paths;
};

}  // namespace

Json WriteTimeline(Job& job, const Description& description, const Terrain& terrain, const std::string& folder) {
  TimelineWriter writer(job, description, terrain, folder);
  for (const Recipe& entry : description.List("timeline")) writer.Add(entry);
  return std::move(writer.triggers);
}

}  // namespace vantora::bake
