/*
 * Resolves a textual name to a live value of the running game, reads it as text, sets it from
 * text, and compares two such texts. ReadValue and WriteValue handle built-in names and prefixes
 * first; what is left goes to Find, which walks the dotted parts one Step at a time to a Place.
 * TextOf prints that Place, while WriteValue writes through its address and then tells the owning
 * component. Things that are absent right now travel through the walk as a Place without a type,
 * whereas malformed or unknown names throw ScriptError.
 */
#include "drive/values.h"

#include <fmt/format.h>

#include <algorithm>

#include "drive/finder.h"
#include "engine/base/text.h"
#include "engine/platform/stores.h"
#include "engine/render/held_scene.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_stage.h"
#include "engine/world/content_reader.h"
#include "engine/world/frame.h"
#include "engine/world/scene.h"
#include "game/progress/cloud_prefs_wrapper.h"

namespace vantora {
namespace {

using Kind = ValueType::Kind;

constexpr const char* kNone = "none";

/// A described value. Following an empty reference, or going past the end of a list, leads to one without a type.
struct Place {
  const ValueType* type = nullptr;
  void* address = nullptr;
  // The component whose OnFieldsChanged must run after a write; null when a class-level field was
  // reached without passing through a component.
  Component* owner = nullptr;
  std::string text = kNone;  ///< What it reads as when it has no type.
};

Place FieldOf(const TypeInfo& type, void* record, Component* owner, std::string_view name) {
  const FieldInfo* field = type.FindField(name);
  if (!field) throw ScriptError(fmt::format("{} has no described field \"{}\"", type.name, name));
  // A class-level lookup arrives with a null record, so only a static field has an address to
  // give.
  if (!record && field->use != FieldInfo::Use::kStatic) throw ScriptError(fmt::format("{} is not class-level", name));
  return {field->type, field->Address(record), owner};
}

Place FieldOf(Component& component, std::string_view name) {
  // Answered ahead of the described fields and as plain text without an address, so it can be read
  // but WriteValue rejects it.
  if (name == "enabled") return {.text = fmt::to_string(component.IsEnabled())};
  return FieldOf(component.GetType(), &component, &component, name);
}

Place AxisOf(Vec3 vector, std::string_view name) {
  // The position in "xyz" is the axis index, so "y" gives 1. The length check is still needed,
  // because "xy" and an empty name are both found at 0.
  const std::size_t axis = std::string_view("xyz").find(name);
  if (name.size() != 1 || axis > 2) throw ScriptError(fmt::format("a vector has no \"{}\"", name));
  return {.text = fmt::to_string(vector[static_cast<int>(axis)])};
}

Place Step(const Place& from, std::string_view name) {
  // Once the walk has hit something absent, or a computed text, each further name also gives
  // "none" instead of an error.
  if (!from.type) return {};
  const ValueType& type = *from.type;
  if (type.kind == Kind::kRecord) return FieldOf(type.record(), from.address, from.owner, name);
  if (type.kind == Kind::kVec2) return AxisOf({*static_cast<Vec2*>(from.address), 0}, name);
  if (type.kind == Kind::kVec3) return AxisOf(*static_cast<Vec3*>(from.address), name);
  if (type.kind == Kind::kList) {
    if (name == "size") return {.text = fmt::to_string(type.size(from.address))};
    // Text that is not a number becomes SIZE_MAX, which fails the bounds check below just as an
    // index past the end does. Index 3 of a list of 3 therefore reads "none".
    const std::size_t index = ParseNumber<std::size_t>(name).value_or(SIZE_MAX);
    return index < type.size(from.address) ? Place{type.element, type.at(from.address, index), from.owner} : Place{};
  }
  if (type.kind != Kind::kReference) throw ScriptError(fmt::format("there is no \"{}\" in such a value", name));
  // An empty reference and a target that is not a component both end as an empty Place. Otherwise
  // the target becomes the new owner, so a later write notifies the component that holds the field
  // and not the one that refers to it.
  auto* component = dynamic_cast<Component*>(type.get_target(from.address));
  return component ? FieldOf(*component, name) : Place{};
}

Place Follow(Place place, std::span<const std::string_view> names) {
  for (const std::string_view name : names) place = Step(place, name);
  return place;
}

const TypeInfo& ClassNamed(std::string_view name) {
  const TypeInfo* type = TypeInfo::Find(name);
  if (!type) throw ScriptError(fmt::format("there is no class or value \"{}\"", name));
  return *type;
}

Place FindInObject(std::string_view path, const std::vector<std::string_view>& names) {
  const Ref<Object> object = FindByPath(path);
  // A missing object reads "false" here, not "none".
  if (names[0] == "active") return {.text = fmt::to_string(object && object->IsActive())};
  if (names.size() < 2) throw ScriptError("expected object:PATH:Class.field");
  if (names[0] == "position") return object ? AxisOf(object->Position(), names[1]) : Place{};
  if (names[0] == "rotation") return object ? AxisOf(object->Euler(), names[1]) : Place{};
  // Looked up before the test for a missing object, so a misspelt class throws even while the
  // object is absent.
  const TypeInfo& type = ClassNamed(names[0]);
  if (!object) return {};
  std::vector<Ref<Object>> candidates = FindAllByPath(path);
  // Several objects can share a path. Active ones are tried first, and the stable partition keeps
  // the found order within each group; the first component that is of the class, or derived from
  // it, decides.
  std::ranges::stable_partition(candidates, [](const Object* candidate) { return candidate->IsActive(); });
  for (const Object* candidate : candidates) {
    for (Component* component : candidate->Components()) {
      if (component->GetType().IsA(type.name))
        return Follow(FieldOf(*component, names[1]), std::span(names).subspan(2));
    }
  }
  throw ScriptError(fmt::format("{} has no {}", object->Path(), type.name));
}

Place Find(std::string_view name) {
  if (name.starts_with("object:")) {
    name.remove_prefix(name.find(':') + 1);
    // Splitting at the last colon lets the path itself contain colons. "object:Door:Lock.open"
    // gives the path "Door" and the names "Lock" and "open".
    const std::size_t colon = name.rfind(':');
    if (colon == name.npos) throw ScriptError("expected object:PATH:Class.field");
    return FindInObject(name.substr(0, colon), Split(name.substr(colon + 1), '.'));
  }
  const std::vector<std::string_view> names = Split(name, '.');
  const TypeInfo& type = ClassNamed(names[0]);
  if (names.size() < 2) throw ScriptError("expected Class.member");
  // There is no instance to start from, so the first member must be static; the names after it may
  // lead on through references into live components.
  return Follow(FieldOf(type, nullptr, nullptr, names[1]), std::span(names).subspan(2));
}

template <class T>
std::string Print(const Place& place) {
  return fmt::to_string(*static_cast<const T*>(place.address));
}

// Vectors of three print as "1,2,3". Records, lists and two-part vectors reach the default and
// throw, so a script has to name one of their parts.
std::string TextOf(const Place& place) {
  if (!place.type) return place.text;
  switch (place.type->kind) {
    case Kind::kBool: return Print<bool>(place);
    case Kind::kFloat: return Print<float>(place);
    case Kind::kDouble: return Print<double>(place);
    case Kind::kText: return Print<std::string>(place);
    case Kind::kInteger: return fmt::to_string(place.type->get_integer(place.address));
    case Kind::kEnum: return place.type->names->NameOf(place.type->get_integer(place.address));
    case Kind::kVec3:
      return fmt::format("{},{},{}", Step(place, "x").text, Step(place, "y").text, Step(place, "z").text);
    case Kind::kReference:
    case Kind::kAsset: {
      // A null target fails both casts and falls through to "none". The final static_cast relies
      // on a target being an Object once it is neither an asset nor a component.
      const Referable* target = place.type->get_target(place.address);
      if (const auto* asset = dynamic_cast<const Asset*>(target)) return asset->Path();
      if (const auto* component = dynamic_cast<const Component*>(target)) return component->Name();
      return target ? static_cast<const Object*>(target)->Name() : kNone;
    }
    default: throw ScriptError("such a value cannot be read as a whole");
  }
}

// Gives the rest of the name after the prefix. An empty rest still counts as a match.
std::optional<std::string> After(std::string_view prefix, const std::string& name) {
  return name.starts_with(prefix) ? std::optional(name.substr(prefix.size())) : std::nullopt;
}

/// The store that has the key; the plain one for a new key.
KeyValueStore& DeviceStoreOf(const std::string& key) {
  return Stores::Settings().Has(key) ? Stores::Settings() : Stores::Plain();
}

// Counts the whole tree without looking at whether objects are active: a root with two childless
// children gives 3.
int CountObjects(const std::vector<Object*>& objects) {
  int count = 0;
  for (const Object* object : objects) count += 1 + CountObjects(object->Children());
  return count;
}

int CountRunning(const TypeInfo& type) {
  const auto all = FindAllInScene<Component>();
  return static_cast<int>(
      std::ranges::count_if(all, [&](const Component* c) { return c->IsRunning() && c->GetType().IsA(type.name); }));
}

/// The visible widget of that name.
const Object& VisibleWidget(std::string_view path) {
  const auto objects = FindAllByPath(path);
  const auto found = std::ranges::find_if(
      objects, [](const Ref<Object>& object) { return object->IsActive() && object->Get<UIWidget>(); });
  if (found == objects.end()) throw ScriptError(fmt::format("there is no visible widget {}", path));
  return **found;
}

/// Where a widget is drawn, in the world; for a label, its printed text.
UIBox DrawnBox(const Object& object) {
  // Joins the boxes of the characters that have one, indexed by code point and not by byte. A
  // label with no such character, like any other widget, falls back to its local box, so the
  // object must have a UIWidget, as VisibleWidget ensures.
  std::optional<UIBox> box;
  if (const auto label = object.Get<UILabel>()) {
    for (int i = 0; i < std::ssize(ToCodePoints(label->Text())); ++i) {
      const auto character = label->CharacterBox(i);
      if (character) box = box ? box->Joined(*character) : *character;
    }
  }
  return box.value_or(object.Get<UIWidget>()->LocalBox()).Transformed(object.WorldMatrix());
}

/// "gap:A:B" and "margin:A:B", as the two names of the rest of `name`: both boxes in the units of B, which may be
/// scaled for the screen.
std::pair<UIBox, UIBox> DrawnBoxes(std::string_view names) {
  const std::size_t colon = names.find(':');
  if (colon == names.npos) throw ScriptError("expected two names, as in gap:A:B");
  // Layout has to run before the boxes are measured, so that they reflect its result.
  UIStage::Layout();
  const Object& second = VisibleWidget(names.substr(colon + 1));
  // Takes world coordinates into B's own space. If B is drawn at twice its size, 10 world units
  // between the two come out as 5.
  const Mat4 into_second = glm::inverse(second.WorldMatrix());
  return {DrawnBox(VisibleWidget(names.substr(0, colon))).Transformed(into_second),
          DrawnBox(second).Transformed(into_second)};
}

/// How far apart two boxes are; less than 0 when they overlap.
float Gap(const UIBox& a, const UIBox& b) {
  // On each axis the larger difference is the distance, negative when the spans overlap. Spans 0
  // to 10 and 14 to 20 give max(-20, 4) = 4. The larger axis wins, so boxes apart on both axes do
  // not get the diagonal distance.
  const Vec2 apart = glm::max(a.low - b.high, b.low - a.high);
  return std::max(apart.x, apart.y);
}

/// How far the first box keeps from the edges of the second; less than 0 when it reaches out of it. Both axes when
/// `axis` is nothing.
float Margin(const UIBox& inner, const UIBox& outer, std::optional<int> axis) {
  // The smaller of the two edge distances on each axis: 2 to 9 inside 0 to 10 gives min(2, 1) = 1.
  const Vec2 least = glm::min(inner.low - outer.low, outer.high - inner.high);
  return axis ? least[*axis] : std::min(least.x, least.y);
}

}  // namespace

std::string ReadValue(const std::string& name) {
  if (name == "scene") return Scenes::CurrentName();
  if (name == "frame") return fmt::to_string(Clock::FrameCount());
  if (name == "time") return fmt::to_string(Clock::SceneTime());
  if (name == "time_scale") return fmt::to_string(Clock::Scale());
  if (name == "objects") return fmt::to_string(CountObjects(RootObjects()));
  if (name == "quit") return fmt::to_string(Frame::QuitRequested());
  if (name == "screen") return fmt::format("{}x{}", Screen::Width(), Screen::Height());
  if (name == "held") return fmt::to_string(HeldScene::WasShown());
  if (name == "held_pictures") return fmt::to_string(HeldScene::PicturesTaken());
  if (const auto type = After("count:", name)) return fmt::to_string(CountRunning(ClassNamed(*type)));
  if (const auto names = After("gap:", name)) {
    const auto [a, b] = DrawnBoxes(*names);
    return fmt::to_string(Gap(a, b));
  }
  // The first pair is spelled out to fix the element type for the braced ones. The prefixes differ
  // right after "margin", so at most one matches.
  for (const auto& [prefix, axis] : {std::pair("margin:", std::optional<int>()), {"margin.x:", 0}, {"margin.y:", 1}}) {
    if (const auto names = After(prefix, name)) {
      const auto [inner, outer] = DrawnBoxes(*names);
      return fmt::to_string(Margin(inner, outer, axis));
    }
  }
  if (const auto key = After("store.", name)) return CloudPrefsWrapper::GetText(*key).value_or(kNone);
  if (const auto key = After("device.", name)) {
    const KeyValueStore::Value* value = DeviceStoreOf(*key).Find(*key);
    return value ? std::visit([](const auto& held) { return fmt::to_string(held); }, *value) : kNone;
  }
  return TextOf(Find(name));
}

void WriteValue(const std::string& name, const std::string& text) {
  if (const auto key = After("store.", name)) return CloudPrefsWrapper::SetText(*key, text);
  // "settings." forces the settings store even for a new key, while "device." writes to wherever
  // the key already lives. Only "device." is also a prefix in ReadValue, and it looks in the
  // settings store first.
  const auto setting = After("settings.", name);
  if (const auto key = setting ? setting : After("device.", name)) {
    KeyValueStore& store = setting ? Stores::Settings() : DeviceStoreOf(*key);
    // The text decides the stored type. Integer comes before double because "5" would parse as
    // either; text that is no number is kept as a string.
    if (const auto integer = ParseNumber<std::int64_t>(text)) return store.SetLong(*key, *integer);
    if (const auto real = ParseNumber<double>(text)) return store.SetDouble(*key, *real);
    return store.SetString(*key, text);
  }
  // Handled apart because Find returns this state as text without an address. Any text other than
  // "true" deactivates the object.
  if (name.starts_with("object:") && name.ends_with(":active")) {
    const Ref<Object> object = FindByPath(name.substr(name.find(':') + 1, name.rfind(':') - name.find(':') - 1));
    if (!object) throw ScriptError("there is no such object");
    return object->SetActive(text == "true");
  }
  const Place place = Find(name);
  // Besides absent things, this rejects computed ones such as "enabled", a list's size or a single
  // vector axis.
  if (!place.type) throw ScriptError("there is nothing to set there");
  if (place.type->kind == Kind::kText) {
    *static_cast<std::string*>(place.address) = text;
  } else {
    // Text fields above take the string as it is; other kinds are parsed by ReadRecord, for which
    // an enum name is put in quotes.
    ReadRecord(place.type->kind == Kind::kEnum ? '"' + text + '"' : text, name, *place.type, place.address);
  }
  if (place.owner) place.owner->OnFieldsChanged();
}

bool Compare(const std::string& left, const std::string& operation, const std::string& right) {
  const auto a = ParseNumber<double>(left);
  const auto b = ParseNumber<double>(right);
  // Unordered makes "!=" true and the other five operators false, so differing texts are never
  // less or greater. Equal texts also satisfy "<=" and ">=".
  std::partial_ordering order = left == right ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
  // Numbers override the text result, so "1.0" equals "1" and "10" is greater than "9".
  if (a && b) order = *a <=> *b;
  if (operation == "==") return order == 0;
  if (operation == "!=") return order != 0;
  if (operation == "<") return order < 0;
  if (operation == "<=") return order <= 0;
  if (operation == ">") return order > 0;
  if (operation == ">=") return order >= 0;
  throw ScriptError(fmt::format("\"{}\" is not one of == != < <= > >=", operation));
}

}  // namespace vantora
