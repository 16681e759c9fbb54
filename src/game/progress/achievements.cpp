/*
 * Owns the lists of global achievements and event records and answers questions about the event
 * being played. Global achievements are collected once from the objects below the instance, while
 * event records are rebuilt whenever CreateEventsListFromDB runs with rows to show. A rebuild
 * swaps the lists, moves held references to the new records, destroys the old ones, links the
 * difficulties, loads the saved state and sums the scores, in that order. During loading
 * s_save_142_resolving tells the records that an old save may be migrated, and it is cleared
 * before the free planes are passed on.
 */
#include "game/progress/achievements.h"

#include <algorithm>
#include <set>

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/hud/gui_victory.h"
#include "game/online/event_manager.h"
#include "game/online/mission_manager.h"
#include "game/online/notifications_wrapper.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/stats.h"

namespace vantora {

VANTORA_COMPONENT(Achievements);
VANTORA_CLASS_STATE(Achievements,
                    ClassState::StartingValues(Achievements::s_instance, Achievements::s_global_achievements,
                                               Achievements::s_events_achievements, Achievements::s_event_playing,
                                               Achievements::s_save_142_resolving));

namespace {

using Records = std::vector<Ref<AchievementEx>>;

// Kept in the cloud prefs; any value but 0 means that the old save has been dealt with.
constexpr char kOldSaveSolvedKey[] = "save_142_solved";

// The suffix has to end the ID and occur nowhere earlier: "X_D2" names the difficulty with ordinal
// 1, but "X_D2_D2" names none and is expanded like a plain ID.
std::optional<eDifficulty> DifficultyNamedBy(std::string_view id) {
  for (const eDifficulty difficulty : ValuesOf<eDifficulty>()) {
    const std::string suffix = "_D" + std::to_string(Ordinal(difficulty) + 1);
    if (id.ends_with(suffix) && id.find(suffix) == id.size() - suffix.size()) return difficulty;
  }
  return std::nullopt;
}

/// On the map a harder record stays locked until the easier one has paid in full.
void LinkToEasier(AchievementEx& record, Ref<AchievementEx> easier) {
  record.prev_diff_event = easier;
  if (record.IsStaticEvent()) record.lock_event = easier;
}

// A row that names a difficulty gives one record at most, any other row up to one for each
// difficulty.
void CreateEventsDifficultiesList(const std::vector<EventDBO>& rows, Records& records, bool is_static) {
  for (const EventDBO& row : rows) {
    if (row.ID.empty()) continue;
    const std::optional<eDifficulty> named = DifficultyNamedBy(row.ID);
    Ref<AchievementEx> easier;
    for (const eDifficulty difficulty : named ? std::vector{*named} : ValuesOf<eDifficulty>()) {
      const Ref<AchievementEx> record =
          AchievementEx::CreateEventFromDBO(row, difficulty, is_static, named.has_value());
      if (!record) continue;
      // The exchange hands over the previous record and remembers this one. A difficulty that
      // could not be built is skipped, so the next one links to the last that was; the first gets
      // null.
      LinkToEasier(*record, std::exchange(easier, record));
      records.push_back(record);
    }
  }
}

/// Links the records whose easier sibling came from another row.
void LinkAcrossRows() {
  for (const Ref<AchievementEx>& record : Achievements::s_events_achievements) {
    const int difficulty = Ordinal(record->GetDifficulty());
    // Leaves alone the records linked within their own row and the easiest ones, which have
    // nothing below them.
    if (record->prev_diff_event || difficulty == 0) continue;
    // Only the next lower difficulty is looked up. If there is no such record the link stays null,
    // and nothing locks this one.
    LinkToEasier(*record, Achievements::GetEvent(record->GetIdentifierWithDifficulty(difficulty - 1)));
  }
}

// Survival events are left out, both from the score sum and from the search by mission part.
bool IsCampaignEvent(const AchievementEx& record) {
  return record.IsMainEvent() && record.game_mode == eGameMode::GM_ARCADE;
}

void FinishOldSave() {
  const MissionPart& unlocked = Missions::s_unlocked_arcade;
  const bool is_first = unlocked.mission_id == MissionId::BERLIN_2 && unlocked.mission_part == 1;
  // At the first part nothing has been gained yet, and GAME_COMPLETED has no event of its own to
  // mark.
  if (!is_first && unlocked.mission_id != MissionId::GAME_COMPLETED) {
    const auto event =
        Achievements::GetMainEventForMissionPart(unlocked.mission_id, unlocked.mission_part, eDifficulty::EASY);
    if (event) event->SetEventAsPlayed(true);
  }
  // Written even if no event matched, so the takeover is not started again at the next load.
  CloudPrefsWrapper::SetInt(kOldSaveSolvedKey, 1);
}

/// A plane that is free on the easy record is free on the harder ones.
void InheritFreePlane(AchievementEx& record) {
  if (!record.IsStaticEvent() || !record.lock_event || record.GetDifficulty() == eDifficulty::EASY) return;
  // A hard record reaches the easy one in two steps, through the medium record; a medium record
  // needs one.
  const Ref<AchievementEx> easy =
      record.GetDifficulty() == eDifficulty::HARD ? record.lock_event->lock_event : record.lock_event;
  if (easy && easy->HasEventFlag(EventFlag::EF_FREE_PLANE)) record.SetEventFlag(EventFlag::EF_FREE_PLANE);
}

}  // namespace

void Achievements::Describe(Type<Achievements>& type) { type.Static("s_event_playing", &s_event_playing); }

void Achievements::OnCreate() {
  // A later instance removes itself, so the first one and its lists stay in use.
  if (s_instance) return Destroy(&GetObject());
  s_instance = this;
  GetObject().KeepAcrossScenes();
  InitAchievements();
}

// The type set here decides which branch of LoadState a record takes and where SaveFlags stores
// it.
void Achievements::InitAchievements() {
  // Event records are put below this object later, so collecting at this point keeps them out of
  // the global list.
  s_global_achievements = GetObject().GetAllInTree<AchievementEx>();
  for (const Ref<AchievementEx>& record : s_global_achievements) record->achievement_type = eAchievementType::AT_GLOBAL;
  std::ranges::stable_sort(s_global_achievements, AchievementNameComparer);
}

void Achievements::CheckContent(std::vector<std::string>& problems) const {
  if (GetObject().Parent()) problems.push_back("it must be a root, or it is lost with its scene");
  std::set<std::string> seen;
  // Asks for the base type and for inactive objects too, in order to report records that
  // InitAchievements would pass over.
  for (const Ref<Achievement>& record : GetObject().GetAllInTree<Achievement>(Inactive::kInclude)) {
    if (!record->IsAchievementEx()) problems.push_back(record->Name() + " must be an AchievementEx");
    // Saved keys are built from the identifier, so two records with the same one would overwrite
    // each other's state.
    if (!seen.insert(record->GetIdentifier()).second) problems.push_back(record->Name() + " repeats an identifier");
  }
}

bool Achievements::AchievementNameComparer(const Achievement* a, const Achievement* b) {
  return NameLess(a->Name(), b->Name());
}

// Has to run again after the event lists change, since the records are built from the rows and do
// not follow them.
void Achievements::CreateEventsListFromDB() {
  Records records;
  CreateEventsDifficultiesList(EventManager::eventsToShow, records, false);
  // The flag makes these static events, which are saved in the cloud prefs and locked behind their
  // easier sibling.
  CreateEventsDifficultiesList(MissionManager::eventsToShow, records, true);
  // With nothing to show, the present records stay in place.
  if (records.empty()) return;

  // The new list has to be in place before the lookups below, and the old records must outlive
  // them because their identifiers are still read.
  const Records old_records = std::exchange(s_events_achievements, std::move(records));
  // The result page still has to pay the rewards of the event that was just played.
  for (Ref<AchievementEx>* held : {&s_event_playing, &GuiVictory::s_played_event_ptr}) {
    // Becomes null if the event is no longer listed.
    if (*held) *held = GetEvent((*held)->GetIdentifier());
  }
  for (const Ref<AchievementEx>& record : old_records) {
    if (record) Destroy(&record->GetObject());
  }
  // Waits for the full list, as the easier record may come from a later row. The links must exist
  // before loading ends, because InheritFreePlane follows them.
  LinkAcrossRows();
  LoadAchievementsState();
  CalcArcadeScoreSum();
}

void Achievements::LoadAchievementsState() {
  // An old save is recognised by a score for the first mission part, as long as the solved mark is
  // missing.
  s_save_142_resolving = CloudPrefsWrapper::GetInt(kOldSaveSolvedKey) == 0 &&
                         CloudPrefsWrapper::GetInt("score_mission_BERLIN_2_p1_dEASY") > 0;
  for (const Ref<AchievementEx>& record : s_global_achievements) record->LoadState();
  for (const Ref<AchievementEx>& record : s_events_achievements) record->LoadState();
  // Without the events there is nothing yet to take the old scores over into.
  if (std::exchange(s_save_142_resolving, false) && !s_events_achievements.empty()) FinishOldSave();
  // A separate pass, because a record may gain its free plane only while it is being loaded.
  for (const Ref<AchievementEx>& record : s_events_achievements) InheritFreePlane(*record);
}

void Achievements::UpdateAchNotifNumber() {
  const Ref<NotificationsWrapper> badges = NotificationsWrapper::s_instance;
  if (!badges) return;
  int waiting = 0;
  // Only global achievements count towards the badge; event rewards do not.
  for (const Ref<AchievementEx>& record : s_global_achievements) waiting += record->GetDoneNotClaimedRewardsCount();
  badges->SetNotificationsCount(GameNotificationType::Achievements, waiting);
  badges->AchievementsLoaded();
}

void Achievements::CalcArcadeScoreSum() {
  // Summed as a double, so adding many scores cannot overflow an int along the way.
  double sum = 0;
  for (const Ref<AchievementEx>& record : s_events_achievements) {
    if (IsCampaignEvent(*record)) sum += record->score;
  }
  globals::s_score_arcade_sum = ToInt(sum);
}

bool Achievements::CheckAchievement(Achievement& record) {
  // A record that was done before gives false, so the caller sees true just once, at the check
  // that completes it.
  if (record.done || record.game_mode != globals::s_game_mode) return false;
  // Without a mission the record is measured against the global stats; with one, against the level
  // stats, and only while that mission is being played.
  if (record.mission_id == MissionId::NONE) {
    Stats::GetGlobalStats()->CheckAchievement(record);
  } else if (record.IsForCurrentMission()) {
    Stats::GetLevelStats()->CheckAchievement(record);
  }
  return record.done;
}

Ref<AchievementEx> Achievements::GetEvent(std::string_view identifier) {
  for (const Ref<AchievementEx>& record : s_events_achievements) {
    if (record->identifier == identifier) return record;
  }
  return nullptr;
}

// CopyMissionParts stores each copy as EASY, so harder records of a part carry EASY as well. The
// earliest match in the list is returned, which within one row is the easiest record.
Ref<AchievementEx> Achievements::GetMainEventForMissionPart(MissionId id, int part, eDifficulty difficulty) {
  for (const Ref<AchievementEx>& record : s_events_achievements) {
    const Ref<MissionPartData> first = record->GetFirstMissionPartData();
    if (IsCampaignEvent(*record) && first && first->mission_part.IsEqualTo(id, part, difficulty)) return record;
  }
  return nullptr;
}

bool Achievements::HasPlayingEventFlag(EventFlag flag) {
  return s_event_playing && s_event_playing->HasEventFlag(flag);
}

Ref<MissionPartData> Achievements::GetPlayingEventMissionPartData() {
  if (!s_event_playing) return nullptr;
  // Looks for the part by the mission and difficulty now being played, so those globals have to be
  // set first.
  return s_event_playing->GetMissionPartData(Missions::s_mission_id, Missions::s_mission_part, globals::s_difficulty);
}

eEnemyType Achievements::GetPlayingEventEnemyType() {
  return s_event_playing ? s_event_playing->enemy_type : eEnemyType::NONE;
}

bool Achievements::EventAirplaneSpecific() {
  // PPT_NONE comes from a row whose airplane is "HACK" and leaves the choice of plane open.
  return s_event_playing && s_event_playing->airplane_type != PlayerPlaneType::PPT_NONE;
}

}  // namespace vantora
