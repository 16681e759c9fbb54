#include "game/hud/emoji_label.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

/// About as wide as an emoji.
constexpr char32_t kStandIn = 'W';

/// Arrows and the like, which are drawn in the colour of the text.
constexpr std::string_view kTintedCodes[] = {"1f500", "1f501", "1f502", "1f504", "2b05",
                                             "21a9",  "21aa",  "27a1",  "2194"};

bool Within(char32_t code, char32_t first, char32_t last) { return code >= first && code <= last; }

/// Variation selectors, skin tones and joiners.
bool IsModifier(char32_t code) {
  return Within(code, 0xFE00, 0xFE0F) || Within(code, 0xE0100, 0xE01EF) || Within(code, 0x1F3FB, 0x1F3FF) ||
         Within(code, 0x200C, 0x200D);
}

/// No font of ours can draw it.
bool IsUndrawable(char32_t code) {
  return Within(code, 0x2600, 0x27BF) || Within(code, 0x1F300, 0x1F64F) || Within(code, 0x1F680, 0x1F6FF) ||
         Within(code, 0x1F900, 0x1F9FF) || code == 0;
}

// Pads to four digits in lower case, to match the entries of EmojiTextures::list: 0x2B50 gives
// "2b50" and 0x1F600 gives "1f600".
std::string CodeText(char32_t code) { return fmt::format("{:04x}", static_cast<unsigned>(code)); }

/// Two hex digits of a channel. The low digit is rounded on its own, so it may come to sixteen; it stops at F
/// instead of carrying into the high digit.
std::string ChannelDigits(float channel) {
  static constexpr std::string_view digits = "0123456789ABCDEF";
  const float v = std::clamp(channel, 0.0f, 1.0f) * 255;
  const int high = static_cast<int>(std::floor(v / 16));
  // A channel of 0.5 is 127.5: the high digit is 7, the rest of 15.5 rounds to 16 and is held at
  // 15, so the result is "7F".
  const int low = std::min(static_cast<int>(std::nearbyint(std::fmod(v, 16.0f))), 15);
  return {digits[high], digits[low]};
}

/// The stand-in letter, keeping its width but as good as invisible.
std::u32string HiddenStandIn(Color color) {
  // The letter must be the one in kStandIn, or the text would change its width after the pictures
  // were placed.
  return ToCodePoints("[" + ChannelDigits(color.r) + ChannelDigits(color.g) + ChannelDigits(color.b) + "01]W[-]");
}

}  // namespace

VANTORA_COMPONENT(EmojiTextures);
VANTORA_CLASS_STATE(EmojiTextures, ClassState::StartingValues(EmojiTextures::s_instance));

void EmojiTextures::Describe(Type<EmojiTextures>& type) {
  type.Field("TexturePref", &EmojiTextures::TexturePref).Field("list", &EmojiTextures::list);
}

void EmojiTextures::OnCreate() {
  if (s_instance) return Destroy(&GetObject());
  s_instance = this;
  GetObject().KeepAcrossScenes();
}

bool EmojiTextures::Has(std::string_view code) const { return std::ranges::find(list, code) != list.end(); }

Ref<Texture> EmojiTextures::Picture(const std::string& code) {
  const auto [entry, is_new] = textures.try_emplace(code);
  // A failed load stays in the map as an empty entry, so a missing picture is looked for once and
  // not at each use.
  if (is_new) entry->second = Resources::Load<Texture>("_Emoji_2/" + code);
  return entry->second;
}

VANTORA_COMPONENT(EmojiLabel);

void EmojiLabel::Describe(Type<EmojiLabel>& type) {
  type.Field("label", &EmojiLabel::label)
      .Field("empty_color", &EmojiLabel::empty_color)
      .Watch("original_text", &EmojiLabel::m_original_text)
      .Copied("original_color", &EmojiLabel::original_color)
      .Copied("convert", &EmojiLabel::convert);
}

Ref<UILabel> EmojiLabel::Label() const { return label ? label : Get<UILabel>(); }

Ref<EmojiTextures> EmojiLabel::EmojiResources() {
  if (!emojiResources) emojiResources = EmojiTextures::s_instance;
  return emojiResources;
}

void EmojiLabel::SetEmojiText(std::string_view text) {
  const Ref<UILabel> target = Label();
  if (!target) return;
  m_original_text = text;
  // A second call before the next frame finds the label still in empty_color. Taking that for the
  // real colour would leave the text invisible for good.
  if (target->GetColor() != empty_color) original_color = target->GetColor();
  target->SetText(ReplaceEmoji(m_original_text));

  // Text without emoji is ready at once, and does not blink.
  convert = !surogatesIndexes.empty();
  target->SetColor(convert ? empty_color : original_color);
  // With emoji in the new text the old pictures stay until OnFrame replaces them.
  if (!convert) DestroySquares();
}

