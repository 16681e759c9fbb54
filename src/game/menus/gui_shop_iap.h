#pragma once

#include <functional>

#include "engine/world/component.h"

namespace vantora {

/// Covers the screen while a real-money purchase is under way. The scene stores it inactive.
class GuiBillingDialog : public Component {
 public:
  static void Describe(Type<GuiBillingDialog>& type);

  Ref<Object> buy_button;  ///< Always hidden, as is the other.
  Ref<Object> cancel_button;

  static inline Ref<GuiBillingDialog> s_instance;

  static void ShowDialog();
  static void HideDialog();
  static bool IsActive();

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;
  void Init() { s_instance = this; }
};

/// The store page. It lives for the whole run, and opens over the menu or over a mission.
class GuiShopIAP : public Component {
 public:
  static void Describe(Type<GuiShopIAP>& type);

  Ref<Object> wait_init_panel_go;  ///< Shown until the store is ready.
  Ref<GuiBillingDialog> gui_billing_dialog;
  Ref<Object> ingame_background;  ///< Shown only over a mission, as is the header.
  Ref<Object> ingame_header;      ///< The way back into the mission.

  static inline Ref<GuiShopIAP> s_instance;
  static inline std::function<void()> s_iap_hide_callback;

  /// `on_hide`, if any, runs once when the page next closes.
  static void ShowShopIAP(std::function<void()> on_hide = {});
  static void HideShopIAP();
  /// Gives the key selection to the header's way back, in place of the first thing for sale.
  static void SelectWayBackToMission();
  static void ShopIAPUpdateGui();

  void Init();
  void OnStart() override;
  void OnFrame() override;
};

// Markers for the objects of the store pages.
class GuiShopCoins : public Component {};
class GuiShopGeneric : public Component {};
class GuiShopDailyRewards : public GuiShopGeneric {};
class GuiShopEventPoints : public GuiShopGeneric {};
class GuiShopPlaneIcon : public Component {};
class GuiShopWeapon : public Component {};

}  // namespace vantora
