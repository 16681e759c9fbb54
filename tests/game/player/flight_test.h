/*
 * Gives the player tests a complete plane with its weapons, a camera rail, and a recording
 * component to put in the place of cannons and triggers. Load builds the scene in a paused state,
 * Play starts it, and Fly does both and runs two frames. Tests that must change the model, a
 * weapon or the event do so between Load and Play, or before Load when the change affects the
 * loading itself. The player and rail members are filled by Load, and the lookup helpers depend on
 * them.
 */
#pragma once

#include <fmt/core.h>

#include "engine/base/class_state.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/world/type.h"
#include "game/combat/damage_manager.h"
#include "game/core/mission_part_data.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/player/player_weapon_upgrade_info.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/player_inventory.h"
#include "support/near.h"
#include "support/source_tree.h"
#include "support/world_test.h"

namespace vantora {

/// Stands in for a cannon or a level trigger, and keeps what it is told.
class Gauge : public Component {
 public:
  // Messages arrive by name, so these strings have to match what the game sends. OnTriggerEnterMy
  // is the one that ends up in OnTrigger.
  static void Describe(Type<Gauge>& type) {
    type.Message("OnSetDamagePerSecond", &Gauge::OnSetDamagePerSecond)
        .Message("OnSetBulletsFirerateRatio", &Gauge::OnSetBulletsFirerateRatio)
        .Message("OnTriggerEnterMy", &Gauge::OnTrigger);
  }
  void OnSetDamagePerSecond(float value) { damage = value; }
  void OnSetBulletsFirerateRatio(float value) { firerate = value; }
  void OnTrigger() {
    // The name is recorded before the reaction runs, so a trigger whose reaction stops the firing
    // still appears in the list itself.
    s_fired.push_back(Name());
    if (reaction) reaction();
  }

  // Shared by all gauges, in the order of firing. Being static it outlives a test, which is why
  // the FlightTest constructor clears it.
  static inline std::vector<std::string> s_fired;
  // The last value received, or 0 if no weapon has sent one.
  float damage = 0;
  float firerate = 1;
  // Optional; when empty, the trigger is just recorded.
  std::function<void()> reaction;
};
// Runs before the tests and lets JSON name the component. As an inline variable it exists once in
// the program, however many test files include this header.
inline const bool kGaugeRegistered = RegisterType<Gauge>("Gauge");

/// A fully armed player, and a rail that runs at 20 units a second.
class FlightTest : public WorldTest {
 protected:
  FlightTest() {
    Gauge::s_fired.clear();
    // Copies the input settings of the game, so the tests press the keys that are bound there
    // instead of a binding of their own.
    WriteContent("settings/input.json", Resources::ReadFile(SourceTree() + "/content/settings/input.json"));
  }

  /// Loads the player and a level with these further objects, and leaves it paused as a mission starts.
  void Load(int width = 1280, int height = 720, const std::string& level = "") {
    // The screen gets its size, and a frame to take it on, before the camera is spawned, because
    // the camera's starting pose depends on the shape of the screen.
    Screen::SetNativeSize(width, height);
    RunFrames();
    Spawn(kPlayer);
    player = player_controller::s_instance;
    PlayerInventory::s_instance->LoadState();
    // Tests count on starting with two rounds. LevelGunner names the same type of ammunition as
    // Gunner.
    for (const char* weapon : {"Super", "Gunner"}) Weapon(weapon).AddAmmo(2);
    // The list is left open here and closed after the level has been appended. The level therefore
    // has to be bare objects separated by commas, and an empty one must not add a comma, which
    // would break the JSON.
    Spawn(R"([{"name": "Cell", "tag": "Cell", "position": [0, 0, -500]},
              {"name": "Rig", "components": {"Animation": {}}, "children": [
                {"name": "Camera", "tag": "MainCamera", "components": {"Camera": {}, "camera_movement": {"speed": 20}}}]}
              )" +
          (level.empty() ? "" : "," + level) + "]");
    // Can be read once the rig above exists. Eye depends on it.
    rail = camera_movement::s_instance;
    player->UpdatePlaneModel();
    player->StartInitPlayer();
    RunFrames();
  }

  /// What closing the shop does.
  void Play() {
    // Brings the model up to date with what a test changed after Load, such as another weapon_1,
    // before the weapons are switched on. Time starts last.
    player->UpdatePlaneModel();
    player->ActivateOrCycleWeapons();
    player_controller::WorldPause(false);
  }

