/*
 * Holds what the player chooses for a plane in the shop, together with the ownership that those
 * choices depend on. The cycling methods change the fields in memory; SaveState and LoadState
 * carry them to and from the cloud preferences under keys that begin with the plane's enum name. A
 * bought skin also serves its base plane: it can widen the choice of main guns and opens one more
 * formation.
 */
#include <algorithm>

#include "engine/platform/stores.h"
#include "game/online/billing_item.h"
#include "game/online/billing_system.h"
#include "game/player/object_list.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/reward.h"

namespace vantora {
namespace {

/// Keeps the value if the stored text names none.
template <NamedEnum E>
void LoadName(const std::string& item, E& value) {
  // A missing key arrives as NOT_DEFINED and is parsed like any other text, so no enum loaded here
  // may have a value of that name.
  value = ParseEnum<E>(CloudPrefsWrapper::GetString(item, "NOT_DEFINED")).value_or(value);
}

}  // namespace

// The candidates form a ring of main guns, bombs and button weapons, in that order, cut off after
// count entries. With one main gun, one bomb and a count of 3 it holds the gun, the bomb and the
// first button weapon. If only the bomb uses ammunition, a step from the gun lands on the button
// weapon.
void PlayerPlaneModel::SetNextMainWeapon() {
  const int count = GetMainWeaponChangeAllowedCnt();
  if (count < 2 || weapons_main.empty() || weapons_bombs.empty() || weapons_active.empty()) return;
  WeaponList choices = weapons_main;
  choices.insert(choices.end(), weapons_bombs.begin(), weapons_bombs.end());
  choices.insert(choices.end(), weapons_active.begin(), weapons_active.end());

  // A choice that cannot be a main gun is stepped over from where it stands. If every one of them is such a choice,
  // the gun stays as it was.
  eSpecialWeaponType passed = weapon_1;
  for (int tries = 0; tries < count; ++tries) {
    const auto is_passed = [passed](const auto& weapon) { return weapon && weapon->weapon_type == passed; };
    const int current = static_cast<int>(std::ranges::find_if(choices, is_passed) - choices.begin());
    Ref<PlayerSpecialWeapon> choice = EntryAt(choices, (current + 1) % count);
    if (!choice) choice = weapons_main.front();
    if (!choice) return;
    passed = choice->weapon_type;
    if (!choice->UsingAmmo() && passed != eSpecialWeaponType::SW_TAIL_GUNNER) {
      weapon_1 = passed;
      return;
    }
  }
}

int PlayerPlaneModel::GetMainWeaponChangeAllowedCnt() const {
  const Ref<PlayerPlaneModel> skin = FindPurchasedSkin();
  return skin ? std::max(main_weapon_change_allowed_cnt, skin->main_weapon_change_allowed_cnt)
              : main_weapon_change_allowed_cnt;
}

void PlayerPlaneModel::SetNextMultiWeapon(PlayerSpecialWeapon* multi_weapon) {
  if (!multi_weapon) return;
  const bool wingmen = multi_weapon->slot_type == eWeaponSlotType::WST_SIDE_PLANES;
  if (!wingmen && multi_weapon->slot_type != eWeaponSlotType::WST_PASIVE) return;
  // The last formation comes with a skin.
  const int count = multi_weapon->GetWeaponsCount() - (wingmen && !IsAnySkinPurchased());
  if (count < 2) return;
  int& choice = wingmen ? formation_ix : missile_ix;
  // The first remainder brings a stored index that is too high back into range: with a count of 3,
  // a stored 5 becomes 2, and the step then wraps to 0.
  choice = (choice % count + 1) % count;
  multi_weapon->SetSelectedWeapon(choice);
}

bool PlayerPlaneModel::IsPurchased() const {
  const Ref<BillingItem> item = BillingSystem::GetItem(billing_item_type);
  return !item || item->price == 0 || Reward::HasPersistentReward(item->GetFirstRewardType());
}

bool PlayerPlaneModel::IsPurchasedOrFree() const {
  return (!IsSkin() && Achievements::HasPlayingEventFlag(EventFlag::EF_FREE_PLANE)) || IsPurchased();
}

Ref<PlayerPlaneModel> PlayerPlaneModel::FindPurchasedSkin() const {
  if (!HasSkins()) return nullptr;
  for (const Ref<PlayerPlaneModel>& model : skins_planes) {
    if (model && model->IsSkin() && model->IsPurchased()) return model;
  }
  return nullptr;
}

// A skin answers true for itself without a look at its store item; a base plane needs a bought
// skin in its list.
bool PlayerPlaneModel::IsAnySkinPurchased() const { return IsSkin() || FindPurchasedSkin(); }

void PlayerPlaneModel::UpdatePreferedSkin() {
  if (!IsSkin()) {
    m_prefered_skin_type = PlayerPlaneType::PPT_NONE;
    return;
  }
  const Ref<PlayerPlaneModel> base = player_controller::s_instance->GetPlayerPlaneModel(main_plane_type);
  if (base && base->HasSkins() && base->IsAnySkinPurchased()) base->m_prefered_skin_type = plane_type;
}

void PlayerPlaneModel::LoadState() {
  const std::string plane = NameOf(plane_type);
  if (HasSkins() && IsAnySkinPurchased()) LoadName(plane + "_prefered_skin", m_prefered_skin_type);
  // This must run before the stored gun overwrites weapon_1. The test keeps a later load from
  // recording the player's choice as the scene's gun.
  if (weapon_1_orig == eSpecialWeaponType::SW_NONE) weapon_1_orig = weapon_1;
  if (GetMainWeaponChangeAllowedCnt() != 0) LoadName(plane + "_weapon_1", weapon_1);

  // -1 marks a missing key, so a stored formation of 0 still counts as a choice.
  if (const int stored = CloudPrefsWrapper::GetInt(plane + "_formation_ix", -1); stored != -1) {
    formation_ix = stored;
  } else if (!IsSkin()) {
    // Older versions kept it on the device alone.
    formation_ix = Stores::Plain().GetInt("m_formation_ix_" + plane, formation_ix);
  }
  missile_ix = CloudPrefsWrapper::GetInt(plane + "_missile_ix", missile_ix);
}

void PlayerPlaneModel::SaveState() {
  const std::string plane = NameOf(plane_type);
  if (HasSkins() && IsAnySkinPurchased()) {
    CloudPrefsWrapper::SetString(plane + "_prefered_skin", NameOf(m_prefered_skin_type));
  }
  if (GetMainWeaponChangeAllowedCnt() != 0) CloudPrefsWrapper::SetString(plane + "_weapon_1", NameOf(weapon_1));
  CloudPrefsWrapper::SetInt(plane + "_formation_ix", formation_ix);
  CloudPrefsWrapper::SetInt(plane + "_missile_ix", missile_ix);
}

}  // namespace vantora
