/*
 * Gives a texture's vertices their tint, choosing one of eight colours by the vertex's place in a
 * grid of four columns and four rows.
 */
#include "game/hud/ui_texture_gradient.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UITextureGradient);

void UITextureGradient::Describe(Type<UITextureGradient>& type) {
  type.Base<UITexture>()
      .Field("mApplyGradient", &UITextureGradient::mApplyGradient)
      .Field("mGradientLeftTop", &UITextureGradient::mGradientLeftTop)
      .Field("mGradientRightTop", &UITextureGradient::mGradientRightTop)
      .Field("mGradientLeftBottom", &UITextureGradient::mGradientLeftBottom)
      .Field("mGradientRightBottom", &UITextureGradient::mGradientRightBottom)
      .Field("mGradientCenterLeftTop", &UITextureGradient::mGradientCenterLeftTop)
      .Field("mGradientCenterRightTop", &UITextureGradient::mGradientCenterRightTop)
      .Field("mGradientCenterLeftBottom", &UITextureGradient::mGradientCenterLeftBottom)
      .Field("mGradientCenterRightBottom", &UITextureGradient::mGradientCenterRightBottom);
}

// Columns run from left to right and rows from bottom to top, each from 0 to 3, with the halves
// split between 1 and 2.
Color UITextureGradient::CornerColor(int column, int row) const {
  const bool left = column < 2;
  const bool top = row >= 2;
  // True only for the four inner vertices, where both numbers are 1 or 2. Column 1, row 2 takes
  // the centre left top colour; column 0, row 1 lies on the border and takes the outer left bottom
  // one.
  if (column % 3 != 0 && row % 3 != 0) {
    return top ? (left ? mGradientCenterLeftTop : mGradientCenterRightTop)
               : (left ? mGradientCenterLeftBottom : mGradientCenterRightBottom);
  }
  return top ? (left ? mGradientLeftTop : mGradientRightTop) : (left ? mGradientLeftBottom : mGradientRightBottom);
}

}  // namespace vantora