  void Fly(int width = 1280, int height = 720, const std::string& level = "") {
    Load(width, height, level);
    Play();
    // The weapons and the rail have been running for two frames when the test takes over, so the
    // eye is already slightly past its starting point.
    RunFrames(2);
  }

  void Tap(Key key) {
    // The key is held for one frame and released for another, so that a second Tap of the same key
    // counts as a new press.
    InputFeed::SetKey(key, true);
    RunFrames();
    InputFeed::SetKey(key, false);
    RunFrames();
  }

  /// An event of one mission part, which is played from now on.
  static AchievementEx& PlayEvent() {
    // The event and its part share one object, and the list is replaced by that one part, so tests
    // reach it as mission_part_list[0]. Call it before Load when the loading depends on the event;
    // flags and part values can still be changed through the result later on.
    const Ref<Object> holder = Object::Create("Event");
    Achievements::s_event_playing = holder->Add<AchievementEx>();
    Achievements::s_event_playing->mission_part_list = {holder->Add<MissionPartData>()};
    return *Achievements::s_event_playing;
  }

  /// By its path below the player.
  Object& Part(std::string_view path) const { return *player->GetObject().Find(path); }
  // Looks up the weapon by its base class, whatever kind it is. The name has to exist below the
  // player, since the result is dereferenced unchecked.
  PlayerSpecialWeapon& Weapon(std::string_view name) const { return *Part(name).Get<PlayerSpecialWeapon>(); }
  // The damage last sent to the Gauge on that part, which must have one. "Super/Beam" names a
  // child of a weapon.
  float DamageOf(std::string_view path) const { return Part(path).Get<Gauge>()->damage; }
  // Asks the player anew each time, so it follows a change of plane.
  PlayerPlaneModel& Model() const { return *player->GetActivePlaneModel(); }
  // The camera's own object; its parent is the rig that animations move.
  Object& Eye() const { return rail->GetObject(); }

  // Null until Load has run, like rail below.
  Ref<player_controller> player;
  Ref<camera_movement> rail;

