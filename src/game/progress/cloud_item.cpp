#include "game/progress/cloud_item.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/enum.h"
#include "engine/base/text.h"
#include "engine/platform/stores.h"

namespace vantora {

namespace {

constexpr std::string_view kTags[] = {"System.Boolean", "System.Int32",  "System.Int64",
                                      "System.Single",  "System.Double", "System.String"};
constexpr char kFlagSuffix[] = "_uploaded";

std::string ValueKey(std::string_view prefix, std::string_view name) {
  return fmt::format("{}cloudItem_{}", prefix, name);
}

/// The narrowest kind that holds a stored value.
CloudValue Narrowest(const KeyValueStore::Value& stored) {
  if (const auto* whole = std::get_if<std::int64_t>(&stored)) {
    return std::in_range<int>(*whole) ? CloudValue(static_cast<int>(*whole)) : CloudValue(*whole);
  }
  if (const auto* real = std::get_if<double>(&stored)) {
    const bool fits = std::abs(*real) <= std::numeric_limits<float>::max() && static_cast<float>(*real) == *real;
    return fits ? CloudValue(static_cast<float>(*real)) : CloudValue(*real);
  }
  const std::string& text = std::get<std::string>(stored);
  return text == "True" || text == "False" ? CloudValue(text == "True") : CloudValue(text);
}

/// A write may have left a value of another kind under an item's tag. A number or a flag stays what it was under any
/// tag, and so does anything under the text tag, as saved progress relies on. Any other text under a number's or a
/// flag's tag reads as that tag's zero, as a typed read of that kind gives.
CloudValue ReadValue(const std::string& key, CloudKind kind) {
  static const CloudValue kZeros[] = {false, 0, std::int64_t{0}, 0.f, 0., std::string()};
  const KeyValueStore::Value* stored = Stores::Plain().Find(key);
  if (!stored) return kZeros[Ordinal(kind)];
  if (kind == CloudKind::kDouble && std::holds_alternative<double>(*stored)) return std::get<double>(*stored);
  if (kind == CloudKind::kText && std::holds_alternative<std::string>(*stored)) return std::get<std::string>(*stored);
  CloudValue value = Narrowest(*stored);
  return KindOf(value) == CloudKind::kText ? kZeros[Ordinal(kind)] : value;
}

/// Booleans are stored as their text: the store would make numbers of them, and a rebuilt index could not tell.
KeyValueStore::Value StoredForm(const CloudValue& value) {
  switch (KindOf(value)) {
    case CloudKind::kInt: return std::int64_t{std::get<int>(value)};
    case CloudKind::kLong: return std::get<std::int64_t>(value);
    case CloudKind::kFloat: return double{std::get<float>(value)};
    case CloudKind::kDouble: return std::get<double>(value);
    default: return TextOf(value);
  }
}

}  // namespace

std::string TextOf(const CloudValue& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  return std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
}

std::optional<bool> ParseBool(std::string_view text) {
  const std::string word = ToLower(Trim(text));
  return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

std::string_view TagOf(CloudKind kind) { return kTags[Ordinal(kind)]; }

CloudItem CloudItem::LoadFromDevice(std::string name, std::string_view type_name, std::string_view prefix) {
  const std::string key = ValueKey(prefix, name);
  const auto tag = std::ranges::find(kTags, type_name);
  CloudItem item(std::move(name), 0);
  // A tag of no known kind gives the whole number 0, whatever is stored.
  if (tag != std::end(kTags)) {
    item.ValueType = static_cast<CloudKind>(tag - std::begin(kTags));
    item.Value = ReadValue(key, item.ValueType);
  }
  item.Uploaded = Stores::Plain().GetBool(key + kFlagSuffix, true);
  return item;
}

std::vector<std::pair<std::string, CloudKind>> CloudItem::FindOnDevice(std::string_view prefix) {
  const KeyValueStore& store = Stores::Plain();
  const std::string start = ValueKey(prefix, "");
  std::vector<std::pair<std::string, CloudKind>> found;
  for (const std::string& key : store.Keys()) {
    // An item's own name may end like a flag's, but then it has a flag too.
    const bool is_flag = key.ends_with(kFlagSuffix) && !store.Has(key + kFlagSuffix);
    if (key.starts_with(start) && !is_flag) {
      found.emplace_back(key.substr(start.size()), KindOf(Narrowest(*store.Find(key))));
    }
  }
  return found;
}

bool CloudItem::ShouldKeyBeDeleted(std::string_view key_name) {
  for (const char* mark : {"_2017_", "_2016_", "_2015_", "_2014_", "Wyx", "WYX", "m_reward_3_stars_claimed_"}) {
    if (Contains(key_name, mark)) return true;
  }
  // Only the lifetime counters, with their "g", belong here.
  for (const std::string counter : {"stats_killed", "stats_spawned", "stats_weapon"}) {
    if (Contains(key_name, counter) && !Contains(key_name, counter + "g")) return true;
  }
  return false;
}

void CloudItem::SaveOnDevice(std::string_view prefix, bool saveAfterWrite) {
  const std::string key = ValueKey(prefix, Name);
  Stores::Plain().Set(key, StoredForm(Value));
  Stores::Plain().SetBool(key + kFlagSuffix, Uploaded);
  Saved = true;
  if (saveAfterWrite) Stores::Flush();
}

void CloudItem::DeleteFromDevice(std::string_view prefix) const {
  const std::string key = ValueKey(prefix, Name);
  Stores::Plain().Delete(key);
  Stores::Plain().Delete(key + kFlagSuffix);
}

}  // namespace vantora
