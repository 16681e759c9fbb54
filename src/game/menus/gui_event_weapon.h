#pragma once

#include "engine/world/component.h"
#include "game/player/special_weapon_type.h"

namespace vantora {

class AchievementEx;
class PlayerSpecialWeapon;
class UISprite;
class UITexture;

/// The icons of the weapons that an event imposes or, failing those, of its rule, its target or its plane.
class GuiEventWeapon : public Component {
 public:
  static void Describe(Type<GuiEventWeapon>& type);

  Ref<UITexture> icon_ui_texture;
  Ref<UISprite> icon_weapon_ui_sprite;                   ///< For one weapon.
  std::vector<Ref<UISprite>> icon_2_weapons_ui_sprites;  ///< Neither list is used unless both are set.
  Ref<Object> icon_2_weapons_arrows;                     ///< Shown when the weapons take turns.
  std::vector<Ref<UISprite>> icon_3_weapons_ui_sprites;
  Ref<Object> icon_3_weapons_arrows;
  bool weapons_only = false;
  bool always_unlocked = false;
  bool in_game = false;  ///< Takes the weapons from the plane that is flown.

  void SetAchievement(Ref<AchievementEx> event) { m_achievement = event; }
  void UpdateGui();
  Ref<UISprite> GetWeaponSprite(eSpecialWeaponType weapon_type, int position) const;

 private:
  bool IsAvailable() const;
  void HideWeapons();
  void ShowWeapons();
  void ShowRuleIcon(bool available);
  Ref<UISprite> FormationSprite(eSpecialWeaponType formation) const;
  Ref<PlayerSpecialWeapon> FindWeapon(eSpecialWeaponType weapon_type, int position) const;

  Ref<AchievementEx> m_achievement;
};

}  // namespace vantora
