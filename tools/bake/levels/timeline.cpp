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
/// A wide screen sees less far ahead, so there the waves come this much nearer.
constexpr float kWideShift = -32;
/// Formations that stay are in view on both screens, and need less.
constexpr float kWideStationShift = -16;
/// What rides along with the camera is placed from the camera, which is this far above the flight plane.
constexpr float kCameraHeight = 130;
constexpr float kKeyInterval = 0.2f;
constexpr float kUsualGap = 0.6f;
/// A plane is seen for at least this long before it fires.
constexpr float kWarningTime = 0.3f;
/// On a wide screen, x moves out by up to this much, most of it within this far of the middle.
constexpr float kWideSpread = 50;
constexpr float kWideSpreadWidth = 60;

/// What a screen shows well of the flight plane: up to `depth` ahead of the rail, and across up to a half width that
/// grows with the distance ahead.
struct SeenArea {
  float depth;
  float half_width;
  float widening;  ///< Of the half width, for each unit ahead.
};
constexpr SeenArea kWideSeen{175, 84, 0.37f};
constexpr SeenArea kUprightSeen{225, 37, 0.19f};
constexpr float kMostBank = 55;
/// Degrees of bank for each degree a second of turn.
constexpr float kBankPerTurn = 0.7f;

float TriggerZ(const Recipe& entry) { return kFirstTriggerZ + kRailSpeed * entry["at"].Number(); }

/// One of the waves that an entry becomes: for a side, and perhaps for only one shape of screen.
struct Take {
  enum Screen { kAny, kUpright, kWide };

  /// Spreads the middle of an upright screen over a wide one, and moves what is far outside only a little further.
  float X(float x) const { return side * (screen == kWide ? x + kWideSpread * std::tanh(x / kWideSpreadWidth) : x); }
  /// Well inside the picture, for a point that has been through `X`.
  bool Sees(Vec3 point) const {
    const SeenArea& seen = screen == kWide ? kWideSeen : kUprightSeen;
    const float ahead = screen == kWide ? point.z + kWideShift : point.z;
    return ahead < seen.depth && std::abs(point.x) < seen.half_width + seen.widening * point.z;
  }

  float side = 1;
  Screen screen = kAny;
};

