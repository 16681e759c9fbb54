#pragma once

#include "engine/math/color.h"
#include "engine/world/component.h"
#include "game/scripting/tutorial_action_type.h"

namespace vantora {

class Camera;
class destroyable;
class GuiHudWeaponSelectionDynamic;
class GuiHudWeaponSlot;
class GuiPauseMenu;
class GuiPlaneSelection;
class GuiRevive;
class GuiShop;
class PlayerSpecialWeapon;
class UIAtlas;
class UIClipPanel;
class UILabel;
class UISlider;
class UISprite;
class UITexture;
class UITween;
class UITweenAlpha;
class UIWidget;

/// The display of a mission, and the way to its dialogs. There is one for the whole run. The class-level operations do
/// nothing without it, and a reference that is none just switches its feature off.
class GuiHud : public Component {
 public:
  static void Describe(Type<GuiHud>& type);

  static inline Ref<GuiHud> s_instance;
  static inline bool s_need_update = false;
  static inline float s_weapon_selection_time_scale = 1;

  Ref<UIWidget> safe_area;  ///< Anchored "screen fill"; fitted to the safe area when a mission starts.
  Ref<UILabel> score_label;
  Ref<UISlider> score_progress;
  Ref<UITexture> score_event_texture;  ///< What the event counts, or the score icon.
  Ref<UILabel> coins_label;
  Ref<UILabel> lifes_label;
  Ref<UILabel> score_mp_label;            ///< Its parent is the multiplier's group.
  Ref<UITween> tutorial_tween;            ///< On the hint's root; bind its end to `OnTutorialTweenFinished`.
  std::vector<Ref<Object>> tutorial_gos;  ///< By `TutorialActionType`; the first is never shown.
  /// Shown in the bombing lesson while a finger is down: a bomb takes a new touch, and the world waits for it.
  Ref<Object> tutorial_lift_hint;
  Ref<UISlider> health_progress;
  Ref<UIWidget> health_root_widget;
  Ref<UISprite> screen_fade;
  Ref<GuiRevive> gui_revive;
  Ref<GuiPauseMenu> gui_pause_menu;
  Ref<Object> buy_gems_dialog;
  std::vector<Ref<Object>> iap_shop_buttons;  ///< The first gets the key selection back from the store.
  Ref<GuiShop> gui_shop;
  Ref<GuiPlaneSelection> gui_plane_selection;
  Ref<UIWidget> weapon_selection;  ///< If set, this button replaces all the weapon slots.
  Ref<GuiHudWeaponSelectionDynamic> weapon_selection_dynamic;
  Ref<UIWidget> bomb_reloading;
  Ref<Object> loading_root;
  Ref<UIClipPanel> hud_icons_ui_panel;           ///< Fades in when play starts.
  std::vector<Ref<Object>> buttons_layout_list;  ///< By `eButtonLayout`. Store them active, or their slots are missed.
  std::vector<Ref<UIAtlas>> controllers_atlas_list;  ///< By `ControllerType`.
  Ref<UIAtlas> controller_atlas_ref;                 ///< What controller icons use; it forwards to one of the above.
  Ref<Object> cursor_panel;
  Ref<Object> enemy_health_root;       ///< An inactive bar to copy, with a slider in it.
  Ref<Object> borders_18_9_root;       ///< For screens wider than 1.8 : 1.
  Ref<Object> borders_9_18_root;       ///< For screens narrower than 0.53 : 1.
  Ref<UITweenAlpha> player_hit_tween;  ///< Must end at alpha 0.

  // Redrawing

  static void Invalidate() { s_need_update = true; }
  static void UpdateGuiIfNeeded();
  /// While the display is switched off, the request stays.
  static void UpdateGui();

  // A mission's start and end

  void StartInit();
  void UpdateButtonsLayout();
  static void ShowShop();
  static void GameStartedFromShop();
  static void ShowLoading();

  // Things shown in flight

