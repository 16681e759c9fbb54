#pragma once

#include <string>

#include "game/core/game_enums.h"
#include "game/core/mission_id.h"

namespace vantora {

template <class T>
class Type;

/// One part of a mission at one difficulty.
class MissionPart {
 public:
  static void Describe(Type<MissionPart>& type);

  MissionPart() = default;
  MissionPart(MissionId id, int part, eDifficulty level) : mission_id(id), mission_part(part), difficulty(level) {}

  void SetMissionPart(const MissionPart& other) { *this = other; }
  void SetMissionPart(MissionId id, int part, eDifficulty level) { *this = {id, part, level}; }
  bool IsEqualTo(MissionId id, int part, eDifficulty level) const {
    return mission_id == id && mission_part == part && difficulty == level;
  }
  bool IsEqualTo(const MissionPart& other) const {
    return IsEqualTo(other.mission_id, other.mission_part, other.difficulty);
  }

  /// Such as "BERLIN_2_1_EASY".
  std::string GetIdentifier() const;
  /// The saved form: mission × 100 + part × 10 + difficulty.
  int GetEncodedMissionId() const;
  void DecodeMissionId(int encoded);

  /// Makes this the furthest unlocked part of the campaign, and saves that.
  void ArcadeUnlock() const;
  /// Makes this the part that the next mission load starts.
  void EventPrepareForLoading() const;

  MissionId mission_id = MissionId::BERLIN_2;
  int mission_part = 1;  ///< 1 to 9.
  eDifficulty difficulty = eDifficulty::EASY;
  mutable int order_ix = -1;  ///< Caches the campaign index; -1 until it is known.
};

/// A mission part that is kept with the player's progress.
class LastPlayedMissionPart : public MissionPart {
 public:
  explicit LastPlayedMissionPart(std::string key_suffix = "arcade") : suffix(std::move(key_suffix)) {}

  void SaveState() const;
  /// Keeps the present part if none is stored.
  void LoadState();

  std::string suffix;
};

}  // namespace vantora
