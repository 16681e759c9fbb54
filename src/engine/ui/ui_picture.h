#pragma once

#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_widget.h"

namespace vantora {

/// How a picture covers its rectangle: all of it (in nine slices if it has a border), or as much as its proportions
/// allow, or all of it in proportion with the excess cut off.
VANTORA_ENUM(UIFit, Stretch, Inside, Cover);

/// The way in which a bar or dial grows. A dial starts at the top.
VANTORA_ENUM(UIFill, Right, Left, Up, Down, Clockwise, Anticlockwise);

/// What sprites and textures share: slicing, flipping and partial filling.
class UIPicture : public UIWidget {
 public:
  static void Describe(Type<UIPicture>& type);

  /// How much of it shows, 0..1. A sliced bar gets shorter and keeps its ends; anything else is cut off.
  void SetFillAmount(float amount);

 protected:
  /// Nothing if there is nothing to draw.
  virtual std::optional<UIRegion> Region() const = 0;
  /// The colour at a corner of the four-by-four grid of slices, counted from the bottom left.
  virtual Color CornerColor(int column, int row) const { return kWhite; }

  Vec2 NaturalSize() const override;
  void OnFill(std::vector<UIQuad>& quads) override;

 private:
  void FillSlices(const UIRegion& region, const UIBox& box, std::vector<UIQuad>& quads) const;
  void FillWhole(const UIRegion& region, UIBox box, std::vector<UIQuad>& quads) const;
  UIBox FilledPart(UIBox box) const;
  void CutToDial(const UIBox& box, std::vector<UIQuad>& quads) const;

  UIFit m_fit = UIFit::Stretch;
  UIFill m_fill = UIFill::Right;
  float m_amount = 1;
  bool m_flip_x = false;
  bool m_flip_y = false;
  bool m_hollow = false;  ///< Leaves out the middle slice.
};

}  // namespace vantora
