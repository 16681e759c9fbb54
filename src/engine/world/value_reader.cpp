/*
 * Turns JSON from content files into C++ values of types known only through their ValueType. Read
 * switches on the kind and writes straight into the field; lists and records recurse back into it
 * through ReadList and ReadField, which add their part of the place to a BadValue as it passes
 * outwards. References to objects, components and methods start as text, which Resolve splits and
 * ResolveObject walks from the reader's object or from a template. The free functions above the
 * class read values that need no scene.
 */
#include "engine/world/value_reader.h"

#include <fmt/core.h>

#include "engine/base/text.h"

namespace vantora {
namespace {

using Json = ContentJson;

// Being noreturn lets value-returning functions such as Nearest and Resolve end in a call to it.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
  throw BadValue{fmt::format(format, std::forward<Args>(args)...)};
}

void Expect(bool holds, const char* wanted, const Json& json) {
  constexpr std::size_t kLongestQuote = 60;
  // The dump escapes everything outside ASCII, so cutting it at 60 characters cannot split a
  // multi-byte character. The quote is built only on failure, so passing checks cost no dump.
  if (!holds) Fail("expected {}, not {}", wanted, json.dump(-1, ' ', true).substr(0, kLongestQuote));
}

// The result refers into the JSON value itself, so it must not outlive it. Callers that pass a
// temporary have to copy the text within the same statement.
const std::string& ReadText(const Json& json) {
  Expect(json.is_string(), "a text", json);
  return json.get_ref<const std::string&>();
}

double ReadNumber(const Json& json) {
  // JSON has no literal for infinity, so the word stands in for it wherever a number goes through
  // here, including the parts of vectors and the times of keys.
  if (json.is_string() && ReadText(json) == "infinity") return kInfinity;
  Expect(json.is_number(), "a number", json);
  return json.get<double>();
}

float ReadFloat(const Json& json) { return static_cast<float>(ReadNumber(json)); }

std::int64_t ReadInteger(const Json& json) {
  if (json.is_number_integer()) return json.get<std::int64_t>();
  // A number written as 3.0 passes and 3.5 does not. The is_number test has to come first, because
  // asking a text for a double would throw the JSON library's own exception instead of BadValue.
  Expect(json.is_number() && json.get<double>() == std::trunc(json.get<double>()), "a whole number", json);
  return ToInt<std::int64_t>(json.get<double>());
}

template <int N>
glm::vec<N, float> ReadVector(const Json& json) {
  // A single number fills every part: 2 read as three parts gives (2, 2, 2).
  if (json.is_number()) return glm::vec<N, float>(ReadFloat(json));
  constexpr const char* kWanted[] = {"two numbers", "three numbers", "four numbers"};
  Expect(json.is_array() && json.size() == N, kWanted[N - 2], json);
  glm::vec<N, float> vector;
  for (int i = 0; i < N; ++i) vector[i] = ReadFloat(json[i]);
  return vector;
}

Color ReadColor(const Json& json) {
  if (json.is_string()) {
    const auto color = Color::Parse(ReadText(json));
    Expect(color.has_value(), "a colour", json);
    return *color;
  }
  // Three parts get an alpha of 1. A bare number has a JSON size of 1, so it also takes the second
  // branch: 0.5 becomes (0.5, 0.5, 0.5, 1).
  const Vec4 v = json.size() == 4 ? ReadVector<4>(json) : Vec4(ReadVector<3>(json), 1);
  return {v.x, v.y, v.z, v.w};
}

// A number is taken as it is, without a look at the names. A text may join several names with '|',
// spaces allowed around each, and their values are combined bit by bit.
std::int64_t ReadEnum(const Json& json, const EnumTable& names) {
  if (json.is_number()) return ReadInteger(json);
  std::int64_t flags = 0;
  for (const std::string_view name : Split(ReadText(json), '|')) {
    const auto value = names.ValueOf(Trim(name));
    if (!value) Fail("{} has no value \"{}\"", names.Name(), name);
    flags |= *value;
  }
  return flags;
}

LayerMask ReadMask(const Json& json) {
  // A bare number is the whole mask, while a list names layers one by one: 3 and [3] therefore
  // mean different things.
  if (!json.is_array()) return ReadInteger(json);
  LayerMask mask;
  for (const Json& element : json) {
    const std::int64_t layer = ReadInteger(element);
    Expect(layer >= 0 && layer < 32, "a layer from 0 to 31", element);
    mask = mask | LayerMask::Of(layer);
  }
  return mask;
}

void ExpectKeys(const Json& json) {
  Expect(json.is_array(), "a list of keys", json);
  float last_time = -kInfinity;
  for (const Json& key : json) {
    Expect(key.is_array() && key.size() >= 2, "[time, value]", key);
    // The exchange stores this key's time and yields the previous one, so one line both compares
    // and advances. Times 0, 1, 1 pass, since equal times are allowed; 0, 2, 1 fails at 2 <= 1.
    // Starting from minus infinity lets the first key have any time.
    Expect(std::exchange(last_time, ReadFloat(key[0])) <= ReadFloat(key[0]), "keys in order of time", json);
  }
}

Curve ReadCurve(const Json& json) {
  ExpectKeys(json);
  std::vector<Vec2> points;
  for (const Json& key : json) points.emplace_back(ReadFloat(key[0]), ReadFloat(key[1]));
  // The curve is first laid through all the points, so that short keys get their remaining parts
  // from it. Keys written out in full then overwrite theirs by index, which needs one curve key
  // for each point, in the same order.
  Curve curve = Curve::Through(points);
  for (std::size_t i = 0; i < json.size(); ++i) {
    // A key has either two parts or four; one with three fails in ReadVector.
    if (json[i].size() == 2) continue;
    const Vec4 key = ReadVector<4>(json[i]);
    curve.keys[i] = {key.x, key.y, key.z, key.w};
  }
  return curve;
}

Gradient ReadGradient(const Json& json) {
  ExpectKeys(json);
  Gradient gradient;
  for (const Json& key : json) gradient.keys.push_back({ReadFloat(key[0]), ReadColor(key[1])});
  return gradient;
}

void ReadAsset(const Json& json, const ValueType& type, void* value) {
  // The loader is null for asset classes without a kFolder, see DescribeReference.
  if (!type.load_asset) Fail("this kind of asset cannot be named in content");
  Referable* asset = type.load_asset(ReadText(json));
  if (!asset) Fail("there is no asset \"{}\" of this kind", ReadText(json));
  type.set_target(value, asset);
}

/// The shallowest object of that name in or below `level`, leaving out the tree of `searched`.
Object* Shallowest(std::vector<Object*> level, std::string_view name, const Object* searched) {
  // Goes down one generation at a time: below gathers the children of the whole level and then
  // becomes the next level.
  for (std::vector<Object*> below; !level.empty(); level.swap(below), below.clear()) {
    Object* found = nullptr;
    for (Object* object : level) {
      // The exchange returns an earlier match of this level, if there was one, so a second object
      // of that name at the same depth is an error. A namesake further down goes unnoticed,
      // because the search ends at the first level with a match.
      if (object->Name() == name && std::exchange(found, object)) Fail("two objects \"{}\" are equally near", name);
    }
    if (found) return found;
    for (const Object* object : level) {
      // The searched object is still compared by name, but its children were covered in the
      // previous round of Nearest.
      if (object != searched) below.insert(below.end(), object->Children().begin(), object->Children().end());
    }
  }
  return nullptr;
}

template <class T>
void Set(void* value, T result) {
  *static_cast<T*>(value) = std::move(result);
}

}  // namespace

