#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantora {

/// Every text of the game, by key, in the chosen language. The table is loaded on first use.
class UILanguageTable {
 public:
  /// The table's path in content/texts.
  static constexpr std::string_view kResource = "localization";

  /// In upper case, except for a row "KEY_Mobile", which wins. The key itself if there is no text.
  static std::string Get(std::string_view key);
  /// As the table writes it, for a paragraph that reads better so; a "KEY_Mobile" row wins here too.
  static std::string GetAsWritten(std::string_view key);
  static const std::string& language();
  /// Stores the choice and broadcasts "OnLocalize".
  static void SetLanguage(std::string name);
  static const std::vector<std::string>& knownLanguages();
  /// The chosen language as a short code, such as "ko", for the rules of its writing; empty for one that is not known.
  /// It loads nothing.
  static std::string_view LanguageCode();

 private:
  static std::string Look(std::string_view key, bool upper);
  static void LoadAndSelect(const std::string& name);
  static bool LoadAnyTable(const std::string& name);
  static bool LoadTable();
  static bool LoadSingleLanguage(const std::string& name);
  static bool SelectLanguage(const std::string& name);

  static inline bool localizationHasBeenSet = false;
  static inline std::vector<std::string> mLanguages;
  static inline std::map<std::string, std::vector<std::string>, std::less<>> mDictionary;
  static inline std::map<std::string, std::string, std::less<>> mOldDictionary;  ///< From a file of one language.
  static inline int mLanguageIndex = -1;
  static inline std::string mLanguage;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.
};

}  // namespace vantora
