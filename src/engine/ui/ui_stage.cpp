/*
 * Turns the registered widgets into a list from back to front, which both drawing and pointer hits
 * use. Three flags say how much is out of date: a due layout runs `Arrange` over the roots and
 * then placing, due placing only gathers and sorts again, and a due draw only paints. `Update`
 * does this once a frame, but `Layout` may be called earlier by whoever needs boxes that are up to
 * date. The list outlives the frame, so it can be painted again without a new layout.
 */
#include "engine/ui/ui_stage.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_clip_panel.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_slider.h"
#include "engine/world/frame.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

/// Fainter widgets let the pointer through.
constexpr float kLeastHitAlpha = 0.01f;
/// A table can move what an earlier widget is anchored to, so a layout may take a few passes to settle.
constexpr int kMostPasses = 4;

// Holds plain pointers that it does not own, so a widget must be taken out with `Remove` before it
// goes away.
std::vector<UIWidget*> s_widgets;
std::vector<Object*> s_roots;
std::vector<UIPlacement> s_gathered;    ///< A stack of the members of the panels that are being placed.
std::vector<UIPlacement> s_placed;      ///< From back to front.
std::vector<const UIWidget*> s_thumbs;  ///< Of the sliders that the last layout placed.
UIPainter s_painter;
Vec2 s_screen_size;
UIBox s_screen_box;
bool s_laying_out = false;

// Registers `Update` with the frame loop while the program's statics are initialised; the value
// itself is not needed.
const bool kHooked = Frame::Hook(Phase::kAudio, UIStage::Update);

void FindRoots() {
  s_roots.clear();
  for (const UIWidget* widget : s_widgets) {
    Object* root = &widget->GetObject().Root();
    if (std::ranges::find(s_roots, root) == s_roots.end()) s_roots.push_back(root);
  }
}

bool StopsPointer(const UIWidget& widget) {
  // A disabled button is never hit, whatever else is on its object.
  if (const auto button = widget.Get<UIPushButton>()) return button->IsEnabled();
  return widget.IsSolid() || std::ranges::any_of(widget.GetObject().Components(), [](const Component* component) {
           const auto* control = dynamic_cast<const UIControl*>(component);
           return control && control->TakesPointer();
         });
}

/// What the members of a panel inherit from it.
UIPlacement Within(UIPlacement placement, const UIClipPanel& panel) {
  // A panel that does not clip passes on the clip and softness that it inherited itself.
  if (!panel.Clips()) return placement;
  const UIBox outer = placement.clip.value_or(placement.box);
  // Nested clips intersect: an outer 0..100 and an inner 60..150 leave 60..100.
  placement.clip = UIBox{glm::max(outer.low, placement.box.low), glm::min(outer.high, placement.box.high)};
  const bool soft = panel.clipping == UIClipping::SoftClip;
  // A hard clip sets the softness to zero, even inside a soft one.
  placement.softness = soft ? panel.softness * glm::abs(Vec2(panel.GetObject().WorldScale())) : Vec2();
  return placement;
}

}  // namespace

// What the last case's screen showed, to be gathered and drawn again for the next.
VANTORA_CLASS_STATE(UIStage,
                    ClassState::Reset(Lasting::kProcess,
                                      [] {
                                        s_gathered.clear();
                                        s_placed.clear();
                                        s_thumbs.clear();
                                        s_painter = {};
                                        s_screen_size = {};
                                        s_screen_box = {};
                                      }),
                    ClassState::StartingValues(UIStage::s_layout_due, UIStage::s_placing_due, UIStage::s_draw_due,
                                               UIStage::s_layout_count));

void UIStage::Add(UIWidget& widget) {
  s_widgets.push_back(&widget);
  MarkChanged();
}

void UIStage::Remove(UIWidget& widget) {
  std::erase(s_widgets, &widget);
  MarkChanged();
}

void UIStage::MarkAllChanged() {
  for (UIWidget* widget : s_widgets) widget->MarkChanged();
}

