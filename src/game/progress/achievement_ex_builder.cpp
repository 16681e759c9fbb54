/*
 * Turns one row of an event table into an achievement record that has its own object, weapons,
 * flags, mission parts and rewards. CreateEventFromDBO makes the object and passes the row to
 * CreateEventFromDBOInternal, which gives up at the first value it cannot use, whereupon the
 * object is destroyed. The flags are read early because the version check, the game mode and the
 * old save all depend on them. Mission parts are copies of the campaign's data with the row's
 * settings laid over them, so an event can differ without changing the campaign.
 */
#include "game/progress/achievement_ex.h"

#include "engine/base/text.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/online/event_dbo.h"
#include "game/progress/achievements.h"
#include "game/progress/game_data_item.h"

namespace vantora {

namespace {

using enum EventFlag;

// Indexed by the ordinal of eDifficulty, so the order has to match that enum.
constexpr EventFlag kDifficultyFlags[] = {EF_DIF_EASY, EF_DIF_MEDIUM, EF_DIF_HARD};

/// Of a list that is separated by commas; blanks do not count.
std::vector<std::string> EntriesOf(std::string_view list) {
  const std::string packed = ReplaceAll(list, " ", "");
  if (packed.empty()) return {};
  const std::vector<std::string_view> entries = Split(packed, ',');
  return {entries.begin(), entries.end()};
}

// An empty text falls back to the first one: of "a", "" and "c", index 1 gives "a" and index 2
// gives "c".
const std::string& TextFor(const std::array<std::string, 3>& by_difficulty, int index) {
  return by_difficulty[by_difficulty[index].empty() ? 0 : index];
}

// A name that does not parse, like the COUNT marker, becomes SW_NONE, and the two weapons with an
// event variant are swapped for it.
eSpecialWeaponType EventWeapon(const std::string& name) {
  using enum eSpecialWeaponType;
  switch (const auto weapon = ParseEnum<eSpecialWeaponType>("SW_" + name).value_or(SW_NONE)) {
    case SW_DISCHARGE: return SW_DISCHARGE_EVENT;
    case SW_PLASMA_TURRET: return SW_PLASMA_TURRET_EVENT;
    case SW_COUNT: return SW_NONE;
    default: return weapon;
  }
}

// Whichever difficulty the identifier names is replaced, so a part listed with EASY in its name
// becomes the one with HARD for the hard record.
std::string AtDifficulty(std::string part_identifier, eDifficulty difficulty) {
  for (const eDifficulty other : ValuesOf<eDifficulty>()) {
    part_identifier = ReplaceAll(part_identifier, NameOf(other), NameOf(difficulty));
  }
  return part_identifier;
}

}  // namespace

Ref<AchievementEx> AchievementEx::CreateEventFromDBO(const EventDBO& row, eDifficulty difficulty, bool is_static,
                                                     bool named) {
  // The first goals text is what the other difficulties fall back to, so a row without it gives no
  // record at all.
  if (row.Goals[0].empty()) return nullptr;
  // A row "X" gives "X_D1" for the difficulty with ordinal 0, while a row that already names its
  // difficulty keeps its ID.
  const std::string id = named ? row.ID : row.ID + "_D" + std::to_string(Ordinal(difficulty) + 1);
  const Ref<Object> object =
      Object::Create(id, Achievements::s_instance ? &Achievements::s_instance->GetObject() : nullptr);
  object->KeepAcrossScenes();
  const Ref<AchievementEx> record = object->Add<AchievementEx>();
  record->identifier = id;
  if (!record->CreateEventFromDBOInternal(row, difficulty, is_static, named)) DestroyNow(object);
  return record;
}

bool AchievementEx::CreateEventFromDBOInternal(const EventDBO& row, eDifficulty difficulty, bool is_static,
                                               bool named) {
  short_name = row.Name;
  achievement_type = eAchievementType::AT_EVENT;
  isPlayable = is_static || row.Playable;
  isActive = row.Active;
  version_valid = row.VersionValid;
  if (!is_static) {
    validFrom = row.ValidFrom;
    validTo = row.ValidTo;
  }

  enemy_type = ParseEnum<eEnemyType>(row.Enemy).value_or(eEnemyType::COUNT);
  // "HACK" stands for no particular plane; an unknown name ends as PPT_COUNT and rejects the row.
  airplane_type = row.Airplane == "HACK"
                      ? PlayerPlaneType::PPT_NONE
                      : ParseEnum<PlayerPlaneType>("PPT_" + row.Airplane).value_or(PlayerPlaneType::PPT_COUNT);
  if (enemy_type == eEnemyType::COUNT || airplane_type == PlayerPlaneType::PPT_COUNT) return false;
  ReadWeapons(row.Weapon);
  ReadFlags(row.Flags, difficulty, is_static);
  if (HasEventFlag(EF_NEED_VERSION) && !version_valid) return false;
  game_mode = HasEventFlag(EF_SURVIVAL) ? eGameMode::GM_SURVIVE : eGameMode::GM_ARCADE;
  // Records of other difficulties keep an empty old_save_id, which stops LoadEventState from
  // migrating the same save into them.
  if (HasEventFlag(EF_DIF_EASY)) old_save_id = row.OldSaveID;

  // A row that names its difficulty holds its texts in the first column, whatever that difficulty
  // is.
  const int index = named ? 0 : Ordinal(difficulty);
  if (!CopyMissionParts(row.Missions, difficulty, TextFor(row.Settings, index))) return false;
  rewards.rewards_list = Reward::DeserializeRewards(TextFor(row.Goals, index), this);
  return true;
}

void AchievementEx::ReadWeapons(std::string_view text) {
  for (const std::string& name : EntriesOf(text)) all_weapons.push_back(EventWeapon(name));
  if (all_weapons.empty()) return;
  weapon_type = all_weapons.front();
  // "A, B, C" makes A the weapon_type and leaves B and C to cycle through.
  cycle_weapons.assign(all_weapons.begin() + 1, all_weapons.end());
}

void AchievementEx::ReadFlags(std::string_view text, eDifficulty difficulty, bool is_static) {
  if (is_static) SetEventFlag(EF_STATIC);
  for (const std::string& name : EntriesOf(text)) {
    if (const auto flag = ParseEnum<EventFlag>("EF_" + name)) SetEventFlag(*flag);
  }
  const bool names_difficulty = event_flags & (Bit(EF_DIF_EASY) | Bit(EF_DIF_MEDIUM) | Bit(EF_DIF_HARD));
  // A difficulty flag in the row wins over the argument.
  if (!names_difficulty) SetEventFlag(kDifficultyFlags[Ordinal(difficulty)]);
  // Taken before any saved flags are merged in, so that ForgetReplacedAccount can return to what
  // the row itself says.
  m_row_flags = event_flags;
}

bool AchievementEx::CopyMissionParts(std::string_view text, eDifficulty difficulty, std::string_view settings) {
  const GameDataItem overrides{"parsed_mission_part_data", QyrJSON::dictionaryFromJson(settings)};
  for (const std::string& part_identifier : EntriesOf(text)) {
    const Ref<MissionPartData> campaign = Missions::GetMissionPartData(AtDifficulty(part_identifier, difficulty));
    // One unknown part rejects the whole event, and so does an empty list at the end.
    if (!campaign) return false;
    const Ref<MissionPartData> copy = GetObject().Add<MissionPartData>();
    // The campaign values come first, so that the overrides replace just the values they name.
    copy->AssignFrom(*campaign);
    copy->Deserialize(overrides);
    // Events are always loaded at EASY; their difficulty is in their flags and in these values.
    copy->mission_part.difficulty = eDifficulty::EASY;
    mission_part_list.push_back(copy);
  }
  return !mission_part_list.empty();
}

}  // namespace vantora