  static void AddEnemyHealthHud(destroyable* enemy);
  static void RemoveEnemyHealthHud(destroyable* enemy);
  static void ClearEnemyHealthHud();
  /// Hints are pictures: the text is not shown.
  void ShowTutorialText(TutorialActionType action, std::string_view text);
  void HideTutorialText();
  void OnTutorialTweenFinished();
  static void ShowPlayerHit();
  static void SetScreenFadeColor(Color color);
  static void ShowBombReloadBar(bool show);
  static void ShowCursor();
  static void HideCursor();
  static void UpdateControllerButtons();

  // Weapons

  void SetGuiWeapon(int slot_ix, PlayerSpecialWeapon* weapon);
  void WeaponActivated(PlayerSpecialWeapon* weapon);
  void OnWeaponSelectionClick();
  static void ShowWeaponSelectionDynamic();
  void ShowWeaponSelectionDynamicInternal();
  static void HideWeaponSelectionDynamic();
  static bool IsWeaponSelectionDynamicActive();

  // Dialogs

  static void ShowPlaneSelection();
  static void HidePlaneSelection();
  static void PlaneSelectionUpdateGui();
  static void PlaneSelectionUpdateFirepowerGui();
  static void PlaneSelectionActivateMainWeapon();
  static void PlaneSelectionSelectBuyPlayButton();
  /// These two work without a display.
  static void ShowSettings();
  static void HideSettings();
  static void ShowBuyGemsDialog();
  static void HideBuyGemsDialog();
  static void ShowRevive();
  static void HideRevive();
  static void ShowPauseMenu();
  static void SetPauseMenuAlpha(float alpha);
  void OnShowShopIAPClick();
  void OnShopIAPHideCallback();
  void OnBuyCoinsBack();
  void OnShowSettingsClick() { ShowSettings(); }
  void OnHideSettingsClick() { HideSettings(); }

  void OnCreate() override;
  void OnStart() override;
  void OnLateFrame() override;
  void OnAppPause(bool paused) override;
  void OnAppFocus(bool focused) override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  struct EnemyHealthHud {
    Ref<destroyable> m_enemy_destroyable;  ///< None while the bar is free.
    Ref<Object> m_enemy_health_root;
    Ref<UISlider> m_enemy_health_slider;
    Ref<UILabel> m_enemy_health_label;
  };

  /// A member of the display, or none without one.
  template <class T>
  static Ref<T> Part(Ref<T> GuiHud::*member) {
    return s_instance ? s_instance.Get()->*member : nullptr;
  }

  /// Opens the pause menu for a player who has left the game for now, unless something else already holds the world.
  void PauseForAbsence();
  void ShowLiftHint();
  void CreateEnemyHealthPool();
  /// For none, the first free one.
  EnemyHealthHud* FindEnemyHealthBar(const destroyable* enemy);
  void PlaceEnemyHealthBar(EnemyHealthHud& bar, const Camera& game_camera);
  void FitSafeArea();
  void HoldTheWorldWhileItStandsStill();
  void ShowWeaponSelectionButton();
  void ShowBorders();
  void ShowEventIcon();
  void Redraw();
  void RedrawScore();
  void RedrawHealth();
  Routine FadeInIconsCR();
  Routine FadeOutLoadingMusicCR();
  Routine WeaponSelectionCR();
  Routine SelectStoreButtonCR();
  Routine SelectBuyPlayButtonCR();

  std::vector<Ref<GuiHudWeaponSlot>> m_gui_hud_weapons;
  Ref<Camera> m_ui_camera;
  static constexpr int kFramesBeforeHolding = 2;
  int m_frames_still = 0;  ///< Up to `kFramesBeforeHolding`.
  std::vector<EnemyHealthHud> m_enemy_health_hud;
  bool m_show_event_progress = false;
  bool m_wait_hide_tutorial_finish = false;
  float m_finger_held = 0;  ///< Real seconds that a finger has been down in the bombing lesson.
};

}  // namespace vantora