// Widens the search step by step: everything below the object, then the object itself, then
// everything else below its parent, then the parent, and so on up. A descendant thus wins over an
// ancestor of the same name, and a near relative over a distant one.
Object& ValueReader::Nearest(std::string_view name) const {
  const Object* searched = nullptr;
  for (Object* scope = m_object; scope; searched = std::exchange(scope, scope->Parent())) {
    if (Object* found = Shallowest(scope->Children(), name, searched)) return *found;
    if (scope->Name() == name) return *scope;
  }
  // By now searched is the top of the object's own tree, so only the other roots' trees are still
  // to be descended. m_roots is set here, since ResolveObject turns away a reader without an
  // object before it gets this far.
  if (Object* found = Shallowest({m_roots->begin(), m_roots->end()}, name, searched)) return *found;
  Fail("there is no object \"{}\"", name);
}

Object& ValueReader::ResolveObject(std::string_view path) const {
  Object* object = m_object;
  bool anchored = false;
  if (path.starts_with('@')) {
    // For "@Crate>Lid" inside is 6: the template is "Crate", and removing 7 characters leaves
    // "Lid". Without a '>' inside is the length of the path, and the second min leaves an empty
    // path, which means the template's root.
    const std::size_t inside = std::min(path.find('>'), path.size());
    object = Resources::LoadTemplate(path.substr(1, inside - 1));
    if (!object) Fail("there is no template \"{}\"", path.substr(1, inside - 1));
    path.remove_prefix(std::min(inside + 1, path.size()));
    anchored = true;
  }
  if (!object) Fail("only a template can be referred to here, not \"{}\"", path);
  // Only the first step searches outwards through Nearest; later ones look from the object reached
  // so far. Since "." also anchors, "./Muzzle" stays with the reader's own object while "Muzzle"
  // may be found elsewhere. A ".." above a root ends in the failure below.
  for (const std::string_view step : Split(path, '/')) {
    if (step == "..") {
      object = object->Parent();
    } else if (!step.empty() && step != ".") {
      object = anchored ? object->Find(step).Get() : &Nearest(step);
    }
    if (!object) Fail("there is no \"{}\" along \"{}\"", step, path);
    anchored = true;
  }
  return *object;
}

