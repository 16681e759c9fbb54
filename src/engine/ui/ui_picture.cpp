/*
 * Builds the quads of a picture widget from the atlas region that a subclass supplies. OnFill
 * flips its own copy of the region, then uses FillSlices for a stretched picture with a border and
 * FillWhole for the rest. Straight fills limit the box through FilledPart; dials are built at full
 * size and cut by CutToDial, which therefore runs last.
 */
#include "engine/ui/ui_picture.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UIPicture);

void UIPicture::Describe(Type<UIPicture>& type) {
  type.Base<UIWidget>()
      .Field("fit", &UIPicture::m_fit)
      .Field("fill", &UIPicture::m_fill)
      .Field("amount", &UIPicture::m_amount)
      .Field("flip_x", &UIPicture::m_flip_x)
      .Field("flip_y", &UIPicture::m_flip_y)
      .Field("hollow", &UIPicture::m_hollow);
}

void UIPicture::SetFillAmount(float amount) {
  if (Change(m_amount, Clamp01(amount))) MarkChanged();
}

// A region of 200 by 100 with a given width of 50 is scaled by 0.25 to 50 by 25. The width wins if
// both sides are given.
Vec2 UIPicture::NaturalSize() const {
  const auto region = Region();
  if (!region || region->size.x <= 0 || region->size.y <= 0) return {0, 0};
  // With one side given, the other keeps the proportions, unless slices make them meaningless.
  const Vec2 given = region->border == Vec4() ? GivenSize() : Vec2();
  return region->size * (given.x > 0 ? given.x / region->size.x : given.y > 0 ? given.y / region->size.y : 1);
}

void UIPicture::OnFill(std::vector<UIQuad>& quads) {
  auto region = Region();
  if (!region || m_amount <= 0) return;
  if (m_flip_x) {
    std::swap(region->uv.low.x, region->uv.high.x);
    // x and z are the left and right border widths; they swap with the texture so that each slice
    // keeps its own width.
    std::swap(region->border.x, region->border.z);
  }
  if (m_flip_y) {
    std::swap(region->uv.low.y, region->uv.high.y);
    std::swap(region->border.y, region->border.w);
  }

  const UIBox box = LocalBox();
  if (region->border != Vec4() && m_fit == UIFit::Stretch) {
    FillSlices(*region, FilledPart(box), quads);
  } else {
    FillWhole(*region, box, quads);
  }
  if (m_amount < 1 && (m_fill == UIFill::Clockwise || m_fill == UIFill::Anticlockwise)) CutToDial(box, quads);
}

// Borders shrink when the box is too small: 20 and 20 in a width of 30 are squeezed by 0.75 to 15
// each, and the empty middle column is skipped. The texture coordinates keep the full borders, so
// the ends are scaled, not cropped.
void UIPicture::FillSlices(const UIRegion& region, const UIBox& box, std::vector<UIQuad>& quads) const {
  const Vec2 low_border(region.border.x, region.border.w);
  const Vec2 high_border(region.border.z, region.border.y);
  const Vec2 squeeze = glm::min(box.Size() / glm::max(low_border + high_border, 1e-6f), 1.f);
  const Vec2 places[] = {box.low, box.low + low_border * squeeze, box.high - high_border * squeeze, box.high};
  const Vec2 uvs[] = {region.uv.low, region.uv.At(low_border / region.size),
                      region.uv.At(1.f - high_border / region.size), region.uv.high};
  const Color color = GetColor().WithAlpha(1);
  const auto corner = [&](int column, int row) {
    return UIVertex{{places[column].x, places[row].y}, {uvs[column].x, uvs[row].y}, color * CornerColor(column, row)};
  };

  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      if (m_hollow && column == 1 && row == 1) continue;
      if (places[column].x >= places[column + 1].x || places[row].y >= places[row + 1].y) continue;
      quads.push_back(
          {corner(column, row), corner(column, row + 1), corner(column + 1, row + 1), corner(column + 1, row)});
    }
  }
}

void UIPicture::FillWhole(const UIRegion& region, UIBox box, std::vector<UIQuad>& quads) const {
  // Taken before the box is refitted, so the fill is measured on the widget, not on the picture. A
  // 200 by 100 region Inside a 100 by 100 box covers heights 25 to 75, so an Up fill of 0.2 shows
  // nothing.
  const UIBox shown = FilledPart(box);
  if (m_fit != UIFit::Stretch && region.size.x > 0 && region.size.y > 0) {
    const Vec2 ratio = box.Size() / region.size;
    const Vec2 half =
        region.size * 0.5f * (m_fit == UIFit::Inside ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y));
    box = UIBox{-half, half}.Moved(box.Center());
  }

  UIQuad quad = MakeQuad(box, region.uv, GetColor().WithAlpha(1));
  for (int i = 0; i < 4; ++i) quad[i].color = quad[i].color * CornerColor(i < 2 ? 0 : 3, i == 1 || i == 2 ? 3 : 0);
  UIPolygon polygon(quad);
  polygon.Cut(shown);
  polygon.AppendTo(quads);
}

UIBox UIPicture::FilledPart(UIBox box) const {
  const Vec2 missing = box.Size() * (1 - m_amount);
  if (m_fill == UIFill::Right) box.high.x -= missing.x;
  if (m_fill == UIFill::Left) box.low.x += missing.x;
  if (m_fill == UIFill::Up) box.high.y -= missing.y;
  if (m_fill == UIFill::Down) box.low.y += missing.y;
  return box;
}

void UIPicture::CutToDial(const UIBox& box, std::vector<UIQuad>& quads) const {
  const float turn = m_fill == UIFill::Clockwise ? 1 : -1;
  const float angle = m_amount * 2 * kPi;
  // Points to the side that is kept. Clockwise at 0.25 the hand points right and this is (0, 1),
  // which leaves the top right quarter.
  const Vec2 behind_hand(-turn * std::cos(angle), std::sin(angle));
  const std::size_t count = quads.size();
  // Each half of the dial is convex; the hand is in only one of them.
  for (const bool second_half : {false, true}) {
    // Up to 0.5 the first half holds the hand and the second is dropped; above that the first half
    // stays whole.
    const bool has_hand = second_half == (m_amount > 0.5f);
    if (second_half && !has_hand) break;
    for (std::size_t i = 0; i < count; ++i) {
      UIPolygon piece(quads[i]);
      piece.Cut(box.Center(), {second_half ? -turn : turn, 0});
      if (has_hand) piece.Cut(box.Center(), behind_hand);
      piece.AppendTo(quads);
    }
  }
  // Everything present on entry goes, so the vector must hold this picture's quads alone.
  quads.erase(quads.begin(), quads.begin() + count);
}

}  // namespace vantora
