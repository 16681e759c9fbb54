/*
 * Reads rewards from JSON text, pays them out and remembers what was claimed or bought.
 * `DeserializeRewards` builds the list, `SetStateFromAchievementFlags` then ties each entry to its
 * achievement and position, and `ClaimReward` marks the entry before it pays. Claims are kept as
 * flags on the achievement, while lasting purchases sit in a static table backed by the cloud
 * preferences. The package methods apply the same steps to a whole list and work out its progress
 * bar.
 */
#include "game/progress/reward.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/world/type.h"
#include "game/core/mission_part_data.h"
#include "game/core/qyr_json.h"
#include "game/destruction/bonus_particler.h"
#include "game/hud/gui_hud.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_shop.h"
#include "game/online/qyr_ads.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"

namespace vantora {

VANTORA_CLASS_STATE(Reward, ClassState::StartingValues(Reward::s_persistent_rewards, Reward::s_loaded_from_device));

namespace {

using enum RewardType;

/// What a persistent reward's item holds once it is owned. Saves rely on it.
constexpr int kOwnedMarker = 417;

// Guards the index into `s_persistent_rewards`.
bool IsInTable(RewardType type) { return type >= RT_NONE && type < RT_COUNT; }

bool IsPlane(RewardType type) {
  // Relies on the order of the enumerators: a type inserted into either range counts as a plane.
  return (type >= RT_PLANE_CORSAIR && type <= RT_PLANE_B17) || (type >= RT_PLANE_CORSAIR_2 && type <= RT_PLANE_B17_2);
}

EventFlag ClaimedFlag(int index) {
  using enum EventFlag;
  // Flags exist for three rewards, at indexes 0 to 2.
  return index == 1 ? EF_CLAIMED_REWARD_2 : index == 2 ? EF_CLAIMED_REWARD_3 : EF_CLAIMED_REWARD_1;
}

void AddAmmo(eAmmoType kind, int amount) {
  if (const Ref<PlayerInventory> inventory = PlayerInventory::s_instance) {
    inventory->AddAmmo(kind, amount);
    // Saved at once, because the inventory changes ammunition in memory only.
    inventory->SaveState();
  }
}

void RedrawScreens() {
  GuiMainMenu::UpdateGuiStatic();
  if (GuiShop::s_instance && GuiShop::s_instance->GetObject().IsActive()) GuiShop::s_instance->UpdateGui();
  GuiHud::UpdateGui();
  GuiHud::PlaneSelectionUpdateGui();
}

/// What an event pays of this type when its goal does not say.
int DefaultAmount(RewardType type, const AchievementEx& event) {
  // Answered before the mission part is looked up, as a star does not depend on one.
  if (type == RT_GOLD_STAR) return 1;
  const Ref<MissionPartData> part = event.GetFirstMissionPartData();
  return !part ? 0 : type == RT_COINS ? part->reward_coins : type == RT_GEMS ? part->reward_gems : 0;
}

std::vector<Reward> DefaultRewards(const AchievementEx& event, int condition) {
  std::vector<Reward> rewards;
  for (const RewardType type : {RT_COINS, RT_GOLD_STAR, RT_GEMS}) {
    // Only static events give a star by default. A static event whose part offers 100 coins and 0
    // gems yields 100 coins and one star.
    const int amount = type != RT_GOLD_STAR || event.IsStaticEvent() ? DefaultAmount(type, event) : 0;
    if (amount > 0) rewards.push_back({type, amount, condition});
  }
  return rewards;
}

/// Nothing if the element is malformed.
std::optional<Reward> ReadReward(const JsonValue& element, const AchievementEx* event) {
  if (!element.AsObject()) return std::nullopt;
  const JsonValue* type = element.AsObject()->Find("Reward_Type");
  const JsonValue* amount = element.AsObject()->Find("Reward");
  const JsonValue* condition = element.AsObject()->Find("Condition");
  // Missing fields are accepted; only a field of the wrong kind makes the element malformed.
  if ((amount && !amount->AsNumber()) || (condition && !condition->AsNumber())) return std::nullopt;

  Reward reward;
  if (type) reward.reward_type = QyrJSON::parseEnum<RewardType>(type->ToText());
  // The event's amount goes in first, so that an amount in the text replaces it. It depends on the
  // type, which must be read before.
  if (event) reward.reward = DefaultAmount(reward.reward_type, *event);
  if (amount) reward.reward = ToInt(*amount->AsNumber());
  if (condition) reward.condition = ToInt(*condition->AsNumber());
  return reward;
}

}  // namespace

void Reward::Describe(Type<Reward>& type) {
  type.Field("reward_type", &Reward::reward_type)
      .Field("reward", &Reward::reward)
      .Field("condition", &Reward::condition);
}

std::vector<Reward> Reward::DeserializeRewards(std::string_view text, const AchievementEx* event) {
  const JsonValue list = QyrJSON::jsonDecode(text);
  std::vector<Reward> rewards;
  if (!list.AsList()) return rewards;

  int top_condition = 0;
  for (const JsonValue& element : *list.AsList()) {
    const std::optional<Reward> read = ReadReward(element, event);
    // A malformed element ends the reading, and the rewards before it are returned as they stand.
    if (!read) return rewards;
    top_condition = std::max(top_condition, read->condition);
    // A first element of type `RT_NONE` with a condition of, say, 500 stands for the event's
    // default rewards, all due at 500, and the rest of the list is ignored. Without an event or a
    // mission part it is skipped and the reading goes on.
    const bool asks_for_defaults =
        &element == &list.AsList()->front() && read->reward_type == RT_NONE && top_condition > 0;
    if (asks_for_defaults && event && event->GetFirstMissionPartData()) return DefaultRewards(*event, top_condition);
    if (!asks_for_defaults && read->reward > 0) rewards.push_back(*read);
  }
  for (Reward& unconditional : rewards) {
    // A reward without a condition is due at the highest one: conditions 0, 300 and 0 become 300
    // three times.
    if (unconditional.condition == 0) unconditional.condition = top_condition;
  }
  return rewards;
}

bool Reward::HasPersistentReward(RewardType type) {
  // Loads on first use, so callers need not care whether the preferences have been read.
  if (!s_loaded_from_device) LoadPersistentRewardsState();
  return IsInTable(type) && s_persistent_rewards[Ordinal(type)];
}

void Reward::BuyPersistantRewardStatic(RewardType type) {
  if (!IsInTable(type)) return;
  // The table changes along with the store, so `HasPersistentReward` answers correctly without a
  // reload.
  s_persistent_rewards[Ordinal(type)] = true;
  CloudPrefsWrapper::SetInt(NameOf(type), kOwnedMarker);
  CloudPrefsWrapper::SaveItemsOnDevice();
}

void Reward::LoadPersistentRewardsState() {
  for (const RewardType type : ValuesOf<RewardType>()) {
    // Any number other than the marker means not owned. Entries are overwritten either way, so a
    // reload can also take a reward away.
    if (IsInTable(type)) s_persistent_rewards[Ordinal(type)] = CloudPrefsWrapper::GetInt(NameOf(type)) == kOwnedMarker;
  }
  // Must be set before the calls below: `HasPersistentReward` would otherwise call this method
  // again without end.
  s_loaded_from_device = true;
  QyrAds::s_no_ads_purchased = HasPersistentReward(RT_NO_ADS);
  QyrAds::s_no_inter_ads_purchased = HasPersistentReward(RT_NO_INTER_ADS);
}

void Reward::ClaimReward() {
  // An index of -1 means that no achievement keeps a record, so the reward is simply paid.
  if (m_index != -1) {
    if (!Relink()) return;
    // The list's own entry is marked too, since this object may be a copy of it. The claim is
    // recorded before anything is paid.
    m_claimed = m_achievement->rewards.rewards_list[m_index].m_claimed = true;
    SaveStateToAchievementFlags();
  }
  // From here on the screens may drop whatever holds this.
  const Reward claimed = *this;
  claimed.Pay();
  if (claimed.reward_type != RT_NONE) RedrawScreens();
  Achievements::UpdateAchNotifNumber();
}

/// False if there is no record any more, or if a rebuilt one has paid this already.
bool Reward::Relink() {
  const Ref<AchievementEx> present = Achievements::GetEvent(m_event_id);
  // A different object under the same identifier means that the achievement was built anew, and
  // the old one no longer holds the current flags.
  const bool was_rebuilt = present && present != m_achievement;
  if (was_rebuilt) m_achievement = present;
  // The rebuilt list may be shorter than the one this index came from.
  if (!m_achievement || m_index >= std::ssize(m_achievement->rewards.rewards_list)) return false;
  return !was_rebuilt || !m_achievement->rewards.rewards_list[m_index].m_claimed;
}

void Reward::Pay() const {
  switch (reward_type) {
    case RT_COINS: return PlayerInventory::AddCoins(reward);
    case RT_GEMS: return PlayerInventory::AddGems(reward);
    case RT_GOLD_STAR: return PlayerInventory::AddCurrency(CurrencyType::CT_GOLD_STAR, 1);
    case RT_AMMO_SUPER_CANNON: return AddAmmo(eAmmoType::SW_SUPER_CANNON_ammo, reward);
    case RT_AMMO_TAIL_GUNNER: return AddAmmo(eAmmoType::SW_TAIL_GUNNER_ammo, reward);
    // The amount is in whole ranks, not points.
    case RT_XP: PlayerInventory::AddXPDirectly(static_cast<float>(reward)); return PlayerInventory::SaveXP();
    case RT_PLANE_REAL_MODEL_1:
    case RT_PLANE_REAL_MODEL_2:
    // Nothing is credited for a real model; the player is taken to the contact page instead.
    case RT_PLANE_REAL_MODEL_3: return GuiMainMenu::ActivateMenuPage(eGuiMenuPageType::GMP_SHOP_EVENT_PLAYER_CONTACT);
    case RT_DOUBLE_COINS: BonusParticler::s_auto_pick_up_airplane = true; return BuyPersistantReward();
    case RT_NO_ADS:
      QyrAds::HideBannerAds();
      // Set here so that it takes effect now, not at the next load of the persistent rewards.
      QyrAds::s_no_ads_purchased = true;
      return BuyPersistantReward();
    case RT_NO_INTER_ADS:
      // If it was already set, there is nothing left to hide or record.
      if (std::exchange(QyrAds::s_no_inter_ads_purchased, true)) return;
      QyrAds::HideBannerAds();
      return BuyPersistantReward();
    default:
      // Types not handled above, such as `RT_NONE`, pay nothing.
      if (IsPlane(reward_type)) BuyPersistantReward();
  }
}

void Reward::SetStateFromAchievementFlags(AchievementEx* event, int index) {
  // The reward then stays as it was, and an unlinked one is paid without a record.
  if (!event || index == -1) return;
  m_achievement = event;
  // `Relink` looks the event up by this identifier.
  m_event_id = event->achievement_type == eAchievementType::AT_EVENT ? event->GetIdentifier() : "";
  m_index = index;
  m_claimed = event->HasEventFlag(ClaimedFlag(index));
}

void Reward::SaveStateToAchievementFlags() const {
  if (!m_achievement || m_index == -1) return;
  // Writes both states, so an unclaimed reward also clears a flag left from before.
  if (m_claimed) {
    m_achievement->SetEventFlag(ClaimedFlag(m_index));
  } else {
    m_achievement->ClearEventFlag(ClaimedFlag(m_index));
  }
  m_achievement->SaveFlags();
}

void Reward::RewardLoadStateOLD(std::string_view state_name) {
  // The condition is part of the key: for a state named x and a condition of 500 it is
  // ach_claimed_reward_x_500.
  m_claimed = CloudPrefsWrapper::GetBool(fmt::format("ach_claimed_reward_{}_{}", state_name, condition));
}

void RewardsPackage::Describe(Type<RewardsPackage>& type) {
  type.Field("rewards_list", &RewardsPackage::rewards_list)
      .Field("m_score_position", &RewardsPackage::m_score_position);
}

void RewardsPackage::ClaimRewardsPackage() {
  for (Reward& reward : rewards_list) reward.ClaimReward();
}

float RewardsPackage::GetProgressBarValue(int progress) const {
  constexpr float kSections = 3;
  if (rewards_list.empty()) return 0;
  const int first = rewards_list.front().condition;
  // When all rewards are due at the same point, the bar is one straight run: 50 of 200 gives 0.25.
  if (first > 0 && std::ranges::count(rewards_list, first, &Reward::condition) == std::ssize(rewards_list)) {
    return InverseLerp(0, first, progress);
  }
  int from = 0;
  for (std::size_t reached = 0; reached < rewards_list.size(); ++reached) {
    const int to = rewards_list[reached].condition;
    // Otherwise each reward has a third of the bar, and conditions must rise along the list. With
    // 100, 300 and 600, a progress of 200 is one full section and half of the second: 1.5 / 3 =
    // 0.5.
    if (progress < to) return Clamp01((reached + InverseLerp(from, to, progress)) / kSections);
    from = to;
  }
  return 1;
}

void RewardsPackage::SetStateFromAchievementFlags(AchievementEx* event) {
  // The position picks the flag, so reordering a list moves the claimed marks to other rewards.
  for (int index = 0; Reward & reward : rewards_list) reward.SetStateFromAchievementFlags(event, index++);
}

void RewardsPackage::SaveStateToAchievementFlags() const {
  for (const Reward& reward : rewards_list) reward.SaveStateToAchievementFlags();
}

bool RewardsPackage::RewardsPackageLoadStateOLD(std::string_view state_name) {
  // All are loaded before the question below is asked, as `any_of` may stop early.
  for (Reward& reward : rewards_list) reward.RewardLoadStateOLD(state_name);
  return std::ranges::any_of(rewards_list, &Reward::m_claimed);
}

}  // namespace vantora
