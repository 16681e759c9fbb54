#pragma once

#include <map>

#include "engine/math/color.h"
#include "engine/world/component.h"

namespace vantora {

class Texture;
class UILabel;
class UITexture;

/// The emoji that have pictures. It lives on the root object "EmojiResources", for the whole run.
class EmojiTextures : public Component {
 public:
  static void Describe(Type<EmojiTextures>& type);

  static inline Ref<EmojiTextures> s_instance;

  Ref<UITexture> TexturePref;     ///< Copied for each emoji.
  std::vector<std::string> list;  ///< Code points in lower-case hexadecimal: "2b50", "1f600", "1f1e8-1f1ff".

  bool Has(std::string_view code) const;
  /// The picture "_Emoji_2/CODE"; none if it is missing.
  Ref<Texture> Picture(const std::string& code);

  void OnCreate() override;

 private:
  std::map<std::string, Ref<Texture>> textures;
};

/// Shows text with emoji on a label: each becomes an invisible letter with a picture over it, a frame later. The
/// pictures are the children of its object, which must have no others.
class EmojiLabel : public Component {
 public:
  static void Describe(Type<EmojiLabel>& type);

  Ref<UILabel> label;             ///< That of its own object if none.
  Color empty_color{1, 1, 1, 0};  ///< The label's, until the pictures are in place.

  void SetEmojiText(std::string_view text);
  const std::string& original_text() const { return m_original_text; }
  Ref<UILabel> Label() const;

  static Ref<EmojiTextures> EmojiResources();
  static void SetEmojiResources(Ref<EmojiTextures> resources) { emojiResources = resources; }

  void OnFrame() override;

 private:
  std::string ReplaceEmoji(std::string_view text);
  void PlaceEmoji();
  void AddSquare(const std::string& code, Vec2 top_left, float size);
  void DestroySquares();

  static inline Ref<EmojiTextures> emojiResources;

  std::string m_original_text;
  Color original_color;
  bool convert = false;
  std::map<int, std::string> surogatesIndexes;  ///< Emoji codes by the code point of their stand-in letter.
};

/// For a label that may be missing.
inline void SetText(EmojiLabel* label, std::string_view text) {
  if (label) label->SetEmojiText(text);
}

/// Words that a nickname should not hold.
class BlockedWords : public Component {
 public:
  static void Describe(Type<BlockedWords>& type);

  std::vector<std::string> list;
};

}  // namespace vantora