bool UIStage::IsPortrait() { return Screen::Height() >= Screen::Width(); }

UIBox UIStage::ScreenBox(int layer) {
  if (const auto input = UIInputCamera::ForLayer(layer)) {
    const Ref<Camera> camera = input->GetCamera();
    const Vec2 half = Vec2(camera->Aspect(), 1) * camera->orthographic_size;
    return UIBox{-half, half}.Moved(Vec2(camera->GetObject().Position()));
  }
  // Scales the screen to the fixed height: 1920 by 1080 pixels give a half size of about 910 by
  // 512 units.
  const Vec2 half = Screen::Size() * (kHeight / 2 / Screen::Height());
  return {-half, half};
}

void UIStage::NoticeScreenChange() {
  const bool resized = Change(s_screen_size, Screen::Size());
  // The single `|` makes both comparisons run. With `||`, a new size would leave the old box
  // stored, and the next call would report a second change.
  if (!(resized | Change(s_screen_box, ScreenBox(UIInputCamera::kLayer)))) return;
  MarkAllChanged();
  UIInputCamera::s_screen_resized.Raise();
}

void UIStage::Layout() {
  // Arranging can lead back here, for instance through code that measures; the inner call returns
  // at once and the outer one finishes the work.
  if (std::exchange(s_laying_out, true)) return;
  NoticeScreenChange();
  if (s_layout_due) {
    FindRoots();
    s_thumbs.clear();
    // The flag is cleared before each pass, so a change made during the pass sets it again and
    // asks for another.
    for (int pass = 0; pass < kMostPasses && std::exchange(s_layout_due, false); ++pass) {
      for (Object* root : s_roots) Arrange(*root);
      // Sizes come from the rooms that anchoring gave; a changed one lays out again.
      if (UILabel::ShareSizes(s_widgets)) s_layout_due = true;
    }
    // If the last pass still changed something, that is dropped here, or a layout that never
    // settles would be due again in every frame.
    s_layout_due = false;
    s_placing_due = true;
  }
  if (std::exchange(s_placing_due, false)) {
    ++s_layout_count;
    s_placed.clear();
    // `s_roots` follows the order in which widgets were added, so it only filters; the order of
    // the root objects decides what is gathered first.
    for (const Object* root : RootObjects()) {
      if (std::ranges::find(s_roots, root) != s_roots.end()) Gather(*root, {});
    }
    PlaceGathered(0);
  }
  s_laying_out = false;
}

void UIStage::Arrange(Object& object) {
  UILayout* layout = nullptr;
  UISlider* slider = nullptr;
  for (Component* component : object.Components()) {
    if (!component->IsRunning()) continue;
    if (auto* widget = dynamic_cast<UIWidget*>(component)) {
      // The widget anchored to may come later in the walk, so it is brought up to date first.
      if (widget->m_anchor_to) widget->m_anchor_to->UpdateAnchors();
      widget->ApplyAnchors();
      continue;
    }
    if (!layout) layout = dynamic_cast<UILayout*>(component);
    if (!slider) slider = dynamic_cast<UISlider*>(component);
  }
  for (Object* child : object.Children()) {
    if (child->IsActive()) Arrange(*child);
  }
  // The children come before the table or grid, which places them by the sizes they have just been
  // given.
  if (layout) layout->Reposition();
  if (slider) {
    // Comes last, since the thumb's place depends on the box of the slider's widget, which must be
    // final for this pass.
    slider->ShowValue();
    if (slider->thumb) s_thumbs.push_back(slider->thumb.Get());
  }
}

