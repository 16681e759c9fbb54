/*
 * Carries the player, weapons, shop, display and dialogs from scene to scene, and switches the
 * playable part on for a mission and off for the menu. `OnCreate` runs when the additive scene
 * arrives and marks what must survive; one frame later the rig is hidden again if the menu is
 * loaded. Later missions enter through `InitAlreadyLoaded`, and `DeactivateStaticPlayer` is the
 * way out. Placing a player reads `globals::s_instance`, so the hub has to be set before either
 * entry.
 */
#include "game/core/global_player_data.h"

#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/world/scene.h"
#include "engine/world/type.h"
#include "game/combat/bullet_set.h"
#include "game/core/globals.h"
#include "game/core/gui_settings.h"
#include "game/core/missions.h"
#include "game/menus/gui_shop_iap.h"
#include "game/player/player_controller.h"
#include "game/player/tail_gunner_controller.h"

namespace vantora {

VANTORA_COMPONENT(GlobalPlayerData);
VANTORA_CLASS_STATE(GlobalPlayerData, ClassState::StartingValues(GlobalPlayerData::s_instance,
                                                                 GlobalPlayerData::s_loading_screen_volume));

namespace {

/// Far from anything that the mission's camera sees.
constexpr Vec3 kShopPosition{0, 0, 10000};

void Switch(Object* object, bool on) {
  if (object) object->SetActive(on);
}

// The move comes before the switch-on, so the player wakes at the hub. Without a hub it is still
// switched on, where it last stood.
void BringToHub(Object* player) {
  if (player && globals::s_instance) player->SetPosition(globals::s_instance->GetObject().Position());
  Switch(player, true);
}

// Material and weapons are put back before the switch-off, so nothing of the last mission shows
// when the player is next switched on.
void HidePlayer(Object* player) {
  if (const auto controller = player ? player->GetInTree<player_controller>() : nullptr) {
    controller->SetDefaultMaterialSafe();
    controller->ClearActiveWeapons();
  }
  Switch(player, false);
}

}  // namespace

void GlobalPlayerData::Describe(Type<GlobalPlayerData>& type) {
  type.Field("player_instance", &GlobalPlayerData::player_instance)
      .Field("player_2_instance", &GlobalPlayerData::player_2_instance)
      .Field("tail_gunner_instance", &GlobalPlayerData::tail_gunner_instance)
      .Field("weapons_instance", &GlobalPlayerData::weapons_instance)
      .Field("shop_instance", &GlobalPlayerData::shop_instance)
      .Field("hud_instance", &GlobalPlayerData::hud_instance)
      .Field("iap_dialog_instance", &GlobalPlayerData::iap_dialog_instance)
      .Field("settings_dialog_instance", &GlobalPlayerData::settings_dialog_instance)
      .Field("loading_screen_music_instance", &GlobalPlayerData::loading_screen_music_instance);
}

void GlobalPlayerData::LoadGlobalPlayerData() { Scenes::LoadAdditively("Vantora_2_x_Global_Player_Data"); }

// The loading flag has to span every switch-on here: shared copies that `GameObjectManager` makes
// while it is set are marked to outlive the scene. Objects woken after the flag is cleared would
// get copies that go with the scene.
void GlobalPlayerData::OnCreate() {
  s_instance = this;
  GetObject().KeepAcrossScenes();
  globals::s_loading_static_player_data = true;
  Switch(weapons_instance, true);
  BringToHub(player_instance);
  BringToHub(player_2_instance);
  gui_settings::AwakeInit();
  Switch(tail_gunner_instance, true);
  KeepInterface();
  globals::s_loading_static_player_data = false;
}

// These objects may be roots of their own, where the mark on this object does not reach them, so
// each is marked by itself.
void GlobalPlayerData::KeepInterface() {
  for (const Ref<Object>& object : {shop_instance, hud_instance, settings_dialog_instance}) {
    if (object) object->KeepAcrossScenes();
  }
  if (iap_dialog_instance) {
    iap_dialog_instance->GetObject().KeepAcrossScenes();
    iap_dialog_instance->Init();
  }
  if (const Ref<SoundSource> music = loading_screen_music_instance) {
    music->GetObject().KeepAcrossScenes();
    music->GetObject().SetActive(false);
    // The volume is noted here as the stored level, before anything in this class could change it.
    s_loading_screen_volume = music->volume;
    music->ignore_listener_volume = true;
    music->min_distance = music->max_distance = gui_settings::kMusicRange;
  }
}

void GlobalPlayerData::OnStart() { StartRoutine(HideInMenuCR()); }

// The wait gives the objects that `OnCreate` switched on one frame of life before the menu hides
// them. In a mission they simply stay on.
Routine GlobalPlayerData::HideInMenuCR() {
  co_await NextFrame();
  if (Missions::s_main_menu_loaded) DeactivateStaticPlayer();
}

void GlobalPlayerData::InitAlreadyLoaded() {
  Switch(weapons_instance, true);
  BringToHub(player_instance);
  // The controller is set up again only after its object has been placed and switched on.
  if (player_instance && player_controller::s_instance) player_controller::s_instance->AwakeInitPlayer();
  gui_settings::AwakeInit();
  // In a mission the shop stays active but is parked 10000 units along z, out of view.
  if (shop_instance && !Missions::s_main_menu_loaded) {
    shop_instance->SetPosition(kShopPosition);
    shop_instance->SetActive(true);
  }
}

void GlobalPlayerData::DeactivateStaticPlayer() {
  Switch(weapons_instance, false);
  BulletSet::DeactivateStaticPlayer();
  HidePlayer(player_instance);
  HidePlayer(player_2_instance);
  Switch(shop_instance, false);
  if (!tail_gunner_instance) return;
  // Inactive objects are searched too, so a gunner that is already switched off is still told. Its
  // object is not switched here, unlike the others.
  if (const auto gunner = tail_gunner_instance->GetInTree<TailGunnerController>(Inactive::kInclude)) {
    gunner->DeactivateStaticPlayer();
  }
}

// Reports content that would break the rules `OnCreate` relies on; it changes nothing.
void GlobalPlayerData::CheckContent(std::vector<std::string>& problems) const {
  if (GetObject().Parent()) problems.push_back("it must be a root, or it is lost with the first scene");
  for (const Ref<Object>& object : {player_instance, player_2_instance, tail_gunner_instance, weapons_instance}) {
    if (object && !object->IsWithin(GetObject())) {
      problems.push_back(object->Name() + " must be below it, or it is lost with the first scene");
    }
    // It switches these on itself, once the rig stands at the hub and what they copy is marked to be kept.
    if (object && object->IsActiveSelf()) {
      problems.push_back(object->Name() + " must be stored inactive; it is switched on when the data is loaded");
    }
  }
  for (const Ref<Object>& object : {shop_instance, hud_instance, settings_dialog_instance}) {
    // A root passes, because `KeepInterface` marks it. An object under some other parent fails, as
    // that parent is not kept.
    if (object && object->Parent() && !object->IsWithin(GetObject())) {
      problems.push_back(object->Name() + " must be below it or a root, or it is lost with the first scene");
    }
  }
}

}  // namespace vantora