/// Where an enemy is at each moment, as the player sees it: x across, and z ahead of the rail.
Clip::Track ReadCourse(const Recipe& path, float speed, float from_x, const Take& take) {
  Clip::Track course;
  Vec2 last;
  for (const Recipe& point : path.Items()) {
    const std::vector<float> numbers = point.Numbers(2, 3);
    const Vec2 at(numbers[0] + from_x, numbers[1]);
    const float leg = numbers.size() == 3 ? numbers[2] : Distance(last, at) / speed;
    if (!course.keys.empty() && leg <= 0) point.Fail("it takes no time to get here");
    course.keys.push_back({course.keys.empty() ? 0 : course.keys.back()[0] + leg, take.X(at.x), 0, at.y});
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

/// Holding station, with a slight roll.
Json HoverClip() {
  const Json positions = {{0, 0, 0, 0}, {1.5, 0, 0, 2}, {3, 0, 0, 0}};
  const Json rotations = {{0, 0, 0, 0}, {0.75, 0, 0, 7}, {2.25, 0, 0, -7}, {3, 0, 0, 0}};
  return {
      {"tracks", {{{"property", "position"}, {"keys", positions}}, {{"property", "rotation"}, {"keys", rotations}}}}};
}

/// When a flight that starts `from_z` further ahead first comes into the picture; 0 if it never does.
float EntryTime(const Flight& flight, float from_z, const Take& take) {
  for (float time = 0; time < flight.length; time += kKeyInterval / 2) {
    if (take.Sees(flight.place(time) + kForward * from_z)) return time;
  }
  return 0;
}

/// A distance along the road, or the point [x, z] that it passes nearest to.
float DistanceAlong(const Path& road, const Recipe& place) {
  if (!place.IsList()) return place.Number();
  const Vec2 point = place.Vector2();
  return std::ranges::min(road.points, {}, [&](const Path::Point& step) { return Distance(step.at, point); }).distance;
}

Json Marker(const std::string& name, Vec3 position, float yaw) {
  return {{"name", name}, {"position", ToJson(position)}, {"rotation", ToJson({0, yaw, 0})}};
}

/// Gives `owner` a formation of those points, as children whose names start with `prefix`.
void AddSlots(Json& owner, const std::string& prefix, const std::vector<Vec2>& points, Vec3 origin, float yaw,
              const Take& take) {
  Json& names = owner["components"]["AttackFormation"]["m_pos_list"];
  for (std::size_t i = 0; i < points.size(); ++i) names.push_back(fmt::format("{} {}", prefix, i + 1));
  const Json slot_names = names;
  for (std::size_t i = 0; i < points.size(); ++i) {
    owner["children"].push_back(Marker(slot_names[i], origin + Vec3(take.X(points[i].x), 0, points[i].y), yaw));
  }
}

/// In the scene of any part but the first, the rail switches off every trigger that lies before the part's start
/// marker.
std::optional<Json> PartStart(const std::string& level) {
  constexpr std::string_view kInfix = "_Part_";
  constexpr float kWideCameraZ = -89;
  const std::size_t infix = level.rfind(kInfix);
  if (infix == level.npos) return std::nullopt;
  return Json{{"name", fmt::format("level_part_{}_start", level.substr(infix + kInfix.size()))},
              {"layer", kTriggerLayer},
              {"position", ToJson({0, 0, kWideCameraZ})}};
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
    // What has a name or does more than fly must exist only once.
    const bool single = entry["road"] || entry["name"] || entry["events"] || entry["components"];
    for (const float side : {1.f, -1.f}) {
      if (mirror == (side > 0 ? 1 : 0)) continue;
      AddWave(entry, {side, single ? Take::kAny : Take::kUpright});
      if (!single) AddWave(entry, {side, Take::kWide});
    }
  }

  /// A stage of survival: the scheduler launches its waves, so the rail must not.
  Json Group(const Recipe& group) {
    Json on_rail = std::exchange(triggers, Json::array());
    for (const Recipe& entry : group["waves"].Items()) {
      if (!entry["enemy"] || entry["road"]) entry.Fail("a group holds only waves that fly");
      Add(entry);
    }
    Json waves = std::exchange(triggers, std::move(on_rail));
    for (Json& wave : waves) {
      wave.erase("layer");
      wave["components"]["attack_spline"]["arcade"] = false;
    }
    return {{"name", group["name"].Text()},
            {"components", {{"SurvivalAttackGroup", {{"time", ToJson(group["time"].Positive(60))}}}}},
            {"children", std::move(waves)}};
  }

  Json triggers = Json::array();

 private:
  void AddTrigger(const Recipe& entry, std::string_view kind, Json object) {
    object["name"] = entry["name"].Text(fmt::format("{} {}", kind, m_written + 1));
    ++m_written;
    object["layer"] = kTriggerLayer;
    object["position"] = ToJson({0, 0, TriggerZ(entry)});
    if (entry["events"]) object["components"]["Trigger"] = Json::object();
    for (const char* key : {"events", "components"}) {
      if (entry[key]) object["components"].update(entry[key].Expanded(), /*merge_objects=*/true);
    }
    triggers.push_back(std::move(object));
  }

  std::string WriteClip(const Json& clip) {
    const std::string path = fmt::format("{}wave_{}", m_folder, m_written + 1);
    m_job.Write("clips/" + path + ".json", clip.dump());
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
      const std::vector<Recipe> ends = entry["stretch"].Items();
      if (ends.size() != 2) entry["stretch"].Fail("a stretch has two ends");
      const Vec2 stretch(DistanceAlong(road.paths.front(), ends[0]), DistanceAlong(road.paths.front(), ends[1]));
      if (stretch.x == stretch.y) entry["stretch"].Fail("its ends are at the same place");
      const float length = std::abs(stretch.y - stretch.x) / entry["speed"].Positive();
      const auto place = [&path = road.paths.front(), stretch, length](float time) {
        const Path::Point point = path.At(Lerp(stretch.x, stretch.y, time / length));
        return Vec3(point.at.x, kGroundY + point.height, point.at.y);
      };
      return {.place = place, .length = length, .banks = false};
    }
    entry["road"].Fail("there is no road of that name");
  }

  void AddWave(const Recipe& entry, const Take& take) {
    Json attack = {
        {"attacker", "@" + entry["enemy"].Text() + ">Body"},
        {"attacker_count", entry["count"].Count(1, 1, 40)},
        {"spawn_delay", ToJson(entry["gap"].Number(entry["formation"] || entry["stations"] ? 0 : kUsualGap))}};
    if (entry["attack"]) attack.update(entry["attack"].Expanded());
    Json wave = {{"components", Json::object()}, {"children", Json::array()}};
    if (entry["road"]) {
      attack["anim_clip"] = WriteClip(ClipOf(DriveOf(entry)));
      wave["children"].push_back(Marker("Marker", -kForward * TriggerZ(entry), 0));
    } else if (entry["stations"]) {
      HoldStations(entry, take, wave, attack);
    } else {
      Fly(entry, take, wave, attack);
    }
    if (take.screen != Take::kAny) {
      wave["components"]["ObjectActivationFilter"]["filter"] =
          take.screen == Take::kWide ? "Screen_Landscape" : "Screen_Portrait";
    }
    wave["components"]["attack_spline"] = std::move(attack);
    AddTrigger(entry, "Wave", std::move(wave));
  }

  /// Along a path, in file or in formation; without a path the enemies find their own way, as in a dog fight.
  void Fly(const Recipe& entry, const Take& take, Json& wave, Json& attack) {
    const Vec2 from = entry["from"].Vector2({0, 0});
    const Vec2 shift = entry["shift"].Vector2({0, 0});
    const bool follows = static_cast<bool>(entry["components"]["FollowCamera"]);
    const float rail = follows ? 0 : entry["rail"].Number(kRailSpeed);
    const Vec3 start(0, follows ? -kCameraHeight : 0, from.y - kFirstTriggerZ);
    // Each starts where the first did on the screen, which has moved on meanwhile.
    const Vec3 step(take.X(shift.x), 0, shift.y + rail * attack["spawn_delay"].get<float>());
    attack.emplace("wide_pos_offset", ToJson({0, 0, kWideShift}));
    if (!entry["path"]) {
      attack.emplace("pos_shift", ToJson(-step));  // The marker faces the player.
      return wave["children"].push_back(Marker("Marker", WithX(start, take.X(from.x)), 180));
    }

    const Clip::Track course = ReadCourse(PathOf(entry["path"]), entry["speed"].Positive(60), from.x, take);
    Flight flight{
        .place = [&](float time) { return Vec3(course.Sample(time)); }, .length = course.keys.back()[0], .drift = rail};
    if (entry["heading"]) flight.heading = entry["heading"].Number() * take.side;
    attack["anim_clip"] = WriteClip(ClipOf(flight));
    if (!follows) {
      const float in_view = EntryTime(flight, from.y, take) + kWarningTime;
      attack["shoot_delay"] = ToJson(std::max(attack.value("shoot_delay", 1.f), in_view));
    }
    if (entry["formation"]) {
      const std::vector<Vec2> slots = PathOf(entry["formation"]).Points(1);
      AddSlots(wave, "Slot", slots, start, 0, take);
      attack.update({{"m_attack_formation", "."}, {"attacker_count", slots.size()}});
    } else {
      attack.emplace("pos_shift", ToJson(step));
      wave["children"].push_back(Marker("Marker", start, 0));
    }
  }

  /// The enemies come in from the top, ride along with the camera in one shape after another, and leave past the
  /// player.
  void HoldStations(const Recipe& entry, const Take& take, Json& wave, Json& attack) {
    constexpr float kEntryTime = 2.5f, kChangeTime = 1.5f, kEntryDistance = 190, kExitDistance = -260;
    const std::vector<Recipe> shapes = entry["stations"].Items();
    if (shapes.empty()) entry["stations"].Fail("it needs at least one shape");
    const Vec2 from = entry["from"].Vector2({0, 0});
    const float stay = entry["stay"].Positive(3);
    const Vec3 origin(take.X(from.x), -kCameraHeight,
                      from.y - kFirstTriggerZ + (take.screen == Take::kWide ? kWideStationShift : 0));
    const std::size_t count = PathOf(shapes.front()).Points(1).size();
    const auto name = [](std::size_t index) { return fmt::format("Shape {}", index + 1); };

    Json later = Json::array();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      Json& owner = i == 0 ? wave : later.emplace_back(Json{{"name", name(i)}});
      AddSlots(owner, name(i) + " slot", PathOf(shapes[i]).Points(count), origin, 180, take);
      Json& formation = owner["components"]["AttackFormation"];
      formation.update({{"stay_time", stay + (i == 0 ? kEntryTime : 0)}, {"blend_time_to_next", kChangeTime}});
      if (i + 1 < shapes.size()) formation["m_next_formation"] = name(i + 1);
    }
    for (Json& shape : later) wave["children"].push_back(std::move(shape));
    wave["components"]["FollowCamera"] = {
        {"follow_camera_start_dist", kEntryDistance},
        {"follow_camera_end_dist", kExitDistance},
        {"follow_lerp_time", kEntryTime},
        {"follow_camera_stay_time", static_cast<float>(shapes.size()) * (stay + kChangeTime) - kChangeTime}};
    attack.update({{"m_attack_formation", "."}, {"attacker_count", count}, {"anim_clip", WriteClip(HoverClip())}});
    attack["shoot_delay"] = ToJson(std::max(attack.value("shoot_delay", 0.f), kEntryTime));
  }

  Job& m_job;
  const Terrain& m_terrain;
  std::string m_folder;
  std::map<std::string, Recipe> m_paths;
  int m_written = 0;  ///< Numbers the triggers and their clips.
};

}  // namespace

Json WriteTimeline(Job& job, const Description& description, const Terrain& terrain, const std::string& folder) {
  TimelineWriter writer(job, description, terrain, folder);
  for (const Recipe& entry : description.List("timeline")) writer.Add(entry);
  Json groups = Json::array();
  for (const Recipe& group : description.List("survival")) groups.push_back(writer.Group(group));
  if (!groups.empty()) {
    writer.triggers.push_back(
        {{"name", "Survival"}, {"components", {{"GameplaySurvival", Json::object()}}}, {"children", groups}});
  }
  if (const std::optional<Json> start = PartStart(job.Name())) writer.triggers.push_back(*start);
  return std::move(writer.triggers);
}

}  // namespace vantora::bake