// Takes "path" or "path:Class#n". It returns at least one meaning or throws, which ReadBinding
// relies on when it takes the front.
std::vector<Referable*> ValueReader::Resolve(std::string_view reference) const {
  const std::size_t colon = reference.find(':');
  Object& object = ResolveObject(reference.substr(0, colon));
  std::vector<Referable*> meanings;
  if (colon == reference.npos) {
    meanings.push_back(&object);
    meanings.insert(meanings.end(), object.Components().begin(), object.Components().end());
    return meanings;
  }
  const std::vector<std::string_view> choice = Split(reference.substr(colon + 1), '#');
  // Counts down over the components of that class: "#2" passes the first match and returns the
  // second. Without a '#' it is the first. An unreadable number becomes 0, which the decrement
  // takes to -1, so nothing matches and the reference fails.
  int remaining = choice.size() > 1 ? ParseNumber<int>(choice[1]).value_or(0) : 1;
  for (Component* component : object.Components()) {
    if (component->GetType().IsA(choice[0]) && --remaining == 0) return {component};
  }
  Fail("\"{}\" has no {}", object.Path(), reference.substr(colon + 1));
}

void ValueReader::ReadReference(const Json& json, const ValueType& type, void* value) const {
  for (Referable* meaning : Resolve(ReadText(json))) {
    // A refused target leaves the field unchanged, so the meanings can simply be tried in turn. A
    // field for an object takes the object, and one for a component takes the first component of a
    // fitting class.
    if (type.set_target(value, meaning)) return;
  }
  Fail("\"{}\" has no component of the class that this field holds", ReadText(json));
}

Binding ValueReader::ReadBinding(const Json& json) const {
  // The text is copied because the value looked up under "call" is a temporary that ends with this
  // statement. A missing "call" yields null, which ReadText rejects.
  const std::string call = ReadText(json.is_object() ? json.value("call", Json()) : json);
  // The last dot separates the method, so the target may hold dots itself, as in "../Door.Open".
  const std::size_t dot = call.rfind('.');
  Expect(dot != call.npos, "\"Target.Method\"", json);
  Binding binding{.method = call.substr(dot + 1)};
  for (Referable* meaning : Resolve(call.substr(0, dot))) {
    auto* component = dynamic_cast<Component*>(meaning);
    // The object itself is among the meanings but is no Component, so the cast skips it. The first
    // component that has the method becomes the target.
    if (!binding.target && component && component->GetType().FindMethod(binding.method)) binding.target = component;
  }
  if (!binding.target) Fail("\"{}\" has no method {}", call.substr(0, dot), binding.method);

  const Json argument = json.is_object() ? json.value("argument", Json()) : Json();
  if (argument.is_object()) {
    binding.argument = Ref(Resolve(ReadText(argument.value("ref", Json()))).front());
  } else if (argument.is_string()) {
    binding.argument = ReadText(argument);
  } else if (!argument.is_null()) {
    // Both arms of the conditional meet in double, so true is passed on as 1 and false as 0.
    binding.argument = argument.is_boolean() ? argument.get<bool>() : ReadNumber(argument);
  }
  return binding;
}