std::string EmojiLabel::ReplaceEmoji(std::string_view text) {
  surogatesIndexes.clear();
  const Ref<EmojiTextures> known = EmojiResources();
  const std::u32string codes = ToCodePoints(text);
  std::u32string result;
  const auto stand_in = [&](const std::string& code) {
    if (!known->Has(code)) return false;
    // The key is the place in the result, not in the source, since dropped codes and joined pairs
    // shift everything after them.
    surogatesIndexes[static_cast<int>(result.size())] = code;
    result += kStandIn;
    return true;
  };

  for (std::size_t i = 0; i < codes.size(); ++i) {
    const char32_t code = codes[i];
    if (IsModifier(code)) continue;
    // Pairs are tried before single codes, so that a flag such as 1f1e8-1f1ff becomes one picture
    // and both its codes are used up. Single codes count from 128 up, which keeps plain digits and
    // letters as text.
    if (known && i + 1 < codes.size() && stand_in(CodeText(code) + "-" + CodeText(codes[i + 1]))) {
      ++i;
    } else if (!(known && code >= 128 && stand_in(CodeText(code))) && !IsUndrawable(code)) {
      // An emoji that is neither listed nor drawable does not get here and vanishes from the text.
      result += code;
    }
  }
  return ToUtf8(result);
}

void EmojiLabel::OnFrame() {
  if (!std::exchange(convert, false) || !Label()) return;
  // Must come before PlaceEmoji: pictures are known just by being children of this object, so a
  // later call would remove the new ones too.
  DestroySquares();
  PlaceEmoji();
  Label()->SetColor(original_color);
}

void EmojiLabel::PlaceEmoji() {
  UILabel& target = *Label();
  target.UpdateAnchors();
  std::u32string text = ToCodePoints(target.Text());
  // From the end, so that each replacement leaves the places of those before it.
  for (auto entry = surogatesIndexes.rbegin(); entry != surogatesIndexes.rend(); ++entry) {
    const auto& [index, code] = *entry;
    const auto box = target.CharacterBox(index);
    if (!box) continue;
    const float size = Round(box->Size().x);
    // The square is as wide as the letter and centred on its height. A width of 20 around a centre
    // at y 0 puts the top edge at 10, which fits the top left pivot set in AddSquare.
    AddSquare(code, {box->low.x, box->Center().y + size / 2}, size);
    // One code point becomes fourteen, so the keys of later letters no longer fit this string.
    text.replace(index, 1, HiddenStandIn(original_color));
  }
  target.SetText(ToUtf8(text));
}

void EmojiLabel::AddSquare(const std::string& code, Vec2 top_left, float size) {
  const Ref<EmojiTextures> resources = EmojiResources();
  if (!resources || !resources->TexturePref) return;
  const UILabel& target = *Label();
  const auto add = [&](Vec2 offset, int depth) {
    const Ref<Object> object = resources->TexturePref->GetObject().CopyUnder(target.GetObject());
    object->SetLayer(target.GetObject().Layer());
    object->SetLocalPosition(Vec3(top_left + offset, 0));
    object->SetLocalScale(kOne);
    object->SetActive(true);
    const Ref<UITexture> square = object->Get<UITexture>();
    square->SetPivot(UIPivot::TopLeft);
    square->SetSize(Vec2(size));
    square->SetDepth(depth);
    square->SetTexture(resources->Picture(code));
    return square;
  };

  // Both depths are at least the label's, so that whatever lies behind the label lies behind them too.
  const Ref<UITexture> square = add({0, 0}, target.Depth() + 1);
  if (std::ranges::find(kTintedCodes, code) != std::end(kTintedCodes)) {
    square->SetRgb(original_color * Lerp(target.GradientTop(), target.GradientBottom(), 0.5f));
  }
  constexpr Vec2 kShadowSides[] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
  // A shadow uses the first side alone, to the right and down; an outline uses all four. These
  // copies lie at the label's own depth, one below the picture, so the picture covers them.
  const int shadows = target.Effect() == UITextEffect::Outline ? 4 : target.Effect() == UITextEffect::Shadow ? 1 : 0;
  for (int i = 0; i < shadows; ++i)
    add(kShadowSides[i] * target.EffectDistance(), target.Depth())->SetColor(target.EffectColor());
}

void EmojiLabel::DestroySquares() {
  // Goes through a snapshot, since destroying a child changes the list of children.
  for (Object* square : GetObject().ChildrenSnapshot()) DestroyNow(square);
}

VANTORA_COMPONENT(BlockedWords);

void BlockedWords::Describe(Type<BlockedWords>& type) { type.Field("list", &BlockedWords::list); }

}  // namespace vantora
