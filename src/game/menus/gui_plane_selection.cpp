/*
 * Runs the hangar, a carousel in which the player looks at planes, buys them and picks one to fly.
 * A plane is named by its index in the player's model list or by its place in the carousel.
 * OnFrame follows the carousel and puts a new choice in m_sel_plane_ix; UpdatePlaneModel then
 * copies it to player_controller::s_plane_model_ix and redraws. Drawing reads the flown plane, so
 * a choice shows only after that copy. ShowPlaneSelection must come first, since it loads the
 * stored choice and assigns planes to places; HidePlaneSelection saves the choice.
 */
#include "game/menus/gui_plane_selection.h"

#include <algorithm>
#include <numeric>

#include "engine/base/class_state.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/ui/ui_check_toggle.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_scroll_centring.h"
#include "engine/ui/ui_tween.h"
#include "engine/world/asset.h"
#include "engine/world/type.h"
#include "game/core/input_my.h"
#include "game/core/missions.h"
#include "game/hud/gui_hud.h"
#include "game/hud/hud_helpers.h"
#include "game/menus/gui_airplane.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_shop.h"
#include "game/online/billing_item.h"
#include "game/online/billing_system.h"
#include "game/player/object_list.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"

namespace vantora {
namespace {

// ShowPlaneSelection reads it and HidePlaneSelection writes it, as the name of the enum value.
constexpr std::string_view kChoiceItem = "last_selected_plane_type";
/// Far enough to the side for the level to be out of the picture.
constexpr float kPreviewX = 1000;
constexpr float kPreviewTurnTime = 4;
constexpr int kLevelsPerStar = 10;
constexpr int kMostStars = 6;
// In UTF-16 units: a name of 8 gets the extra room before its stars, one of 9 does not.
constexpr std::size_t kShortName = 8;

Ref<PlayerPlaneModel> Model(int plane_ix) {
  return EntryAt(player_controller::s_instance->plane_models_list, plane_ix);
}

Ref<PlayerPlaneModel> BaseOf(const PlayerPlaneModel& skin) {
  return player_controller::s_instance->GetPlayerPlaneModel(skin.main_plane_type);
}

bool FitsEvent(const PlayerPlaneModel& plane) {
  // The main plane type is compared, so skins of the prescribed plane fit as well.
  return !Achievements::EventAirplaneSpecific() ||
         plane.GetMainPlaneType() == Achievements::s_event_playing->airplane_type;
}

/// Lower comes first in the carousel.
int SortGroup(const PlayerPlaneModel& plane) {
  // During an event bound to one plane only the fit counts. Otherwise it is 0 for what is owned or
  // free, 1 for planes on sale, 2 for skins whose plane is bought, and 3 for skins whose plane is
  // not.
  if (Achievements::EventAirplaneSpecific()) return FitsEvent(plane) ? 0 : 1;
  if (plane.IsPurchasedOrFree()) return 0;
  if (!plane.IsSkin()) return 1;
  return BaseOf(plane) && BaseOf(plane)->IsPurchased() ? 2 : 3;
}

/// A skin goes on sale once its plane is bought.
bool IsSelectable(const PlayerPlaneModel& plane) {
  if (!FitsEvent(plane)) return false;
  // Planes not yet bought pass too, so that they can be looked at and bought here.
  if (!plane.IsSkin() || plane.IsPurchased()) return true;
  const Ref<PlayerPlaneModel> base = BaseOf(plane);
  return base && base->IsPurchased() && base->HasSkins();
}

int PlaneIxOf(const Object& item) {
  const Ref<GuiPlaneItem> plane_item = item.Get<GuiPlaneItem>();
  return plane_item ? plane_item->plane_ix : -1;
}

Ref<UILayout> GridOf(const Component* cell) { return cell ? cell->GetObject().GetAbove<UILayout>() : nullptr; }

}  // namespace

VANTORA_COMPONENT(GuiPlaneItem);

void GuiPlaneItem::Describe(Type<GuiPlaneItem>& type) { type.Field("plane_ix", &GuiPlaneItem::plane_ix); }

void GuiPlaneSelection::WeaponPreviewInfo::Describe(Type<WeaponPreviewInfo>& type) {
  type.Field("slot_type", &WeaponPreviewInfo::slot_type).Field("weapon_ix", &WeaponPreviewInfo::weapon_ix);
}

VANTORA_COMPONENT(GuiPlaneSelection);
VANTORA_CLASS_STATE(GuiPlaneSelection, ClassState::StartingValues(GuiPlaneSelection::s_planes_cnt));

void GuiPlaneSelection::Describe(Type<GuiPlaneSelection>& type) {
  using Self = GuiPlaneSelection;
  type.Field("weapon_preview_list", &Self::weapon_preview_list)
      .Field("plane_selection_scroll_center", &Self::plane_selection_scroll_center)
      .Field("plane_offset", &Self::plane_offset)
      .Field("plane_drag_scale", &Self::plane_drag_scale)
      .Field("toggle_list", &Self::toggle_list)
      .Field("firepower_stars_list", &Self::firepower_stars_list)
      .Field("firepower_stars_silver_color", &Self::firepower_stars_silver_color)
      .Field("firepower_stars_gold_color", &Self::firepower_stars_gold_color)
      .Field("buy_button_root", &Self::buy_button_root)
      .Field("buy_button_effect", &Self::buy_button_effect)
      .Field("buy_caption", &Self::buy_caption)
      .Field("short_of_money_caption", &Self::short_of_money_caption)
      .Field("upgrade_button_root", &Self::upgrade_button_root)
      .Field("firepower_upgrade_btn_root", &Self::firepower_upgrade_btn_root)
      .Field("locked_root", &Self::locked_root)
      .Field("locked_2_root", &Self::locked_2_root)
      .Field("locked_skin_root", &Self::locked_skin_root)
      .Field("unlocked_root", &Self::unlocked_root)
      .Field("unlocked_skin_root", &Self::unlocked_skin_root)
      .Field("airplane_1_root", &Self::airplane_1_root)
      .Field("airplane_1_skin_root", &Self::airplane_1_skin_root)
      .Field("airplane_name", &Self::airplane_name)
      .Field("airplane_name_skin", &Self::airplane_name_skin)
      .Field("airplane_name_with_stars", &Self::airplane_name_with_stars)
      .Field("airplane_name_skin_with_stars", &Self::airplane_name_skin_with_stars)
      .Field("exit_to_menu_button_root", &Self::exit_to_menu_button_root)
      .Field("label_price", &Self::label_price)
      .Field("label_rmb_price", &Self::label_rmb_price)
      .Field("icon_coins", &Self::icon_coins)
      .Field("icon_gems", &Self::icon_gems)
      .Field("prev_button", &Self::prev_button)
      .Field("next_button", &Self::next_button)
      .Field("skin_toggle", &Self::skin_toggle)
      .Field("skin_toggle_root", &Self::skin_toggle_root)
      .Field("buttons_position_tween", &Self::buttons_position_tween)
      .Field("in_game_plane_selection", &Self::in_game_plane_selection)
      .Field("scroll_point_color_enabled", &Self::scroll_point_color_enabled)
      .Field("scroll_point_color_disabled", &Self::scroll_point_color_disabled)
      .Field("scroll_point_skin_color_enabled", &Self::scroll_point_skin_color_enabled)
      .Field("scroll_point_skin_color_disabled", &Self::scroll_point_skin_color_disabled);
  type.Watch("m_sel_plane_ix", &Self::m_sel_plane_ix)
      .Watch("m_selectable_planes_cnt", &Self::m_selectable_planes_cnt)
      .Message("UpdateGui", &Self::UpdateGui)
      .Message("OnSelectPrevPlane", &Self::OnSelectPrevPlane)
      .Message("OnSelectNextPlane", &Self::OnSelectNextPlane)
      .Message("AskToBuy", &Self::AskToBuy)
      .Message("KeepMoney", &Self::KeepMoney)
      .Message("BuyItem", &Self::BuyItem);
}

// Opening and closing

void GuiPlaneSelection::ShowPlaneSelection() {
  GetObject().SetActive(true);
  // Drawing and key selection wait for the first OnFrame.
  m_first_frame = true;
  // Frames in which OnFrame jumps to the flown plane instead of following the carousel.
  m_first_scroll_frames_cnt = 2;

  const Ref<player_controller> player = player_controller::s_instance;
  const auto stored = ParseEnum<PlayerPlaneType>(CloudPrefsWrapper::GetString(kChoiceItem, "PPT_NONE"));
  // A name that does not parse, or a negative index for the plane, falls back to index 0.
  player_controller::s_plane_model_ix = stored ? std::max(player->GetPlayerPlaneModelIndex(*stored), 0) : 0;
  player->LoadPlaneModelsState();
  ReorderSelectionItems();

  // Only x changes. OnFrame places the plane relative to this point for as long as the screen is
  // open.
  m_player_start_pos = WithX(player->GetObject().Position(), kPreviewX);
  player->GetObject().SetPosition(m_player_start_pos);
  PlayerSpecialWeapon::s_main_menu_preview = true;
  player->UpdatePlaneModel();
  if (in_game_plane_selection && Missions::s_main_menu_loaded) {
    gui_airplane::Deactivate();
  } else {
    gui_airplane::Activate();
  }
  // Has to run between loading the stored choice and copying the index to m_sel_plane_ix, because
  // it may pick another plane.
  if (in_game_plane_selection && !Missions::s_main_menu_loaded) ChoosePlaneForMission();
  m_sel_plane_ix = player_controller::s_plane_model_ix;
  ActivateMainWeapon();
}

void GuiPlaneSelection::ChoosePlaneForMission() {
  const Ref<player_controller> player = player_controller::s_instance;
  if (Achievements::EventAirplaneSpecific()) {
    const PlayerPlaneType prescribed = Achievements::s_event_playing->airplane_type;
    const Ref<PlayerPlaneModel> model = player->GetPlayerPlaneModel(prescribed);
    // A skin the player prefers for the prescribed plane is flown in its stead.
    const bool has_skin = model && model->m_prefered_skin_type != PlayerPlaneType::PPT_NONE;
    player->UpdatePlaneModelByType(has_skin ? model->m_prefered_skin_type : prescribed);
  } else if (!player->GetActivePlaneModel()->IsPurchasedOrFree()) {
    // A stored choice that is neither bought nor free is swapped before a mission.
    player->UpdatePlaneModelByType(PlayerPlaneType::PPT_CORSAIR);
  }
}

void GuiPlaneSelection::HidePlaneSelection() {
  const Ref<PlayerPlaneModel> plane = PlayerPlaneModel::Flown();
  // A plane prescribed by an event is not stored, or it would replace the player's own choice.
  if (!Achievements::EventAirplaneSpecific()) CloudPrefsWrapper::SetString(kChoiceItem, NameOf(plane->plane_type));
  // Comes before SavePlaneModelsState, so that what it changes in the models is there to be saved.
  plane->UpdatePreferedSkin();
  PlayerSpecialWeapon::s_main_menu_preview = false;
  player_controller::s_instance->ClearActiveWeapons();
  player_controller::s_instance->SavePlaneModelsState();
  Stats::s_airplane_type = plane->plane_type;
  // Its own flag has to go off: it lies under this object and would otherwise reappear with the
  // next ShowPlaneSelection.
  SetShown(m_confirmation, false);
  GetObject().SetActive(false);
}

// The carousel

void GuiPlaneSelection::ReorderSelectionItems() {
  // Counts empty entries as well, so it bounds plane indices and not the number of places.
  s_planes_cnt = static_cast<int>(player_controller::s_instance->plane_models_list.size());
  if (!plane_selection_scroll_center) return;
  std::vector<int> order(s_planes_cnt);
  std::iota(order.begin(), order.end(), 0);
  // Empty entries must be gone before the sort, which dereferences the model.
  std::erase_if(order, [](int plane_ix) { return !Model(plane_ix); });
  // Stable, so planes in one group keep their list order. For groups 0, 1, 0, 2 at indices 0 to 3
  // the order becomes 0, 2, 1, 3.
  std::ranges::stable_sort(order, {}, [](int plane_ix) { return SortGroup(*Model(plane_ix)); });

  m_selectable_planes_cnt = 0;
  const Object& carousel = plane_selection_scroll_center->GetObject();
  auto next = order.begin();
  // The objects stay where they are and only their plane_ix changes. A place left without a plane,
  // or with one that cannot be selected, is hidden along with its dot.
  for (int place = 0; place < carousel.ChildCount(); ++place) {
    const Ref<GuiPlaneItem> item = carousel.Child(place)->Get<GuiPlaneItem>();
    if (!item) continue;
    const bool filled = next != order.end();
    if (filled) item->plane_ix = *next++;
    const bool visible = filled && IsSelectable(*Model(item->plane_ix));
    SetShown(item, visible);
    SetShown(Dot(place), visible);
    m_selectable_planes_cnt += visible;
  }
  // Both rows are laid out again, now that the set of shown items may have changed.
  for (const Ref<UILayout>& grid : {GridOf(plane_selection_scroll_center), GridOf(Dot(0))}) {
    if (grid) grid->Reposition();
  }
}

int GuiPlaneSelection::GetSortedIx(int plane_ix) const {
  if (!plane_selection_scroll_center || plane_ix < 0) return -1;
  const Object& carousel = plane_selection_scroll_center->GetObject();
  for (int place = 0; place < carousel.ChildCount(); ++place) {
    // Searches by plane_ix because the sorted order is kept nowhere but in the carousel items.
    if (PlaneIxOf(*carousel.Child(place)) == plane_ix) return place;
  }
  return -1;
}

// Dots run parallel to the carousel: entry n belongs to child n.
Ref<UICheckToggle> GuiPlaneSelection::Dot(int sorted_ix) const { return EntryAt(toggle_list, sorted_ix); }

void GuiPlaneSelection::SelectionScrollCenter(int plane_ix, int offset, bool jump) {
  const int place = GetSortedIx(plane_ix);
  if (place < 0) return;
  const Ref<Object> item = plane_selection_scroll_center->GetObject().Child(place + offset);
  // A hidden neighbour, such as one past the selectable planes, leaves carousel and choice as they
  // are.
  if (!IsShown(item)) return;
  if (jump) {
    plane_selection_scroll_center->CenterOnJumpTo(item);
  } else {
    plane_selection_scroll_center->CenterOn(item);
  }
  // Only the choice moves here; the plane being flown changes in UpdatePlaneModel.
  if (Model(PlaneIxOf(*item))) m_sel_plane_ix = PlaneIxOf(*item);
}

void GuiPlaneSelection::CheckContent(std::vector<std::string>& problems) const {
  CheckSpendsOnPurpose(buy_button_root, "buy_button_root", problems);
}

void GuiPlaneSelection::OnFrame() {
  // The exchange clears the flag, so this runs once for each ShowPlaneSelection.
  if (std::exchange(m_first_frame, false)) {
    UpdateGui();
    GuiHud::PlaneSelectionSelectBuyPlayButton();
  }
  // The grid and its scroll view need a frame or two to settle. This is counted here, not left to a routine, because
  // the jump must come before the carousel is followed in the same update, and routines run after it.
  const bool settling = m_first_scroll_frames_cnt > 0;
  // The flag is taken before the count goes down, so a count of 2 gives two frames of jumping, and
  // following starts in the third.
  if (settling) {
    --m_first_scroll_frames_cnt;
    SelectionScrollCenter(player_controller::s_plane_model_ix, 0, true);
    if (m_first_scroll_frames_cnt == 0)
      LogInfo("The hangar shows plane {}", NameOf(PlayerPlaneModel::Flown()->plane_type));
  }
  if (const auto centered = plane_selection_scroll_center ? plane_selection_scroll_center->CenteredObject() : nullptr) {
    if (!settling) FollowCarousel(*centered);
    // The plane slides with the centred item as it is dragged; with that item at x = 0 it rests at
    // the start position plus plane_offset.
    player_controller::s_player_transform->SetPosition(m_player_start_pos + plane_offset +
                                                       plane_drag_scale * centered->Position().x);
  }
  UpdateWeaponPreview();
  HandleDirectionInput();
}

// However hard it is flung, the carousel moves on by one plane.
void GuiPlaneSelection::FollowCarousel(Object& centered) {
  const int plane_ix = PlaneIxOf(centered);
  // Nothing to do for a child with no plane, for the plane already flown, or for an index out of
  // range.
  if (plane_ix < 0 || plane_ix == player_controller::s_plane_model_ix || plane_ix >= s_planes_cnt) return;
  const int reached = GetSortedIx(plane_ix);
  const int flown = GetSortedIx(player_controller::s_plane_model_ix);
  // With place 2 flown, reaching 5 asks for the next plane alone, while reaching 3 falls through
  // to the last cases and is taken as it is. The bound on flown + 1 keeps the step within the
  // count of selectable planes.
  if (flown >= 0 && reached > flown + 1 && flown + 1 < m_selectable_planes_cnt) {
    OnSelectNextPlane();
  } else if (reached >= 0 && reached < flown - 1) {
    OnSelectPrevPlane();
  } else if (centered.IsActiveSelf()) {
    m_sel_plane_ix = plane_ix;
    UpdatePlaneModel();
  } else {
    // The carousel is centred on a hidden item, so it is sent back to the current choice.
    SelectionScrollCenter(m_sel_plane_ix, 0);
  }
}

// Left and right belong to the weapon slots while the key selection is among them, and to the confirmation while it
// asks.
void GuiPlaneSelection::HandleDirectionInput() {
  if (IsShown(m_confirmation)) return;
  const Ref<Object> selection = UIInputCamera::selectedObjectQyr();
  // A key selection on the upgrade button does not block the arrows, nor does any selection while
  // the plane is not yet bought.
  if (selection && selection != upgrade_button_root && PlayerPlaneModel::Flown()->IsPurchasedOrFree()) return;
  const int direction = InputMy::GetAnyHorizontalAxisButton();
  const Ref<Object> arrow = direction < 0 ? prev_button : next_button;
  if (direction != 0 && arrow) arrow->Send("OnClick");
}

// The plane

void GuiPlaneSelection::UpdatePlaneModel(bool) {
  // Runs while the old plane is still the flown one; the index moves on the next line.
  if (PlayerInventory::s_instance) PlayerInventory::s_instance->DeactivateAllWeapons();
  player_controller::s_plane_model_ix = m_sel_plane_ix;
  player_controller::s_instance->UpdatePlaneModel();
  ActivateMainWeapon();
  UpdateGui();
  if (GuiShop::s_instance) GuiShop::s_instance->UpdateGui();

  const Ref<Object> selection = UIInputCamera::selectedObjectQyr();
  // Having nothing selected counts as usable on an owned plane. A plane on sale moves the
  // selection to the buy or play button, unless the coins button holds it.
  const bool selection_usable = PlayerPlaneModel::Flown()->IsPurchasedOrFree() && (!selection || selection->IsActive());
  if (!selection_usable && !GuiShop::IsCoinsButtonSelected()) GuiHud::PlaneSelectionSelectBuyPlayButton();
}

void GuiPlaneSelection::ActivateMainWeapon() {
  // Back to the first entry with a fresh timer, so a new plane starts its preview from the
  // beginning.
  m_weapon_preview_ix = 0;
  m_weapon_preview_timer = 0;
  player_controller::s_instance->DeactivateAllTemporalShields();
  PlayerPlaneModel::Flown()->ActivateMainOrEventWeaponExceptTailGunner();
}

void GuiPlaneSelection::UpdateWeaponPreview() {
  if (weapon_preview_list.size() < 2 || PlayerSpecialWeapon::IsSuperWeaponDisabledByEvent()) return;
  m_weapon_preview_timer += Clock::Delta();
  if (m_weapon_preview_timer <= kPreviewTurnTime) return;
  m_weapon_preview_timer = 0;
  // Wraps round: three entries run 0, 1, 2, 0.
  m_weapon_preview_ix = (m_weapon_preview_ix + 1) % std::ssize(weapon_preview_list);

  const WeaponPreviewInfo& turn = weapon_preview_list[m_weapon_preview_ix];
  // A turn of the main slot activates nothing and just lets its time pass.
  if (turn.slot_type == eWeaponSlotType::WST_MAIN) return;
  const Ref<PlayerPlaneModel> plane = PlayerPlaneModel::Flown();
  if (const auto weapon = plane->GetSpecialWeaponOrReplacement(plane->GetSlotWeapon(turn.slot_type, turn.weapon_ix))) {
    // The attack time matches the length of the turn, and is set before the weapon starts.
    weapon->SetAttackTime(kPreviewTurnTime);
    weapon->ActivateWeapon();
  }
}

void GuiPlaneSelection::AskToBuy() {
  const PlayerPlaneModel& plane = *PlayerPlaneModel::Flown();
  // The dialog is made on first use; if its template is missing, no question is asked and nothing
  // is bought.
  if (plane.IsPurchasedOrFree() || !(m_confirmation || MakeConfirmation())) return;
  const auto part = [this](std::string_view path) { return m_confirmation->Find(path); };
  const auto label = [&part](std::string_view path) { return part(path) ? part(path)->Get<UILabel>() : nullptr; };
  SetText(label("Panel/Plane"), UILanguageTable::Get(NameOf(plane.plane_type)));
  // Filled in before the dialog is switched on, so it does not appear with the price of the plane
  // asked about before.
  ShowPrice(plane, label("Panel/Price"), part("Panel/Coin"), part("Panel/Gem"));
  // Its No takes the key selection as it appears, and its Buy waits for a press made on purpose after that.
  m_confirmation->SetActive(true);
  LogInfo("Asking whether to buy plane {}", NameOf(plane.plane_type));
}

// Made only when first asked for, so that a run that never asks has the same objects as before there was one.
Ref<Object> GuiPlaneSelection::MakeConfirmation() {
  const Ref<Object> look = Resources::LoadTemplate("shop/confirm_purchase");
  if (!look) return nullptr;
  m_confirmation = look->CopyUnder(GetObject());
  const auto button = [this](std::string_view path) {
    const Ref<Object> object = m_confirmation->Find(path);
    return object ? object->Get<UIPushButton>() : nullptr;
  };
  if (const Ref<UIPushButton> keep = button("Panel/Keep")) keep->on_click.Listen(this, [this] { KeepMoney(); });
  if (const Ref<UIPushButton> buy = button("Panel/Confirm")) {
    buy->deliberate = true;
    buy->on_click.Listen(this, [this] { BuyItem(); });
  }
  return m_confirmation;
}

void GuiPlaneSelection::KeepMoney() {
  if (!IsShown(m_confirmation)) return;
  m_confirmation->SetActive(false);
  // The dialog took the key selection, so it is handed back to the buy button.
  if (buy_button_root) buy_button_root->Send("OnSelectQyr");
}

void GuiPlaneSelection::BuyItem() {
  SetShown(m_confirmation, false);
  // The plane is read now; the screen is checked when the result comes, in case it is gone or
  // closed by then.
  BillingSystem::BuyItem(PlayerPlaneModel::Flown()->billing_item_type, [self = Ref(this)](bool bought) {
    if (self && self->IsRunning()) self->OnBuyFinishedCB(bought);
  });
}

void GuiPlaneSelection::OnBuyFinishedCB(bool) {
  // A bought plane changes its sort group and so perhaps its place, and its skins may become
  // selectable. The order is rebuilt first, then the carousel jumps to the plane's new place, and
  // the model and drawings follow. A purchase that did not go through takes the same path.
  ReorderSelectionItems();
  SelectionScrollCenter(m_sel_plane_ix, 0, true);
  UpdatePlaneModel();
}

// Drawing

void GuiPlaneSelection::UpdateGui() {
  const PlayerPlaneModel& plane = *PlayerPlaneModel::Flown();
  DrawDots();
  DrawButtons(plane);
  DrawDecorations(plane);
  DrawName(plane);
  DrawPrice(plane);
  DrawArrows();
  UpdateFirepowerGui();
  if (GuiMainMenu::s_instance) GuiMainMenu::s_instance->UpdateNextButtonState();
}

void GuiPlaneSelection::DrawDots() {
  for (int plane_ix = 0; plane_ix < s_planes_cnt; ++plane_ix) {
    const Ref<PlayerPlaneModel> plane = Model(plane_ix);
    const Ref<UICheckToggle> dot = Dot(GetSortedIx(plane_ix));
    if (!plane || !dot) continue;
    const Color owned = plane->IsSkin() ? scroll_point_skin_color_enabled : scroll_point_color_enabled;
    const Color on_sale = plane->IsSkin() ? scroll_point_skin_color_disabled : scroll_point_color_disabled;
    for (const Ref<UIWidget>& part : {dot->Get<UIWidget>(), dot->mark}) {
      if (part) part->SetRgb(plane->IsPurchasedOrFree() ? owned : on_sale);
    }
    dot->SetOn(plane_ix == player_controller::s_plane_model_ix);
  }
}

void GuiPlaneSelection::DrawButtons(const PlayerPlaneModel& plane) {
  const bool owned = plane.IsPurchasedOrFree();
  if (buy_button_root) {
    const Ref<BillingItem> item = BillingSystem::GetItem(plane.billing_item_type);
    // An exact balance is enough. A plane with no billing item counts as not affordable.
    const bool affordable = !owned && item && PlayerInventory::GetCurrency(item->currency_type) >= item->price;
    buy_button_root->SetActive(!owned);
    SetButtonEnabled(buy_button_root, affordable);
    // Another plane's price is a new offer, to be seen before a press buys it, as a button that has just appeared.
    const Ref<UIPushButton> button = buy_button_root->Get<UIPushButton>();
    const int plane_ix = player_controller::s_plane_model_ix;
    // The index is exchanged only for a plane on sale. Passing over an owned plane leaves it
    // alone, so coming back to the same offer does not count as a new one here; the button was
    // switched off in between.
    if (!owned && button && std::exchange(m_offered_plane_ix, plane_ix) != plane_ix) {
      button->MarkShown();
      LogInfo("Offering plane {}", NameOf(plane.plane_type));
    }
    SetShown(buy_button_effect, affordable);
    SetShown(short_of_money_caption, !owned && !affordable);
    // The negation of the condition above, so exactly one of the two captions is on.
    SetShown(buy_caption, owned || affordable);
    if (buttons_position_tween) buttons_position_tween->Play(!owned);
  }
  SetButtonEnabled(upgrade_button_root, owned);
  // A way out when an event demands a plane that the player does not own.
  SetShown(exit_to_menu_button_root, !owned && !plane.IsSkin() && Achievements::EventAirplaneSpecific());
}

void GuiPlaneSelection::DrawDecorations(const PlayerPlaneModel& plane) {
  const bool owned = plane.IsPurchasedOrFree();
  const bool skin = plane.IsSkin();
  SetShown(locked_root, !owned);
  // Of this root and the next three, exactly one is on, chosen by ownership and by skin.
  SetShown(locked_2_root, !owned && !skin);
  SetShown(locked_skin_root, !owned && skin);
  SetShown(unlocked_root, owned && !skin);
  SetShown(unlocked_skin_root, owned && skin);
  SetShown(airplane_1_root, !skin);
  SetShown(airplane_1_skin_root, skin);
}

void GuiPlaneSelection::DrawName(const PlayerPlaneModel& plane) {
  const bool stars = PlayerInventory::IsUsingFirepowerPerPlane();
  std::string name = UILanguageTable::Get(NameOf(plane.plane_type));
  // Room between a short name and its stars.
  if (stars && ToUtf16(name).size() <= kShortName) name += "  ";
  // Four labels share the name, and the two conditions leave exactly one of them shown.
  const auto draw = [&name](UILabel* label, bool shown) {
    SetShown(label, shown);
    if (shown) SetText(label, name);
  };
  draw(airplane_name, !stars && !plane.IsSkin());
  draw(airplane_name_skin, !stars && plane.IsSkin());
  draw(airplane_name_with_stars, stars && !plane.IsSkin());
  draw(airplane_name_skin_with_stars, stars && plane.IsSkin());
}

void GuiPlaneSelection::DrawPrice(const PlayerPlaneModel& plane) {
  if (!label_price) return;
  ShowPrice(plane, label_price, icon_coins, icon_gems);
  SetShown(label_rmb_price, false);
}

void GuiPlaneSelection::ShowPrice(const PlayerPlaneModel& plane, UILabel* price, Object* coins, Object* gems) {
  // An owned plane gets no item here, which hides the price and both icons.
  const Ref<BillingItem> item = plane.IsPurchasedOrFree() ? nullptr : BillingSystem::GetItem(plane.billing_item_type);
  if (item && price) price->SetText(std::to_string(item->price));
  SetShown(price, item != nullptr);
  SetShown(gems, item && item->currency_type == CurrencyType::CT_GEMS);
  SetShown(coins, item && item->currency_type == CurrencyType::CT_COINS);
}

void GuiPlaneSelection::DrawArrows() {
  if (!prev_button || !next_button) return;
  const int place = GetSortedIx(player_controller::s_plane_model_ix);
  prev_button->SetActive(m_selectable_planes_cnt > 1);
  next_button->SetActive(m_selectable_planes_cnt > 1);
  SetButtonEnabled(prev_button, place > 0);
  // Places run from 0, so with 5 selectable planes this button is disabled at place 4.
  SetButtonEnabled(next_button, place < m_selectable_planes_cnt - 1);
}

void GuiPlaneSelection::UpdateFirepowerGui() {
  // Integer division: levels 0 to 9 give one star, 37 gives four, and from 50 on the clamp holds
  // it at six.
  const int stars = Clamp(player_controller::s_instance->GetFirepowerUpgrade() / kLevelsPerStar + 1, 1, kMostStars);
  const Color color = PlayerPlaneModel::Flown()->IsSkin() ? firepower_stars_gold_color : firepower_stars_silver_color;
  for (int i = 0; i < std::ssize(firepower_stars_list); ++i) {
    const Ref<UIWidget> star = firepower_stars_list[i];
    if (star) star->SetColor(color);
    SetShown(star, i < stars);
  }
  if (const Ref<UILayout> grid = GridOf(EntryAt(firepower_stars_list, 0))) {
    SetShown(grid, PlayerInventory::IsUsingFirepowerPerPlane());
    grid->Reposition();
  }
}

}  // namespace vantora
