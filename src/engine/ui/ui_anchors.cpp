/*
 * Turns a line of anchor text into places for the sides of a widget. `Parse` goes through the
 * words from left to right, and a word that holds a side may be followed by a distance, which
 * `ParseDistance` reads. The rows of `kHolds` then turn that distance into a place counted from
 * the target's left or bottom.
 */
#include "engine/ui/ui_anchors.h"

#include <algorithm>
#include <vector>

#include "engine/base/text.h"

namespace vantora {

namespace {

/// A word that holds one side, at a distance from a place on the target.
struct Hold {
  std::string_view word;
  UISide side;
  float origin;
  float direction;
};

// Direction -1 makes a distance run left or down: "right 16" becomes relative 1, absolute -16. A
// word with several rows, such as "fill", sets one side with each.
constexpr Hold kHolds[] = {
    {"left", UISide::kLeft, 0, 1},        {"right", UISide::kRight, 1, -1},  {"bottom", UISide::kBottom, 0, 1},
    {"top", UISide::kTop, 1, -1},         {"x", UISide::kMiddleX, 0.5f, 1},  {"y", UISide::kMiddleY, 0.5f, 1},
    {"after", UISide::kLeft, 1, 1},       {"before", UISide::kRight, 0, -1}, {"above", UISide::kBottom, 1, 1},
    {"below", UISide::kTop, 0, -1},       {"fill", UISide::kLeft, 0, 1},     {"fill", UISide::kRight, 1, -1},
    {"fill", UISide::kBottom, 0, 1},      {"fill", UISide::kTop, 1, -1},     {"center", UISide::kMiddleX, 0.5f, 1},
    {"center", UISide::kMiddleY, 0.5f, 1}};

/// "16", "50%" or "50%-8".
std::optional<UIAnchor> ParseDistance(std::string_view text) {
  const std::size_t percent = text.find('%');
  const bool has_share = percent != text.npos;
  const std::string_view rest = has_share ? text.substr(percent + 1) : text;
  const auto share = has_share ? ParseNumber<float>(text.substr(0, percent)) : 0.f;
  const auto units = has_share && rest.empty() ? 0.f : ParseNumber<float>(rest);
  if (!share || !units) return std::nullopt;
  return UIAnchor{*share / 100, *units};
}

}  // namespace

std::optional<UIAnchors> UIAnchors::Parse(std::string_view text) {
  std::vector<std::string_view> words = Split(text, ' ');
  std::erase(words, "");

  UIAnchors anchors;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word == "screen") {
      anchors.to_screen = true;
      continue;
    }
    if (std::ranges::find(kHolds, word, &Hold::word) == std::end(kHolds)) return std::nullopt;
    // A next word that is no distance is left for the next round, so "left right 16" holds the
    // left at distance 0.
    const auto given = i + 1 < words.size() ? ParseDistance(words[i + 1]) : std::nullopt;
    if (given) ++i;
    const UIAnchor distance = given.value_or(UIAnchor{});
    for (const Hold& hold : kHolds) {
      if (hold.word != word) continue;
      // Later words replace earlier ones on the same side: "fill left 16" insets the left alone.
      anchors[hold.side] =
          UIAnchor{hold.origin + hold.direction * distance.relative, hold.direction * distance.absolute};
    }
  }
  return anchors;
}

}  // namespace vantora
