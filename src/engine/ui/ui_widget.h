#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_anchors.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world/component.h"

namespace vantora {

class Texture;

/// A rectangle of the interface. By itself it draws nothing: it groups, anchors and fades what is below it, and is
/// the hit box of a control on its object. An object has one widget at most. docs/interface.md lists the fields.
class UIWidget : public Component {
 public:
  static void Describe(Type<UIWidget>& type);

  Color GetColor() const { return m_color; }
  void SetColor(Color color);
  /// Sets red, green and blue, and keeps the alpha.
  void SetRgb(Color color) { SetColor(color.WithAlpha(m_color.a)); }
  /// Its own. The widgets below it are faded by it too.
  float Alpha() const { return m_color.a; }
  void SetAlpha(float alpha) { SetColor(m_color.WithAlpha(alpha)); }
  /// Brightens or darkens it and all below it without touching their colours; 1 is neutral.
  void SetShade(float shade);

  /// Within a panel, higher is drawn later; equals go in hierarchy order.
  int Depth() const { return m_depth; }
  void SetDepth(int depth);
  void SetPivot(UIPivot pivot);

  Vec2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  /// A side of 0 takes the size of what is shown.
  void SetSize(Vec2 size);
  void SetWidth(float width) { SetSize({width, GivenSize().y}); }
  void SetHeight(float height) { SetSize({GivenSize().x, height}); }
  virtual int minWidth() const { return 2; }
  virtual int minHeight() const { return 2; }
  virtual int maxWidth() const { return 4096; }
  UIBox LocalBox() const;
  /// The middle of the rectangle, in the world.
  virtual Vec3 WorldCenter() const;

  /// All zero when that side is not held.
  UIAnchor Anchor(UISide side) const;
  void SetAnchor(UISide side, UIAnchor anchor);
  void SetAnchorRelative(UISide side, float relative) { SetAnchor(side, {relative, Anchor(side).absolute}); }
  /// Axis 0 is x and 1 is y.
  bool IsAnchored(int axis) const { return Anchors().Holds(axis); }
  /// Places it now. That happens by itself before a frame is drawn.
  void UpdateAnchors();
  /// Moves an anchored widget away from where its anchors put it.
  void SetShift(Vec2 shift);
  /// Scales its object so that anchors still hold its edges. Any other scaling just swells it about its pivot.
  void SetLayoutScale(Vec2 scale);

  /// Stops the pointer even without a control on its object, as the backdrop of a dialog must.
  bool IsSolid() const { return m_solid; }

  /// Has it filled again before the next frame is drawn.
  void MarkChanged();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override;
  void OnFieldsChanged() override { MarkChanged(); }
  void CheckContent(std::vector<std::string>& problems) const override;

 protected:
  /// What content, code or stretching anchors have made its size; 0 for a side that is left to the content.
  Vec2 GivenSize() const;
  virtual Vec2 NaturalSize() const { return {0, 0}; }
  /// Called before each fill that may be due, with the screen pixels that one of its units covers.
  virtual void PrepareFill(float pixels_per_unit) {}
  /// Appends what it shows, in its own space and without its alpha.
  virtual void OnFill(std::vector<UIQuad>& quads) {}
  /// None for plain colour and for text.
  virtual Ref<Texture> DrawnTexture() const { return nullptr; }
  /// Whether its origin should be moved onto a whole pixel.
  virtual bool SnapsToPixels() const { return false; }
  /// Where its visible rectangle lies from its own: only a scrolled panel has any.
  virtual Vec2 ViewOffset() const { return {0, 0}; }

 private:
  friend class UIPainter;
  friend class UIStage;

  const UIAnchors& Anchors() const;
  Ref<UIWidget> AnchorTarget() const;
  /// The target's rectangle, in the space of this one's parent.
  UIBox AnchorBox() const;
  /// Follows the target as that now lies.
  void ApplyAnchors();
  /// Stretches it if need be, and returns where its pivot belongs.
  float AnchorAxis(int axis, const UIBox& target);

  Color m_color;
  int m_depth = 0;
  UIPivot m_pivot = UIPivot::Center;
  Vec2 m_size;
  Vec2 m_portrait_size;
  float m_portrait_scale = 0;
  std::string m_anchor;
  std::string m_portrait_anchor;
  Ref<UIWidget> m_anchor_to;
  bool m_solid = false;

  mutable std::optional<UIAnchors> m_anchors;  ///< Read from the text for the orientation below.
  mutable bool m_anchors_portrait = false;
  Vec2 m_stretched_size;
  Vec2 m_shift;
  Vec2 m_layout_scale{1, 1};
  float m_shade = 1;
  bool m_anchoring = false;
  bool m_stale = true;
  std::vector<UIQuad> m_quads;
  const Texture* m_filled_for = nullptr;  ///< Only compared, to notice that a texture has gone.
};

/// Stores a value, and says whether it was different.
template <class Field, class Value>
bool Change(Field& field, const Value& value) {
  if (field == value) return false;
  field = value;
  return true;
}

/// The middle of the object's widget, or its position if it has none.
Vec3 CenterOf(const Object& object);

/// The box around the active widgets at and below `object`, in the space of `space`. Nothing if there are none.
std::optional<UIBox> BoundsOf(const Object& object, const Object& space);

/// Switches the object of a component that may be missing.
inline void SetShown(Component* component, bool shown) {
  if (component) component->GetObject().SetActive(shown);
}
/// It exists and its own active flag is set.
inline bool IsShown(const Object* object) { return object && object->IsActiveSelf(); }
inline bool IsShown(const Component* component) { return component && component->GetObject().IsActiveSelf(); }

}  // namespace vantora