bool UIStage::MovesAlone(const UIWidget& widget) {
  // What anchoring moves lays out again, as does all below a moved widget, which may be anchored to the screen.
  const Object& object = widget.GetObject();
  if (s_laying_out || s_layout_due || !object.Children().empty()) return false;
  if (widget.IsAnchored(0) || widget.IsAnchored(1) || widget.m_portrait_scale > 0) return false;
  // A table or grid places its members, and measures what is below a member without a widget.
  for (const Object* above = object.Parent(); above; above = above->Parent()) {
    if (above->Get<UILayout>()) return false;
  }
  // The next layout would put a thumb back where its slider's value says.
  if (std::ranges::find(s_thumbs, &widget) != s_thumbs.end()) return false;
  return std::ranges::none_of(s_widgets, [&](const UIWidget* other) { return other->m_anchor_to.Get() == &widget; });
}

void UIStage::Gather(const Object& object, UIPlacement inherited) {
  const Ref<UIWidget> widget = object.Get<UIWidget>();
  // An object without a running widget adds nothing, but its children are still gathered with what
  // came from above.
  if (widget && widget->IsRunning()) {
    inherited.widget = widget;
    inherited.alpha *= widget->Alpha();
    inherited.shade *= widget->m_shade;
    inherited.box = widget->LocalBox().Moved(widget->ViewOffset()).Transformed(object.WorldMatrix());
    inherited.order = static_cast<int>(s_gathered.size());
    // Alpha is multiplied on the way down, so nothing below could show either.
    if (inherited.alpha <= 0) return;
    s_gathered.push_back(inherited);
    // The members of a panel wait until `PlaceGathered` reaches it, so their depths count only
    // among themselves.
    if (widget.As<UIClipPanel>()) return;
  }
  for (const Object* child : object.Children()) {
    if (child->IsActive()) Gather(*child, inherited);
  }
}

// Sorts the members from `first` on by depth, then by hierarchy, and places each panel's members
// right after it. With A at depth 1, a panel at 2 holding members at 0 and 9, and B at 3, the
// order is A, panel, 0, 9, B.
void UIStage::PlaceGathered(std::size_t first) {
  const std::size_t end = s_gathered.size();
  std::ranges::sort(s_gathered.begin() + first, s_gathered.end(), {},
                    [](const UIPlacement& member) { return std::pair(member.widget->Depth(), member.order); });
  for (std::size_t i = first; i < end; ++i) {
    // A copy, because `Gather` below appends to the same vector and may move its elements.
    const UIPlacement member = s_gathered[i];
    s_placed.push_back(member);
    const auto panel = member.widget.As<UIClipPanel>();
    if (!panel) continue;
    const UIPlacement within = Within(member, *panel);
    for (const Object* child : panel->GetObject().Children()) {
      if (child->IsActive()) Gather(*child, within);
    }
    PlaceGathered(end);
  }
  // Takes this level off the stack, so the next panel's members start at the caller's `end` again.
  s_gathered.resize(first);
}

Ref<UIWidget> UIStage::TopmostAt(const Camera& camera, Vec2 screen_point) {
  Layout();
  const Vec2 point(camera.ScreenToWorld(Vec3(screen_point, 0)));
  // Goes from front to back, so the first widget that passes every test is the topmost.
  for (auto placed = s_placed.rbegin(); placed != s_placed.rend(); ++placed) {
    if (placed->alpha < kLeastHitAlpha || !placed->box.Contains(point)) continue;
    if (placed->clip && !placed->clip->Contains(point)) continue;
    const UIWidget& widget = *placed->widget;
    const Object& object = widget.GetObject();
    if (!camera.culling_mask.Has(object.Layer()) || !StopsPointer(widget)) continue;
    // The world box of a turned widget is larger than the widget, so the point is tested again in
    // its own space, less the view offset that `Gather` had added.
    const Vec2 local(object.PointToLocal(Vec3(point, object.Position().z)));
    if (widget.LocalBox().Contains(local - widget.ViewOffset())) return placed->widget;
  }
  return nullptr;
}

int UIStage::BatchCount() { return s_painter.BatchCount(); }

void UIStage::Update() {
  Layout();
  // The flag is taken after the layout, so changes made by laying out are painted in the same
  // frame.
  if (std::exchange(s_draw_due, false) || s_painter.IsBroken()) s_painter.Paint(s_placed);
}

}  // namespace vantora
