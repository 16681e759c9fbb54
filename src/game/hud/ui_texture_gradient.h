#pragma once

#include "engine/ui/ui_texture.h"

namespace vantora {

/// A texture tinted by a colour at each corner and, if it is sliced, at each corner of its middle. Call `MarkChanged`
/// after writing them.
class UITextureGradient : public UITexture {
 public:
  static void Describe(Type<UITextureGradient>& type);

  bool mApplyGradient = false;  ///< Not consulted: the gradient always applies.
  Color mGradientLeftTop;
  Color mGradientRightTop;
  Color mGradientLeftBottom = Color::Grey(0.7f);
  Color mGradientRightBottom = Color::Grey(0.7f);
  Color mGradientCenterLeftTop;
  Color mGradientCenterRightTop;
  Color mGradientCenterLeftBottom = Color::Grey(0.7f);
  Color mGradientCenterRightBottom = Color::Grey(0.7f);

 protected:
  Color CornerColor(int column, int row) const override;
};

}  // namespace vantora
