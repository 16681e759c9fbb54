/*
 * Runs the campaign: it keeps the ordered list of mission tunings, tracks how far the player has
 * unlocked it, and loads mission scenes. OnCreate builds the list from the objects below this one,
 * and OnStart then lays game data over it, again whenever new data arrives or the connection
 * returns. Progress is compared by campaign index, which is a part's position among the easy
 * tunings at the front of the list. The state is static, so the list must be built before
 * LoadLastPlayedMissionPart can check the stored progress against it.
 */
#include "game/core/missions.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/platform/stores.h"
#include "engine/world/scene.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/gui_empty_scene.h"
#include "game/core/mission_part_data.h"
#include "game/hud/gui_victory.h"
#include "game/menus/gui_events.h"
#include "game/online/billing_system.h"
#include "game/online/connection_checker.h"
#include "game/online/qyr_ads.h"
#include "game/online/qyr_analytics.h"
#include "game/online/social_ex.h"
#include "game/player/player_controller.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/game_data_wrapper.h"
#include "game/progress/player_inventory.h"

namespace vantora {

VANTORA_COMPONENT(Missions);
VANTORA_CLASS_STATE(Missions,
                    ClassState::StartingValues(Missions::s_instance, Missions::s_mission_part_list,
                                               Missions::s_mission_id, Missions::s_mission_part,
                                               Missions::s_mission_difficulty_HACK, Missions::s_unlocked_arcade,
                                               Missions::s_last_played_event_id, Missions::s_last_played_daily_event_id,
                                               Missions::s_last_unlocked_event_id, Missions::s_last_played_type,
                                               Missions::s_last_played_event_name,
                                               Missions::s_locked_mission_visibility, Missions::s_main_menu_loaded));

namespace {

constexpr char kLoadingScene[] = "Vantora_2_x_Loading_Screen";
constexpr char kLastTypeKey[] = "last_played_type_150";
constexpr char kLastEventKey[] = "last_played_event_id_150";
constexpr char kLastDailyEventKey[] = "last_played_daily_event_id_150";

// Stands for a finished campaign. CheckContent requires its tuning right after the last campaign
// mission, so its index is higher than that of every real part.
const MissionPart kGameCompleted(MissionId::GAME_COMPLETED, 1, eDifficulty::EASY);

// Object names decide the campaign order, so renaming a tuning can move it. The stable sort keeps
// equal names in the order in which the tree gave them.
std::vector<Ref<MissionPartData>> SortedTunings(const Object& root, Inactive inactive) {
  std::vector<Ref<MissionPartData>> tunings = root.GetAllInTree<MissionPartData>(inactive);
  std::ranges::stable_sort(tunings, [](const auto& a, const auto& b) { return NameLess(a->Name(), b->Name()); });
  return tunings;
}

/// The easy record remembers at which difficulty its event was last played.
void NoteLastDifficulty(const AchievementEx& played) {
  using enum EventFlag;
  const Ref<AchievementEx> easy = Achievements::GetEvent(played.GetIdentifierWithDifficulty(0));
  if (!easy) return;
  // The three flags exclude one another, so the old one must go before the new one is set.
  for (const EventFlag flag : {EF_LAST_PLAYED_DIFF_EASY, EF_LAST_PLAYED_DIFF_MEDIUM, EF_LAST_PLAYED_DIFF_HARD}) {
    easy->ClearEventFlag(flag);
  }
  // An event with neither the medium nor the hard flag counts as easy.
  easy->SetEventFlag(played.HasEventFlag(EF_DIF_MEDIUM) ? EF_LAST_PLAYED_DIFF_MEDIUM
                     : played.HasEventFlag(EF_DIF_HARD) ? EF_LAST_PLAYED_DIFF_HARD
                                                        : EF_LAST_PLAYED_DIFF_EASY);
  easy->SaveFlags();
}

void LoadUnlockedPart() {
  LastPlayedMissionPart& unlocked = Missions::s_unlocked_arcade;
  // Back to the first part before loading, because LoadState keeps the present part if nothing is
  // stored. This also clears the cached index, which belonged to the former part.
  unlocked.SetMissionPart(MissionPart());
  unlocked.LoadState();
  // Without a list no index can be found, and the check below would throw away good progress.
  if (Missions::s_mission_part_list.empty()) return;
  // A stored part that the campaign does not have falls back to the first one, whose index is
  // known to be 0.
  if (Missions::GetMissionPartIx(unlocked) == -1) {
    unlocked.SetMissionPart(MissionPart());
    unlocked.order_ix = 0;
  } else if (unlocked.IsEqualTo(Missions::s_last_campaign_mission) &&
             CloudPrefsWrapper::GetInt("game_completed") == 1) {
    // The stored part can still be the last mission although the game was completed; this moves it
    // on to the end marker.
    kGameCompleted.ArcadeUnlock();
  }
}

}  // namespace

void Missions::Describe(Type<Missions>& type) {
  type.Static("s_mission_id", &s_mission_id)
      .Static("s_mission_part", &s_mission_part)
      .Static("s_mission_difficulty_HACK", &s_mission_difficulty_HACK)
      .Static("s_main_menu_loaded", &s_main_menu_loaded)
      .Static("s_last_played_event_id", &s_last_played_event_id)
      .Static("s_last_played_event_name", &s_last_played_event_name)
      .Static("s_last_unlocked_event_id", &s_last_unlocked_event_id);
}

void Missions::OnCreate() {
  // Just one instance runs the campaign. A second one removes itself before it can touch the
  // shared list.
  if (s_instance) return Destroy(&GetObject());
  s_instance = this;
  GetObject().KeepAcrossScenes();

  s_mission_part_list = SortedTunings(GetObject(), Inactive::kSkip);
  const MissionPart* previous = nullptr;
  for (const Ref<MissionPartData>& tuning : s_mission_part_list) {
    MissionPart& part = tuning->mission_part;
    // Counting restarts at 0 when the difficulty changes, so a part has the same index at each
    // difficulty if all are listed in the same order. With three easy tunings followed by two
    // medium ones, the indexes are 0, 1, 2, 0, 1.
    part.order_ix = previous && previous->difficulty == part.difficulty ? previous->order_ix + 1 : 0;
    // Lets GetMissionPartData look a part up by its identifier without building a string for each
    // tuning.
    tuning->hash_code = std::hash<std::string_view>()(part.GetIdentifier());
    previous = &part;
  }
}

void Missions::OnStart() {
  GameDataWrapper::LoadItemsFromDevice();
  if (!GameDataWrapper::DataLoading) StartRoutine(GameDataWrapper::CheckVersionAndUpdateCR(false));
  // Applies what the device already holds at once; data that arrives later comes through the
  // listener below.
  UpdateFromGameData();
  GameDataWrapper::GameDataUpdated.Listen(this, [this] { UpdateFromGameData(); });
  ConnectionChecker::InternetReconnected.Listen(this, [this] { OnInternetReconnect(); });
  CloudPrefsWrapper::GetMissionPartIxFromEncodedId = GetMissionPartIxFromEncodedId;
}

void Missions::OnDestroy() {
  // A surplus instance destroyed by OnCreate must not clear the list and the hook that belong to
  // the real one.
  if (s_instance != this) return;
  CloudPrefsWrapper::GetMissionPartIxFromEncodedId = nullptr;
  s_mission_part_list.clear();
}

// Checks the authored tunings against what the rest of the code takes for granted, and adds a line
// to problems for each breach. It sorts its own list with inactive objects included, since the
// running campaign skips them and could not report them.
void Missions::CheckContent(std::vector<std::string>& problems) const {
  const std::vector<Ref<MissionPartData>> tunings = SortedTunings(GetObject(), Inactive::kInclude);
  const auto expect = [&](std::size_t index, const MissionPart& part) {
    if (index < tunings.size() && tunings[index]->mission_part.IsEqualTo(part)) return;
    problems.push_back(fmt::format("sorted by name, tuning number {} must be {}", index, part.GetIdentifier()));
  };
  // These three positions are relied on elsewhere: LoadUnlockedPart falls back to index 0, and
  // GetNextMissionPart steps from the last mission to the end marker.
  expect(0, MissionPart());
  expect(s_last_campaign_mission_ix, s_last_campaign_mission);
  expect(s_last_campaign_mission_ix + 1, kGameCompleted);

  std::set<std::string> seen;
  bool past_easy = false;
  for (const Ref<MissionPartData>& tuning : tunings) {
    const auto refuse = [&](std::string_view why) { problems.push_back(fmt::format("{} {}", tuning->Name(), why)); };
    const bool is_easy = tuning->mission_part.difficulty == eDifficulty::EASY;
    if (!tuning->GetObject().IsActiveSelf()) refuse("is switched off, so it would be left out of the campaign");
    if (!seen.insert(tuning->mission_part.GetIdentifier()).second) refuse("repeats another tuning's part");
    // GetMissionPartIx answers with a position in the whole list, which is a campaign index only
    // while the easy tunings come first.
    if (is_easy && past_easy) refuse("is EASY, so it must sort before all that are not");
    past_easy |= !is_easy;
  }

  // The enemies get no weaker along the campaign on Easy, and each difficulty is harder than the one below it.
  const auto at_least = [](const MissionPartData& a, const MissionPartData& b) {
    return a.enemy_health >= b.enemy_health && a.enemy_attack_power >= b.enemy_attack_power;
  };
  // Starts at 1 to have a part to compare with, and stops at the last mission, so the end marker
  // may have any values.
  for (std::size_t index = 1; index <= static_cast<std::size_t>(s_last_campaign_mission_ix) && index < tunings.size();
       ++index) {
    if (!at_least(*tunings[index], *tunings[index - 1]))
      problems.push_back(fmt::format("{} has weaker enemies than the part before it", tunings[index]->Name()));
  }
  std::map<std::string, const MissionPartData*> by_part;
  for (const Ref<MissionPartData>& tuning : tunings) by_part[tuning->mission_part.GetIdentifier()] = tuning.Get();
  for (const Ref<MissionPartData>& tuning : tunings) {
    if (tuning->mission_part.difficulty == eDifficulty::EASY) continue;
    MissionPart easier = tuning->mission_part;
    // One step down, such as from MEDIUM to EASY. The easy tunings were skipped above, so this
    // does not go below the lowest difficulty.
    easier.difficulty = static_cast<eDifficulty>(Ordinal(easier.difficulty) - 1);
    const auto below = by_part.find(easier.GetIdentifier());
    // Both values must be at least those of the easier part and one must be higher. Health 2 and
    // attack 1 over 1 and 1 passes; 1 and 1 over 1 and 1 is reported, and so is a part with no
    // easier counterpart.
    if (below == by_part.end() || !at_least(*tuning, *below->second) || at_least(*below->second, *tuning))
      problems.push_back(fmt::format("{} is no harder than {}", tuning->Name(), easier.GetIdentifier()));
  }
}

void Missions::OnInternetReconnect() {
  GameDataWrapper::LoadItemsFromDevice();
  // No new check is started while one is loading or once the data has been downloaded.
  if (!GameDataWrapper::DataLoading && !GameDataWrapper::DataDownloaded) {
    StartRoutine(GameDataWrapper::CheckVersionAndUpdateCR(false));
  }
  UpdateFromGameData();
}

void Missions::UpdateFromGameData() {
  for (const Ref<MissionPartData>& tuning : s_mission_part_list) {
    if (const GameDataItem* item = GameDataWrapper::GetItem(tuning->mission_part.GetIdentifier())) {
      // Defaults first, so that a value dropped from the item does not linger from an earlier
      // update. A part without an item keeps the values it has.
      tuning->InitDefaults();
      tuning->Deserialize(*item);
    }
  }
  // The tunings are updated before the other systems are told. Each of these may not exist yet,
  // hence the checks.
  if (PlayerInventory::s_instance) PlayerInventory::s_instance->UpdateFromGameData();
  if (player_controller::s_instance) player_controller::s_instance->UpdateFromGameData();
  if (BillingSystem::s_instance) BillingSystem::s_instance->UpdateFromGameData();
  if (s_main_menu_loaded && GuiEvents::s_instance) GuiEvents::s_instance->OnEventsReloaded(true);
  s_locked_mission_visibility = static_cast<LockedMissionVisibility>(
      GameDataWrapper::DeserializeKey("s_locked_mission_visibility", Ordinal(s_locked_mission_visibility)));
  QyrAds::UpdateFromGameData();
}

// Prefers a scene made for the part, such as "Vantora_2_Berlin_2_Part_1", and otherwise takes the
// mission's general scene. Empty if the mission is unknown or neither scene exists.
std::string Missions::FindMissionScene(MissionId id, int part) {
  const MissionInfo* info = GetMissionInfo(id);
  if (!info) return "";
  std::string scene = fmt::format("{}_Part_{}", info->scene_filename_part, part);
  if (!Scenes::Exists(scene)) scene = info->scene_filename;
  return Scenes::Exists(scene) ? scene : "";
}

void Missions::LoadMissionByID(MissionId id, bool has_loading_screen) {
  if (globals::s_inside_loading_level || !GetMissionInfo(id)) return;
  Stores::Plain().SetInt("last_league", SocialEx::GetPlayerLeague());
  // The part comes from s_mission_part, not from the caller, so it must be set before this is
  // called.
  const std::string scene = FindMissionScene(id, s_mission_part);
  if (scene.empty()) return;
  // The mission's scene has been confirmed by now, so the loading screen is not shown for a
  // mission that cannot follow.
  if (has_loading_screen) return Scenes::Load(kLoadingScene);
  globals::s_inside_loading_level = true;
  Scenes::Load(scene);
}

void Missions::LoadMainMenu(bool with_empty_scene) {
  s_main_menu_loaded = true;
  if (with_empty_scene) return GuiEmptyScene::LoadEmptySceneThenLevel(s_main_menu_scene_name);
  Scenes::Load(s_main_menu_scene_name);
}

// Searches the easy tunings alone, so the result is the campaign index whatever difficulty is
// being played; -1 if there is none.
int Missions::GetMissionPartIx(MissionId id, int part) {
  const auto found = std::ranges::find_if(s_mission_part_list, [&](const Ref<MissionPartData>& tuning) {
    return tuning->mission_part.IsEqualTo(id, part, eDifficulty::EASY);
  });
  return found != s_mission_part_list.end() ? static_cast<int>(found - s_mission_part_list.begin()) : -1;
}

int Missions::GetMissionPartIx(const MissionPart& part) {
  // Only a found index is kept. A -1 is looked up again next time, so asking before the list is
  // built does no lasting harm.
  if (part.order_ix == -1) part.order_ix = GetMissionPartIx(part.mission_id, part.mission_part);
  return part.order_ix;
}

int Missions::GetMissionPartIxFromEncodedId(int encoded) {
  MissionPart part;
  part.DecodeMissionId(encoded);
  return GetMissionPartIx(part);
}

// During the tutorial the shop stays shut until a part beyond the first is unlocked.
bool Missions::IsIAPUnlocked() { return !globals::s_tutorial || GetUnlockedMissionPartIx() > 0; }

bool Missions::IsMissionPartUnlocked(const MissionPart& part) {
  // Survival has its own condition and is not measured by campaign index.
  if (part.mission_id == MissionId::SURVIVAL_JAPAN_1) return IsSurvivalUnlocked();
  return GetMissionPartIx(part) <= GetUnlockedMissionPartIx();
}

bool Missions::IsMissionPartPassed(const MissionPart& part) {
  if (part.mission_id == MissionId::SURVIVAL_JAPAN_1) return IsSurvivalUnlocked();
  // Strictly less: the furthest unlocked part is open but not yet passed. With index 4 unlocked, 0
  // to 3 are passed.
  return GetMissionPartIx(part) < GetUnlockedMissionPartIx();
}

Ref<MissionPartData> Missions::GetNextMissionPart(const MissionPart& part) {
  const auto count = std::ssize(s_mission_part_list);
  if (count <= s_last_campaign_mission_ix) return nullptr;
  for (int index = 0; index <= s_last_campaign_mission_ix && index + 1 < count; ++index) {
    // The match includes the difficulty, and the search ends at the last campaign mission. That
    // mission leads to the end marker, and the marker itself leads nowhere.
    if (s_mission_part_list[index]->mission_part.IsEqualTo(part)) return s_mission_part_list[index + 1];
  }
  return nullptr;
}

Ref<MissionPartData> Missions::UnlockNextMission(const MissionPart& part) {
  const Ref<MissionPartData> next = GetNextMissionPart(part);
  // Replaying an earlier part finds the next one already open, so progress is neither moved back
  // nor reported twice.
  if (!next || IsMissionPartUnlocked(next->mission_part)) return nullptr;
  if (const int index = GetMissionPartIx(part); index != -1) {
    // Reported counting from 1, so index 0 is sent as "Mission_1_" and the identifier.
    QyrAnalytics::PostEvent("Mission", fmt::format("Mission_{}_{}", index + 1, part.GetIdentifier()), "Passed", 1);
  }
  next->mission_part.ArcadeUnlock();
  return next;
}

void Missions::SaveLastPlayedMissionPart() {
  const Ref<AchievementEx> event = Achievements::s_event_playing;
  // Only events are noted here; a campaign mission leaves the last played type as it was.
  if (!event) return;
  const bool is_static = event->IsStaticEvent();
  s_last_played_type = is_static ? LastPlayedType::LPT_STATIC_EVENT : LastPlayedType::LPT_DAILY_EVENT;
  CloudPrefsWrapper::SetInt(kLastTypeKey, Ordinal(s_last_played_type));
  (is_static ? s_last_played_event_id : s_last_played_daily_event_id) = event->GetIdentifier();
  // Static and daily events have separate keys, so playing one kind does not forget the last of
  // the other.
  CloudPrefsWrapper::SetString(is_static ? kLastEventKey : kLastDailyEventKey, event->GetIdentifier());
  s_last_played_event_name = event->GetLocalizedName();
  NoteLastDifficulty(*event);
}

void Missions::LoadLastPlayedMissionPart() {
  s_last_played_type = static_cast<LastPlayedType>(CloudPrefsWrapper::GetInt(kLastTypeKey));
  s_last_played_event_id = CloudPrefsWrapper::GetString(kLastEventKey, s_default_event_id);
  s_last_played_daily_event_id = CloudPrefsWrapper::GetString(kLastDailyEventKey, s_default_event_id);
  s_last_unlocked_event_id = CloudPrefsWrapper::GetString("last_unlocked_event_id", s_default_event_id);
  LoadUnlockedPart();
  // Must follow LoadUnlockedPart, which settles the index. The tutorial runs only while the first
  // part is the furthest one and the finished mark is not set.
  globals::s_tutorial = GetUnlockedMissionPartIx() == 0 && Stores::Plain().GetInt("tutorial_finished") == 0;
}

Ref<MissionPartData> Missions::GetMissionPartData(MissionId id, int part, eDifficulty difficulty) {
  for (const Ref<MissionPartData>& tuning : s_mission_part_list) {
    if (tuning->mission_part.IsEqualTo(id, part, difficulty)) return tuning;
  }
  return nullptr;
}

Ref<MissionPartData> Missions::GetMissionPartData(std::string_view identifier) {
  // Compares with the hashes stored by OnCreate, so both sides must use the same hash function.
  const std::size_t hash = std::hash<std::string_view>()(identifier);
  for (const Ref<MissionPartData>& tuning : s_mission_part_list) {
    if (tuning->hash_code == hash) return tuning;
  }
  return nullptr;
}

// Looks in three places in turn: the event being played, then the event that the victory screen
// remembers, and last the campaign. The event's own lookup uses globals::s_difficulty, while the
// campaign uses s_mission_difficulty_HACK. The result can be null if none of them has the part.
Ref<MissionPartData> Missions::GetActiveMissionPartData() {
  Ref<MissionPartData> tuning = Achievements::GetPlayingEventMissionPartData();
  if (const Ref<AchievementEx> played = GuiVictory::s_played_event_ptr; !tuning && played) {
    tuning = played->GetMissionPartData(s_mission_id, s_mission_part, globals::s_difficulty);
  }
  return tuning ? tuning : GetMissionPartData(s_mission_id, s_mission_part, s_mission_difficulty_HACK);
}

}  // namespace vantora