void ValueReader::ReadList(const Json& json, const ValueType& type, void* value) const {
  Expect(json.is_array(), "a list", json);
  // Emptying a vector first makes its elements start from their defaults instead of what the field
  // held before. A fixed array ignores this, and its elements beyond the JSON list keep their
  // values.
  type.resize(value, 0);
  if (!type.resize(value, json.size())) Fail("the list holds at most {}", type.size(value));
  for (std::size_t i = 0; i < json.size(); ++i) {
    try {
      Read(json[i], *type.element, type.at(value, i));
    } catch (BadValue& bad) {
      // The place grows from the inside out: element 2 of a field "cannons" starts as "[2]" and
      // becomes ".cannons[2]" in ReadField.
      bad.place.insert(0, fmt::format("[{}]", i));
      throw;
    }
  }
}

void ValueReader::ReadField(const std::string& name, const Json& json, const TypeInfo& type, void* owner) const {
  try {
    const FieldInfo* field = type.FindField(name);
    // A field that exists but is not meant for content gets the same message as an unknown one.
    if (!field || field->use != FieldInfo::Use::kContent) Fail("there is no such field");
    Read(json, *field->type, field->Address(owner));
  } catch (BadValue& bad) {
    bad.place.insert(0, "." + name);
    throw;
  }
}

// Values are written as they are read, so when a later part throws, the earlier ones stay set. The
// value must really be of the type that the description was made for, because Set casts without a
// check.
void ValueReader::Read(const Json& json, const ValueType& type, void* value) const {
  // Null leaves the field as it is, so a default survives it.
  if (json.is_null()) return;
  switch (type.kind) {
    using enum ValueType::Kind;
    case kBool: Expect(json.is_boolean(), "true or false", json); return Set(value, json.get<bool>());
    case kInteger: return type.set_integer(value, json.is_boolean() ? json.get<bool>() : ReadInteger(json));
    case kFloat: return Set(value, ReadFloat(json));
    case kDouble: return Set(value, ReadNumber(json));
    case kText: return Set(value, ReadText(json));
    case kEnum: return type.set_integer(value, ReadEnum(json, *type.names));
    case kMask: return Set(value, ReadMask(json));
    case kVec2: return Set(value, ReadVector<2>(json));
    case kVec3: return Set(value, ReadVector<3>(json));
    case kVec4: return Set(value, ReadVector<4>(json));
    case kRotation: return Set(value, FromEuler(ReadVector<3>(json)));
    case kColor: return Set(value, ReadColor(json));
    case kRect: {
      const Vec4 v = ReadVector<4>(json);
      return Set(value, Rect{v.x, v.y, v.z, v.w});
    }
    case kBounds:
      Expect(json.is_array() && json.size() == 2, "[centre, size]", json);
      // Content gives the full size while Bounds holds half of it: a size of [4, 2, 4] is stored
      // as (2, 1, 2).
      return Set(value, Bounds{ReadVector<3>(json[0]), ReadVector<3>(json[1]) * 0.5f});
    case kCurve: return Set(value, ReadCurve(json));
    case kGradient: return Set(value, ReadGradient(json));
    case kReference: return ReadReference(json, type, value);
    case kAsset: return ReadAsset(json, type, value);
    case kBinding: return Set(value, ReadBinding(json));
    case kEvent: {
      std::vector<Binding>& bindings = static_cast<Event*>(value)->bindings;
      // A single binding is wrapped into a list of one. The new list replaces the bindings that
      // the event had.
      bindings = As<std::vector<Binding>>(json.is_array() ? json : Json::array({json}));
      // A null element is skipped by Read and leaves a binding without a target, which is dropped
      // here.
      std::erase_if(bindings, [](const Binding& binding) { return !binding.target; });
      return;
    }
    case kList: return ReadList(json, type, value);
    case kRecord:
      Expect(json.is_object(), "a record", json);
      // Only the members that are present are touched; the record's other fields keep their
      // values.
      for (const auto& member : json.items()) ReadField(member.key(), member.value(), type.record(), value);
      return;
  }
}

}  // namespace vantora
