/*
 * Turns the placed widgets, in the order given, into batches of quads that share a texture and a
 * layer. Collect gathers everything first, and only then are batches submitted and unused ones
 * hidden, so a pass can be repeated if the glyph sheet fills up. A widget's own quads are kept in
 * its local space and refilled only when they are stale or its texture has changed; placing,
 * tinting and clipping work on copies.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_glyph_sheet.h"
#include "engine/ui/ui_widget.h"

namespace vantora {

namespace {

/// Fainter than this rounds to nothing.
constexpr float kLeastAlpha = 0.5f / 255;

UIBox BoxAround(const UIQuad& quad) {
  UIBox box = UIBox::Around(quad[0].position);
  for (const UIVertex& corner : quad) box = box.Joined(UIBox::Around(corner.position));
  return box;
}

/// 0 at the edge of the clip, and 1 from `softness` inside it.
float EdgeFade(Vec2 point, const UIBox& clip, Vec2 softness) {
  const Vec2 inside = glm::min(point - clip.low, clip.high - point);
  return (softness.x > 0 ? Clamp01(inside.x / softness.x) : 1) * (softness.y > 0 ? Clamp01(inside.y / softness.y) : 1);
}

}  // namespace

void UIPainter::Paint(std::span<const UIPlacement> widgets) {
  Collect(widgets);
  for (bool again = false; UIGlyphSheet::IsFull() && UIGlyphSheet::StartAfresh(again); again = true) {
    // Quads that widgets have kept point into the former sheet, so all must be filled again before
    // the next pass.
    UIStage::MarkAllChanged();
    Collect(widgets);
  }
  for (int i = 0; i < std::ssize(m_batches); ++i) {
    if (i < m_used) {
      m_batches[i].Submit(i);
    } else {
      m_batches[i].Hide();
    }
  }
}

bool UIPainter::IsBroken() const { return std::ranges::any_of(m_batches, &UIDrawBatch::IsBroken); }

void UIPainter::Collect(std::span<const UIPlacement> widgets) {
  m_used = 0;
  // No layer is remembered, so the first widget reads the screen box again, which may have changed
  // since the last paint.
  m_layer = -1;
  for (const UIPlacement& placement : widgets) {
    const bool clipped_away = placement.clip && !placement.clip->Overlaps(placement.box);
    if (placement.alpha >= kLeastAlpha && !clipped_away) PaintWidget(placement);
  }
}

void UIPainter::PaintWidget(const UIPlacement& placement) {
  UIWidget& widget = *placement.widget;
  if (Change(m_layer, widget.GetObject().Layer())) {
    const UIBox screen = UIStage::ScreenBox(m_layer);
    m_screen_corner = screen.low;
    m_pixels_per_unit = Screen::Height() / screen.Size().y;
  }

  const Mat4& matrix = widget.GetObject().WorldMatrix();
  const Vec2 right(matrix[0]);
  const Vec2 up(matrix[1]);
  Vec2 origin(matrix[3]);
  if (widget.SnapsToPixels()) {
    // Rounding is done in pixels from the corner of the screen. At 1.5 pixels per unit and a
    // corner at 0, 10.3 units are 15.45 pixels, which become 15 and so 10 units.
    origin = m_screen_corner + glm::round((origin - m_screen_corner) * m_pixels_per_unit) / m_pixels_per_unit;
  }

  // This comes before the test for staleness, because a label may mark itself changed here when
  // its scale on screen differs.
  widget.PrepareFill(Length(up) * m_pixels_per_unit);
  Texture* texture = widget.DrawnTexture();
  // The single | makes both sides run: the mark is cleared and the texture stored in one go, which
  // saves a second fill at the next paint.
  if (std::exchange(widget.m_stale, false) | Change(widget.m_filled_for, texture)) {
    widget.m_quads.clear();
    widget.OnFill(widget.m_quads);
  }

  const Color tint = Color::Grey(placement.shade, placement.alpha);
  m_quads.clear();
  for (UIQuad quad : widget.m_quads) {
    for (UIVertex& corner : quad) {
      corner.position = origin + right * corner.position.x + up * corner.position.y;
      corner.color = corner.color * tint;
    }
    if (placement.clip) {
      AddClipped(quad, placement);
    } else {
      m_quads.push_back(quad);
    }
  }
  if (m_quads.empty()) return;

  // The box is taken after clipping, so parts that were cut off do not hinder batching.
  UIBox box = BoxAround(m_quads.front());
  for (const UIQuad& quad : m_quads) box = box.Joined(BoxAround(quad));
  BatchFor(texture ? texture : UIGlyphSheet::GetTexture().Get(), m_layer, box).Add(m_quads, box);
}

void UIPainter::AddClipped(const UIQuad& quad, const UIPlacement& placement) {
  const UIBox& clip = *placement.clip;
  // The fade takes at most half the clip, so the clear box cannot turn inside out. A clip 100 wide
  // with softness 60 fades over 50 from each side.
  const Vec2 softness = glm::min(placement.softness, clip.Size() * 0.5f);
  const UIBox clear{clip.low + softness, clip.high - softness};
  const UIBox box = BoxAround(quad);
  if (clear.Contains(box.low) && clear.Contains(box.high)) return m_quads.push_back(quad);

  // Cut along the inner edge of the fade too, so that there are corners to carry it.
  const std::size_t first = m_quads.size();
  const Vec2 lines[] = {clip.low, clear.low, clear.high, clip.high};
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      const UIBox cell{{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
      // Without softness the outer cells have no size and only the middle one remains.
      if (cell.Size().x <= 0 || cell.Size().y <= 0 || !cell.Overlaps(box)) continue;
      UIPolygon piece(quad);
      piece.Cut(cell);
      piece.AppendTo(m_quads);
    }
  }
  // Only the pieces of this quad are faded; those before `first` have had their turn.
  for (UIQuad& piece : std::span(m_quads).subspan(first)) {
    for (UIVertex& corner : piece) corner.color.a *= EdgeFade(corner.position, clip, softness);
  }
}

UIDrawBatch& UIPainter::BatchFor(Texture* texture, int layer, const UIBox& box) {
  // It may sink into an earlier batch as long as it passes nothing that it should cover.
  UIDrawBatch* earliest = nullptr;
  // The search goes back past batches that would do, to find the earliest, and stops at one that
  // covers the box. After a batch of letters and one of icons, new letters join the first if they
  // overlap no icon; otherwise they need a new batch to lie on top.
  for (int i = m_used - 1; i >= 0; --i) {
    if (m_batches[i].Takes(texture, layer)) earliest = &m_batches[i];
    if (i == 0 || m_batches[i].Covers(box)) break;
  }
  if (earliest) return *earliest;

  if (m_used == std::ssize(m_batches)) m_batches.emplace_back();
  UIDrawBatch& batch = m_batches[m_used++];
  batch.Begin(texture, layer);
  return batch;
}

}  // namespace vantora
