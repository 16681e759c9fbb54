/*
 * Finds texts by key in one of two stores: mDictionary, with a column for each language, or
 * mOldDictionary, filled from the file of a single language. The first lookup selects the stored
 * language, which loads what is needed. mLanguageIndex is the chosen column, or -1 while none is
 * chosen, and then mDictionary is not consulted. Selecting ends in Announce, which must come last
 * because whoever receives "OnLocalize" may look up texts at once.
 */
#include "engine/ui/ui_language_table.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/stores.h"
#include "engine/ui/ui_text_reader.h"
#include "engine/world/asset.h"
#include "engine/world/object.h"

namespace vantora {

namespace {

constexpr std::string_view kPreference = "Language";
constexpr std::string_view kDefaultLanguage = "English";
constexpr char kHeaderKey[] = "KEY";

std::string StoredLanguage(std::string_view fallback = kDefaultLanguage) {
  return Stores::Settings().GetString(kPreference, fallback);
}

void Announce(const std::string& name) {
  Stores::Settings().SetString(kPreference, name);
  // The roots are copied because a receiver may create or destroy some during the loop; one that
  // has gone by its turn is skipped.
  for (const Ref<Object>& root : std::vector<Ref<Object>>(RootObjects().begin(), RootObjects().end())) {
    if (root) root->Broadcast("OnLocalize");
  }
}

CaseRules CaseRulesOf(std::string_view language) {
  // Turkish and Azerbaijani have a dotted and a dotless i, so a small "i" becomes a capital with a
  // dot.
  return language == "TR" || language == "AZ" ? CaseRules::kTurkic : CaseRules::kCommon;
}

template <class Map>
const typename Map::mapped_type* Find(const Map& map, std::string_view key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

VANTORA_CLASS_STATE(UILanguageTable,
                    ClassState::StartingValues(UILanguageTable::localizationHasBeenSet, UILanguageTable::mLanguages,
                                               UILanguageTable::mDictionary, UILanguageTable::mOldDictionary,
                                               UILanguageTable::mLanguageIndex, UILanguageTable::mLanguage));

std::string UILanguageTable::Get(std::string_view key) { return Look(key, true); }

std::string UILanguageTable::GetAsWritten(std::string_view key) { return Look(key, false); }

std::string UILanguageTable::Look(std::string_view key, bool upper) {
  if (!localizationHasBeenSet) SetLanguage(StoredLanguage());
  // Without the test for a negative index, the lookups below would read before the start of a row.
  const auto row = [](std::string_view name) { return mLanguageIndex < 0 ? nullptr : Find(mDictionary, name); };

  // For "PLAY", "PLAY_Mobile" is tried first in both stores, and its text is returned as written
  // even if upper case was asked for. A "_Mobile" row too short for the chosen column falls
  // through to the plain key.
  const std::string mobile_key = std::string(key) + "_Mobile";
  if (const auto* texts = row(mobile_key)) {
    if (mLanguageIndex < std::ssize(*texts)) return (*texts)[mLanguageIndex];
  } else if (const auto* text = Find(mOldDictionary, mobile_key)) {
    return *text;
  }

  if (const auto* texts = row(key)) {
    // A row may have fewer cells than the header; the key then shows in place of the text.
    if (mLanguageIndex >= std::ssize(*texts)) return std::string(key);
    const std::string& text = (*texts)[mLanguageIndex];
    return upper ? ToUpper(text, CaseRulesOf(mLanguage)) : text;
  }
  const auto* text = Find(mOldDictionary, key);
  return text ? *text : std::string(key);
}

const std::string& UILanguageTable::language() {
  if (mLanguage.empty()) SetLanguage(StoredLanguage(mLanguages.empty() ? kDefaultLanguage : mLanguages.front()));
  return mLanguage;
}

void UILanguageTable::SetLanguage(std::string name) {
  if (name == mLanguage) return;
  // The name is set before loading, since receivers of the broadcast may ask for language() and
  // must get the new one.
  mLanguage = name;
  LoadAndSelect(name);
}

const std::vector<std::string>& UILanguageTable::knownLanguages() {
  if (mLanguages.empty()) language();
  return mLanguages;
}

std::string_view UILanguageTable::LanguageCode() {
  // The codes are literals that last as long as the program, so a caller may keep the returned
  // view, as UILabel does.
  static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
      {"English", "en"}, {"Chinese", "zh"}, {"TW", "zh"}, {"JP", "ja"}, {"KR", "ko"},
      {"ID", "id"},      {"RU", "ru"},      {"PL", "pl"}, {"TR", "tr"},
  };
  const auto found =
      std::ranges::find(kCodes, std::string_view(mLanguage), &std::pair<std::string_view, std::string_view>::first);
  return found == std::end(kCodes) ? std::string_view() : found->second;
}

void UILanguageTable::LoadAndSelect(const std::string& name) {
  if (!name.empty()) {
    if (mDictionary.empty() && !LoadAnyTable(name)) return;
    // After a file of one language was loaded into an empty mDictionary, there is no header row
    // and this fails. The check of mOldDictionary below then keeps the texts that were just read.
    if (SelectLanguage(name)) return;
  }
  if (!mOldDictionary.empty()) return;
  mDictionary.clear();
  if (name.empty()) Stores::Settings().Delete(kPreference);
}

bool UILanguageTable::LoadAnyTable(const std::string& name) {
  // The table is tried only until something has been loaded; after that, or if it fails, the
  // language's name is taken as the name of a file.
  return (!localizationHasBeenSet && LoadTable()) || LoadSingleLanguage(name);
}

bool UILanguageTable::LoadTable() {
  const auto asset = Resources::Load<TextAsset>(kResource);
  if (!asset) return false;
  UITextReader reader(asset->text);
  const std::vector<std::string>* cells = reader.ReadTabSV();
  // A usable header has the key column and at least one language.
  if (!cells || cells->size() < 2) return false;

  mLanguages.assign(cells->begin() + 1, cells->end());
  // The header is kept as a row of its own, without its first cell, so SelectLanguage can look up
  // column names in it.
  mDictionary = {{kHeaderKey, mLanguages}};
  while ((cells = reader.ReadTabSV())) {
    if (cells->size() < 2) continue;
    // Of two rows with the same key the first is kept, and the second is only logged.
    if (!mDictionary.try_emplace(cells->front(), cells->begin() + 1, cells->end()).second) {
      LogError("{}: the key \"{}\" is there twice", kResource, cells->front());
    }
  }
  return localizationHasBeenSet = true;
}

bool UILanguageTable::LoadSingleLanguage(const std::string& name) {
  const auto asset = Resources::Load<TextAsset>(name);
  if (!asset) return false;
  mOldDictionary.clear();
  for (auto& [key, text] : UITextReader(asset->text).ReadPairs()) mOldDictionary[key] = std::move(text);
  mLanguages = {name};
  mLanguageIndex = -1;
  localizationHasBeenSet = true;
  Announce(name);
  return true;
}

bool UILanguageTable::SelectLanguage(const std::string& name) {
  mLanguageIndex = -1;
  const auto* names = Find(mDictionary, kHeaderKey);
  if (!names) return false;
  const auto column = std::ranges::find(*names, name);
  if (column == names->end()) return false;
  mOldDictionary.clear();
  // The key column is not counted. With the header KEY, English, KR, the name "KR" gives 1, which
  // is also the place of the Korean text in every stored row.
  mLanguageIndex = static_cast<int>(column - names->begin());
  Announce(name);
  return true;
}

}  // namespace vantora