 private:
  // Strings such as "Gun" or "Beam" in the component fields refer to objects by name, and "." is
  // the object itself, so renaming one means changing its references too. The tests count on many
  // of these numbers: Super runs for 5 seconds and costs 100 to 500, Gunner runs for 8, Firepower
  // has 10 levels priced from 1000 to 50000. The two children of Laser are listed against their
  // alphabetical order, which a test of the gun's levels relies on.
  static constexpr const char* kPlayer = R"({"name": "Kept", "children": [{
    "name": "Player", "layer": 10,
    "components": {
      "Body": {}, "SphereCollider": {"trigger": true, "radius": 6},
      "player_controller": {"plane_models_list": ["Corsair", "CorsairSkin", "Mustang", "MustangSkin"]},
      "PlayerInventory": {"ammo_info_list": [{"ammo_type": "SW_SUPER_CANNON_ammo"},
                                             {"ammo_type": "SW_TAIL_GUNNER_ammo"}]}},
    "children": [
      {"name": "Corsair", "components": {"MeshRenderer": {}, "PlayerPlaneModel": {
        "plane_type": "PPT_CORSAIR", "plane_renderer": ".", "skins_planes": ["Corsair", "CorsairSkin"],
        "temporal_shield": "Shield", "weapon_1": "SW_MAIN_CANNON", "main_weapon_change_allowed_cnt": 2,
        "weapons_main": ["Gun", "Laser"], "weapons_active": ["Super", "Gunner", "LevelGunner"],
        "weapons_pasive": ["Missiles"], "weapons_bombs": ["Bomb"], "side_planes": ["Wingmen"],
        "weapons_firepower": ["Firepower"]}}},
      {"name": "CorsairSkin", "components": {"PlayerPlaneModel": {
        "plane_type": "PPT_CORSAIR_2", "main_plane_type": "PPT_CORSAIR", "billing_item_type": "BIT_PLANE_CORSAIR_2"}}},
      {"name": "Mustang", "components": {"PlayerPlaneModel": {
        "plane_type": "PPT_MUSTANG", "skins_planes": ["Mustang", "MustangSkin"],
        "billing_item_type": "BIT_PLANE_MUSTANG", "weapons_firepower": ["Firepower"]}}},
      {"name": "MustangSkin", "components": {"PlayerPlaneModel": {
        "plane_type": "PPT_MUSTANG_2", "main_plane_type": "PPT_MUSTANG", "billing_item_type": "BIT_PLANE_MUSTANG_2"}}},
      {"name": "Shield", "active": false, "components": {"PlayerTemporalShield": {"color_blink": "#ff0000"}}},
      {"name": "Firepower", "children": [{"name": "Next", "components": {"PlayerWeaponUpgradeInfo": {}}}],
       "components": {"PlayerWeaponUpgradeInfo": {}, "PlayerSpecialWeaponFirepower": {
        "weapon_type": "SW_FIREPOWER_CORSAIR", "slot_type": "WST_FIREPOWER", "upgrade": 0, "max_upgrade": 10,
        "price_min": 1000, "price_max": 50000, "bonus_type": "BONUS_WEAPON", "next_upgrade_info": "Next"}}},
      {"name": "Gun", "components": {"PlayerWeaponUpgradeInfo": {}, "Gauge": {}, "PlayerSpecialWeaponGeneric": {
        "slot_type": "WST_MAIN", "exclusive": false}}},
      {"name": "Laser",
       "components": {"PlayerSpecialWeaponGeneric": {"weapon_type": "SW_LASER", "slot_type": "WST_MAIN", "exclusive": false}},
       "children": [{"name": "lvl_B", "components": {"PlayerWeaponUpgradeInfo": {}}},
                    {"name": "Lvl_a", "components": {"PlayerWeaponUpgradeInfo": {}}}]},
      {"name": "Super", "children": [{"name": "Beam", "components": {"Gauge": {}}}],
       "components": {"PlayerWeaponUpgradeInfo": {}, "PlayerSpecialWeaponGeneric": {
        "weapon_type": "SW_SUPER_CANNON", "upgrade": 0, "ammo_type": "SW_SUPER_CANNON_ammo", "attack_time": 5,
        "super_damage": true, "super_damage_ratio": 2, "player_invulnerable": true, "special_weapon_gos": ["Beam"],
        "price_min": 100, "price_max": 500}}},
      {"name": "Gunner", "components": {"PlayerSpecialWeaponTailGunner": {
        "weapon_type": "SW_TAIL_GUNNER", "upgrade": 0, "ammo_type": "SW_TAIL_GUNNER_ammo", "attack_time": 8}}},
      {"name": "LevelGunner", "components": {"PlayerSpecialWeaponTailGunner": {
        "weapon_type": "SW_SUPER_TAIL_GUNNER", "upgrade": 0, "ammo_type": "SW_TAIL_GUNNER_ammo"}}},
      {"name": "Bomb", "components": {"PlayerSpecialWeaponBomb": {
        "weapon_type": "SW_BOMB", "slot_type": "WST_BOMB", "upgrade": 0}}},
      {"name": "Missiles",
       "components": {"PlayerWeaponUpgradeInfo": {}, "PlayerSpecialWeaponMulti": {
        "weapon_type": "SW_ROCKETS", "slot_type": "WST_PASIVE", "max_upgrade": 3, "price_min": 1250, "price_max": 4250,
        "next_upgrade_info": "Next", "weapons_gos": ["None", "Homing"]}},
       "children": [{"name": "None"}, {"name": "Homing"}, {"name": "Next", "components": {"PlayerWeaponUpgradeInfo": {}}}]},
      {"name": "Wingmen",
       "components": {"PlayerWeaponUpgradeInfo": {}, "PlayerSpecialWeaponSidePlanes": {
        "weapon_type": "SW_SIDE_PLANES", "slot_type": "WST_SIDE_PLANES", "bonus_type": "BONUS_SIDE_PLANES",
        "formations": ["Alone", "Chain"]}},
       "children": [
        {"name": "Alone", "active": false, "components": {"PlayerSpecialWeaponSidePlanesFormation": {}}},
        {"name": "Wingman", "components": {"Gauge": {}}},
        {"name": "Chain", "active": false, "components": {"PlayerSpecialWeaponSidePlanesFormation": {}, "WeaponChain": {
          "linked_transform": "Player", "chain_child_prefab": "Wingman", "create_chain_childs_cnt": 6}}}]}]}]})";
};

}  // namespace vantora
