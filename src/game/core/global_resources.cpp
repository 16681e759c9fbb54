/*
 * Two components that hold shared assets for the whole run, each on an object that is marked to be
 * kept and then switched off. `GlobalResources` answers icon lookups through static getters, which
 * all go through `FindIcon`; `PreloadSharedResources` has no lookups and merely holds references.
 * The first instance to be created wins, and one that a later scene brings destroys its object.
 */
#include "game/core/global_resources.h"

#include "engine/audio/sound.h"
#include "engine/base/class_state.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(GlobalResources);
VANTORA_CLASS_STATE(GlobalResources, ClassState::StartingValues(GlobalResources::s_instance));
VANTORA_COMPONENT(PreloadSharedResources);
VANTORA_CLASS_STATE(PreloadSharedResources,
                    ClassState::StartingValues(PreloadSharedResources::s_undestroyable_instance));

namespace {

// The table and its key are passed as pointers to members, so one search serves the four entry
// types. The first match wins: if two entries list the same key, the second is never reached. The
// result is also none before `GlobalResources` has been created.
template <class Entry, class Key>
Ref<Texture> FindIcon(std::vector<Entry> GlobalResources::*table, Key Entry::*key, Key wanted) {
  if (!GlobalResources::s_instance) return nullptr;
  for (const Entry& entry : GlobalResources::s_instance.Get()->*table) {
    if (entry.*key == wanted) return entry.icon;
  }
  return nullptr;
}

// The single component allowed is the one being checked; a second would be switched off along with
// it.
void CheckOwnObject(const Object& object, std::vector<std::string>& problems) {
  if (object.Components().size() > 1) problems.push_back("it switches its object off, so it needs one of its own");
}

}  // namespace

void GlobalResources::EventIcon::Describe(Type<EventIcon>& type) {
  type.Field("icon", &EventIcon::icon).Field("enemy_type", &EventIcon::enemy_type);
}

void GlobalResources::RewardIcon::Describe(Type<RewardIcon>& type) {
  type.Field("icon", &RewardIcon::icon).Field("reward_type", &RewardIcon::reward_type);
}

void GlobalResources::AirplaneIcon::Describe(Type<AirplaneIcon>& type) {
  type.Field("icon", &AirplaneIcon::icon).Field("airplane_type", &AirplaneIcon::airplane_type);
}

void GlobalResources::EventFlagIcon::Describe(Type<EventFlagIcon>& type) {
  type.Field("icon", &EventFlagIcon::icon).Field("event_icon_type", &EventFlagIcon::event_icon_type);
}

void GlobalResources::Describe(Type<GlobalResources>& type) {
  type.Field("event_icons", &GlobalResources::event_icons)
      .Field("reward_icons", &GlobalResources::reward_icons)
      .Field("airplane_icons", &GlobalResources::airplane_icons)
      .Field("event_flag_icons", &GlobalResources::event_flag_icons);
}

Ref<Texture> GlobalResources::GetEventIcon(eEnemyType type) {
  return FindIcon(&GlobalResources::event_icons, &EventIcon::enemy_type, type);
}

Ref<Texture> GlobalResources::GetRewardIcon(RewardType type) {
  return FindIcon(&GlobalResources::reward_icons, &RewardIcon::reward_type, type);
}

Ref<Texture> GlobalResources::GetAirplaneIcon(PlayerPlaneType type) {
  return FindIcon(&GlobalResources::airplane_icons, &AirplaneIcon::airplane_type, type);
}

Ref<Texture> GlobalResources::GetEventFlagIcon(EventIconType type) {
  return FindIcon(&GlobalResources::event_flag_icons, &EventFlagIcon::event_icon_type, type);
}

// A later copy goes before it touches `s_instance`, so the tables of the first stay in use. Being
// switched off does not hinder the getters, which only read the tables through `s_instance`.
void GlobalResources::OnCreate() {
  if (s_instance) return Destroy(&GetObject());
  s_instance = this;
  GetObject().KeepAcrossScenes();
  GetObject().SetActive(false);
}

void GlobalResources::CheckContent(std::vector<std::string>& problems) const { CheckOwnObject(GetObject(), problems); }

void PreloadSharedResources::Describe(Type<PreloadSharedResources>& type) {
  type.Field("textures", &PreloadSharedResources::textures)
      .Field("sounds", &PreloadSharedResources::sounds)
      .Field("materials_load", &PreloadSharedResources::materials_load);
}

void PreloadSharedResources::OnCreate() {
  // What is remembered is the object, not the component, and it is compared with this one's own,
  // so a repeated call on the kept object does not destroy it.
  if (s_undestroyable_instance && s_undestroyable_instance != &GetObject()) return Destroy(&GetObject());
  s_undestroyable_instance = GetObject();
  GetObject().KeepAcrossScenes();
  GetObject().SetActive(false);
}

void PreloadSharedResources::CheckContent(std::vector<std::string>& problems) const {
  CheckOwnObject(GetObject(), problems);
}

}  // namespace vantora
