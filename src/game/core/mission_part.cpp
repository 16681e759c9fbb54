/*
 * Packs a mission, its part and its difficulty into one number for saving, and copies them to the
 * class-level values when a mission is about to load.
 */
#include "game/core/mission_part.h"

#include <fmt/format.h>

#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/missions.h"
#include "game/progress/cloud_prefs_wrapper.h"

namespace vantora {

namespace {

constexpr char kKeyPrefix[] = "last_played_mission_eid_";

}  // namespace

void MissionPart::Describe(Type<MissionPart>& type) {
  type.Field("mission_id", &MissionPart::mission_id)
      .Field("mission_part", &MissionPart::mission_part)
      .Field("difficulty", &MissionPart::difficulty);
}

std::string MissionPart::GetIdentifier() const {
  return fmt::format("{}_{}_{}", NameOf(mission_id), mission_part, NameOf(difficulty));
}

// Part and difficulty get one decimal digit each, so both must stay within 0 to 9. Mission 12,
// part 3, difficulty 1 gives 1231, which `DecodeMissionId` splits back into 12, 3 and 1.
int MissionPart::GetEncodedMissionId() const {
  return Ordinal(mission_id) * 100 + mission_part * 10 + Ordinal(difficulty);
}

void MissionPart::DecodeMissionId(int encoded) {
  SetMissionPart(static_cast<MissionId>(encoded / 100), encoded / 10 % 10, static_cast<eDifficulty>(encoded % 10));
}

void MissionPart::ArcadeUnlock() const {
  Missions::s_unlocked_arcade.SetMissionPart(*this);
  // Set after the copy and before the save, so EASY is what gets stored.
  Missions::s_unlocked_arcade.difficulty = eDifficulty::EASY;
  Missions::s_unlocked_arcade.SaveState();
}

void MissionPart::EventPrepareForLoading() const {
  Missions::s_mission_id = mission_id;
  Missions::s_mission_part = mission_part;
  globals::s_difficulty = difficulty;
}

void LastPlayedMissionPart::SaveState() const { CloudPrefsWrapper::SetInt(kKeyPrefix + suffix, GetEncodedMissionId()); }

void LastPlayedMissionPart::LoadState() {
  // The present value is the default, so a missing key changes nothing.
  DecodeMissionId(CloudPrefsWrapper::GetInt(kKeyPrefix + suffix, GetEncodedMissionId()));
}

}  // namespace vantora
