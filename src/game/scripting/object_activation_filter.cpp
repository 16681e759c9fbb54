/*
 * Decides whether objects stay, by testing conditions on game mode, event, difficulty, screen and
 * device. GetFilterResult answers one condition, Keeps weighs the answer against the action, and
 * ApplyFilter or the list variant's OnCreate switches off an object that is not kept. The build
 * queries use the same answers but act only on conditions listed in s_remove_from_build. Two
 * conditions do more than answer: Rate_This_App moves a stored counter, and
 * Action_UI_Camera_SafeArea can change a camera's viewport.
 */
#include "game/scripting/object_activation_filter.h"

#include <algorithm>

#include "engine/platform/device.h"
#include "engine/platform/stores.h"
#include "engine/render/camera.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/input_my.h"
#include "game/core/platform_utils.h"
#include "game/online/global_ex.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/player_inventory.h"

namespace vantora {
namespace {

using enum ObjectActivationFilterType;

// With Deactivate the right-hand side is false, so a condition that holds gives false and the
// object goes.
bool Keeps(ObjectActivationFilterAction action, bool holds) {
  return holds == (action == ObjectActivationFilterAction::Activate);
}

bool IsTallerThan(float ratio) {
  const float width = PlatformUtils::GetScreenWidth();
  // A width below 1 answers false instead of dividing by zero. A screen of 1080 by 1920 gives
  // about 1.78, which passes Screen_9_16 but not Screen_9_18.
  return width >= 1 && PlatformUtils::GetScreenHeight() / width > ratio;
}

bool IsRatingDue() {
  constexpr std::string_view kCountKey = "rate_this_app_shown_cnt";
  KeyValueStore& store = Stores::Plain();
  if (store.GetInt("rate_this_app_done") != 0) return false;
  const int count = store.GetInt(kCountKey) + 1;
  // With a delay of 3 and a repeat of 5, the counts 3, 8 and 13 are due. The lower bound of 1 on
  // the repeat avoids a modulo by zero and makes each count from the delay on due.
  const int since_first = count - PlayerInventory::s_rate_this_app_delay_cnt;
  const bool due = since_first >= 0 && since_first % std::max(PlayerInventory::s_rate_this_app_repeat_cnt, 1) == 0;
  // Left uncounted, it comes up again next time.
  if (due && Device::NetworkReachability() == Reachability::kNone) return false;
  store.SetInt(kCountKey, count);
  return due;
}

void FitToSafeArea(const Object* object) {
  const Ref<Camera> camera = object ? object->Get<Camera>() : nullptr;
  if (!camera) return;
  // The platform call works on a copy, and the camera is written only if it returns true.
  if (Rect viewport = camera->viewport; PlatformUtils::GetScreenSafeMainMenuCameraRect(viewport))
    camera->viewport = viewport;
}

bool HasUnsafeArea() {
  // Only the returned flag matters here; the rectangle is a throwaway argument.
  Rect probe{0, 0, 100, 100};
  return PlatformUtils::GetScreenSafeMainMenuCameraRect(probe);
}

}  // namespace

// GetFilterResult returns a constant for each of these, whatever the game is doing. A condition
// added here must keep to that, because the build queries drop objects on the strength of its
// answer.
const std::array<ObjectActivationFilterType, 9> ObjectActivationFilter::s_remove_from_build = {
    Debug_Version,       Platform_iOS,          Platform_Android, Platform_Mac, Platform_PC,
    Platform_Standalone, Has_Restore_Purchases, Has_Video_Ads,    Market_Google};

VANTORA_COMPONENT(ObjectActivationFilter);

void ObjectActivationFilter::Describe(Type<ObjectActivationFilter>& type) {
  type.Field("debug_test", &ObjectActivationFilter::debug_test)
      .Field("handle_on_enable", &ObjectActivationFilter::handle_on_enable)
      .Field("action", &ObjectActivationFilter::action)
      .Field("filter", &ObjectActivationFilter::filter)
      .Message("ApplyFilter", &ObjectActivationFilter::ApplyFilter);
}

bool ObjectActivationFilter::GetFilterResult(ObjectActivationFilterType condition, Object* object) {
  // Null while no event is being played, so the cases that read its members test it first.
  const AchievementEx* event = Achievements::s_event_playing;
  switch (condition) {
    case GameMode_Arcade: return globals::IsArcade();
    case GameMode_Survival: return globals::IsSurvival();
    case Tutorial_Game: return globals::s_tutorial;

    case Event_Any:
    case Event_Challange: return event;
    case Event_No_Boss: return Achievements::HasPlayingEventFlag(EventFlag::EF_NO_BOSS);
    case Event_Boss_Only: return Achievements::HasPlayingEventFlag(EventFlag::EF_BOSS_ONLY);
    case Event_No_Anim: return Achievements::HasPlayingEventFlag(EventFlag::EF_NO_ANIM);
    case Event_Variant_1: return Achievements::HasPlayingEventFlag(EventFlag::EF_VARIANT_1);
    case Event_Near_Attacks: return Achievements::HasPlayingEventFlag(EventFlag::EF_NEAR_ATTACKS);
    case Event_Sparse_Attacks: return Achievements::HasPlayingEventFlag(EventFlag::EF_SPARSE_ATTACKS);
    case Event_Ground_Enemy: return event && event->enemy_type == eEnemyType::GROUND_ENEMY;
    case Event_Distance: return event && event->enemy_type == eEnemyType::DISTANCE;
    case Event_Bomb_Only: return event && event->HasWeapon(eSpecialWeaponType::SW_BOMB_ONLY);

    case Diff_Easy: return globals::s_difficulty == eDifficulty::EASY;
    case Diff_Medium: return globals::s_difficulty == eDifficulty::MEDIUM;
    case Diff_Hard: return globals::s_difficulty == eDifficulty::HARD;

    case Screen_Portrait: return !PlatformUtils::IsLandscape();
    case Screen_Landscape: return PlatformUtils::IsLandscape();
    // The ratio tests overlap: a screen with a ratio of 2.2 passes all four, so filters for
    // different shapes can hold at once.
    case Screen_9_16: return IsTallerThan(1.59f);
    case Screen_9_18: return IsTallerThan(1.99f);
    case Screen_90_195: return IsTallerThan(2.1566668f);
    case Screen_Fov_Greater_60: return IsTallerThan(1.7877778f);

    case Platform_Android_TV: return GlobalEx::s_android_tv;
    case Has_GameCenter: return GlobalEx::HasGameCenter();
    case Has_Orientation_Switch: return PlatformUtils::IsPortraitLandscapeChangeAllowed();
    case Has_Controller_Connected: return InputMy::s_controller_type != ControllerType::CT_NONE;
    case Has_UI_Camera_SafeArea: return HasUnsafeArea();
    case Rate_This_App: return IsRatingDue();

    // Holds even if there was no camera to fit, so with Activate the object stays either way.
    case Action_UI_Camera_SafeArea: FitToSafeArea(object); return true;
    case Platform_Android:
    case Has_Video_Ads:
    case Action_AdMob_UI_Camera_ViewportRect: return true;
    // A condition without a case, such as Has_Coop, does not hold: Activate then removes the
    // object and Deactivate keeps it.
    default: return false;
  }
}

bool ObjectActivationFilter::GetFilterResult(ObjectActivationFilterType condition,
                                             ObjectActivationFilterAction action) {
  // No object is passed, so asking this way never alters a camera.
  return Keeps(action, GetFilterResult(condition));
}

void ObjectActivationFilter::ApplyFilter() {
  if (!Keeps(action, GetFilterResult(filter, &GetObject()))) GetObject().SetActive(false);
}

void ObjectActivationFilter::OnEnable() {
  if (handle_on_enable) ApplyFilter();
}

void ObjectActivationFilter::CheckContent(std::vector<std::string>& problems) const {
  if (!GetBuildFilterResult(GetObject())) {
    problems.push_back("its filter and action remove the object on every device, so it never appears");
  }
}

bool ObjectActivationFilter::IsFixedForBuild() const { return std::ranges::count(s_remove_from_build, filter) > 0; }

bool ObjectActivationFilter::GetBuildFilterResult(const Object& object) {
  const Ref<ObjectActivationFilter> own = object.Get<ObjectActivationFilter>();
  // A condition that can change while the game runs keeps the object in the build, since its
  // answer now says nothing about later.
  return !own || !own->IsFixedForBuild() || GetFilterResult(own->filter, own->action);
}

bool ObjectActivationFilter::GetBuildFilterResultForDependency(const Object& object) {
  constexpr int kFiltersAsked = 3;
  const Object* from = &object;
  for (int asked = 0; asked < kFiltersAsked; ++asked) {
    const Ref<ObjectActivationFilter> nearest = PlatformUtils::GetComponentInParentMy<ObjectActivationFilter>(from);
    if (!nearest) break;
    // The nearest fixed filter settles the matter, even if another one above it would remove the
    // object.
    if (nearest->IsFixedForBuild()) return GetFilterResult(nearest->filter, nearest->action);
    // Going on from the parent keeps the search from finding the same filter again.
    from = nearest->GetObject().Parent();
  }
  return true;
}

VANTORA_COMPONENT(ObjectActivationFilterEx);

void ObjectActivationFilterEx::Describe(Type<ObjectActivationFilterEx>& type) {
  type.Field("action", &ObjectActivationFilterEx::action)
      .Field("debug_test", &ObjectActivationFilterEx::debug_test)
      .Field("editor_test", &ObjectActivationFilterEx::editor_test)
      .Field("release_test", &ObjectActivationFilterEx::release_test)
      .Field("filter_list", &ObjectActivationFilterEx::filter_list);
}

void ObjectActivationFilterEx::OnCreate() {
  // An empty list does not hold, so it removes the object under Activate and keeps it under
  // Deactivate. The search stops at the first condition that holds, so Rate_This_App placed after
  // such a one is not asked and does not count.
  const bool holds = std::ranges::any_of(filter_list, [](ObjectActivationFilterType condition) {
    return ObjectActivationFilter::GetFilterResult(condition);
  });
  if (!Keeps(action, holds)) GetObject().SetActive(false);
}

}  // namespace vantora
