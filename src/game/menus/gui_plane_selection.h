#pragma once

#include "engine/math/color.h"
#include "engine/world/component.h"
#include "game/player/weapon_slot_type.h"

namespace vantora {

class PlayerPlaneModel;
class UIScrollCentring;
class UICheckToggle;
class UILabel;
class UITween;
class UIWidget;

/// One place of the plane carousel.
class GuiPlaneItem : public Component {
 public:
  static void Describe(Type<GuiPlaneItem>& type);

  int plane_ix = -1;  ///< In the player's list of models; handed out whenever the carousel opens.
};

/// The carousel on which the plane to fly is picked or bought, with the real plane firing its weapons behind it.
class GuiPlaneSelection : public Component {
 public:
  /// A weapon that the preview fires in its turn.
  struct WeaponPreviewInfo {
    static void Describe(Type<WeaponPreviewInfo>& type);

    eWeaponSlotType slot_type = eWeaponSlotType::WST_ACTIVE;  ///< WST_MAIN is a turn of the main gun alone.
    int weapon_ix = 0;
  };

  static void Describe(Type<GuiPlaneSelection>& type);

  std::vector<WeaponPreviewInfo> weapon_preview_list;
  Ref<UIScrollCentring> plane_selection_scroll_center;  ///< On a grid with a `GuiPlaneItem` child for every model.
  Vec3 plane_offset;
  Vec3 plane_drag_scale = kOne;                     ///< How the plane moves with the centred item's world x.
  std::vector<Ref<UICheckToggle>> toggle_list;      ///< A dot for each item, in a grid.
  std::vector<Ref<UIWidget>> firepower_stars_list;  ///< One for every ten levels, in a grid.
  Color firepower_stars_silver_color;
  Color firepower_stars_gold_color;  ///< For skins.
  Ref<Object> buy_button_root;       ///< Asks first: the plane is bought only by the confirmation's own button.
  Ref<Object> buy_button_effect;     ///< Shown while the plane can be afforded.
  /// The buy button's words, and those that take their place while the plane costs more than the player has: a
  /// dimmed button that does nothing would not say why.
  Ref<Object> buy_caption;
  Ref<Object> short_of_money_caption;
  Ref<Object> upgrade_button_root;         ///< The PLAY button.
  Ref<Object> firepower_upgrade_btn_root;  ///< Without effect.
  Ref<Object> locked_root;                 ///< Any plane that is not owned.
  Ref<Object> locked_2_root;               ///< A base plane that is not owned.
  Ref<Object> locked_skin_root;
  Ref<Object> unlocked_root;  ///< A base plane that is owned.
  Ref<Object> unlocked_skin_root;
  Ref<Object> airplane_1_root;  ///< Any base plane.
  Ref<Object> airplane_1_skin_root;
  Ref<UILabel> airplane_name;
  Ref<UILabel> airplane_name_skin;
  Ref<UILabel> airplane_name_with_stars;  ///< Used instead while each plane has its own firepower.
  Ref<UILabel> airplane_name_skin_with_stars;
  Ref<Object> exit_to_menu_button_root;  ///< Shown when the event needs a plane that is not owned.
  Ref<UILabel> label_price;
  Ref<UILabel> label_rmb_price;  ///< Always hidden.
  Ref<Object> icon_coins;
  Ref<Object> icon_gems;
  Ref<Object> prev_button;
  Ref<Object> next_button;
  Ref<UICheckToggle> skin_toggle;  ///< Without effect, as is its root.
  Ref<Object> skin_toggle_root;
  Ref<UITween> buttons_position_tween;   ///< From the layout for an owned plane to that for one on sale.
  bool in_game_plane_selection = false;  ///< It belongs to the pre-flight shop.
  Color scroll_point_color_enabled;
  Color scroll_point_color_disabled;
  Color scroll_point_skin_color_enabled;
  Color scroll_point_skin_color_disabled;
  static inline int s_planes_cnt = 7;

  void OnFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

  void ShowPlaneSelection();
  /// Stores the choice.
  void HidePlaneSelection();
  void UpdateGui();
  void UpdateFirepowerGui();
  /// Starts the weapon preview over.
  void ActivateMainWeapon();
  /// Owned planes first, then those on sale, then skins.
  void ReorderSelectionItems();
  /// The plane's place in the carousel, or -1.
  int GetSortedIx(int plane_ix) const;
  void SelectionScrollCenter(int plane_ix, int offset, bool jump = false);
  /// Makes the selected plane the flown one.
  void UpdatePlaneModel(bool skin_change = false);
  void OnSelectPrevPlane() { SelectionScrollCenter(m_sel_plane_ix, -1); }
  void OnSelectNextPlane() { SelectionScrollCenter(m_sel_plane_ix, 1); }
  /// The Buy button: shows the confirmation.
  void AskToBuy();
  /// The confirmation's No, or going back from it.
  void KeepMoney();
  /// The confirmation's Buy.
  void BuyItem();
  void OnBuyFinishedCB(bool bought);

 private:
  void ChoosePlaneForMission();
  Ref<UICheckToggle> Dot(int sorted_ix) const;
  void DrawDots();
  void DrawButtons(const PlayerPlaneModel& plane);
  void DrawDecorations(const PlayerPlaneModel& plane);
  void DrawName(const PlayerPlaneModel& plane);
  void DrawPrice(const PlayerPlaneModel& plane);
  void ShowPrice(const PlayerPlaneModel& plane, UILabel* price, Object* coins, Object* gems);
  Ref<Object> MakeConfirmation();
  void DrawArrows();
  void FollowCarousel(Object& centered);
  void UpdateWeaponPreview();
  void HandleDirectionInput();

  int m_sel_plane_ix = 0;
  Vec3 m_player_start_pos;
  int m_weapon_preview_ix = 0;
  float m_weapon_preview_timer = 0;
  bool m_first_frame = true;
  int m_selectable_planes_cnt = 0;
  int m_first_scroll_frames_cnt = 2;
  int m_offered_plane_ix = -1;  ///< The plane whose price the buy button last showed.
  /// Asks whether to buy the plane, over the shop, selecting its No: the template "shop/confirm_purchase", made when
  /// first asked. A plane is the savings of many missions, and Buy takes the key selection whenever one is on show, so
  /// a player who paused there while browsing and pressed on to take off would buy it with the next press.
  Ref<Object> m_confirmation;
};

}  // namespace vantora
