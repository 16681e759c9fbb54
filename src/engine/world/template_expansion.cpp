/*
 * Parses content files and expands the template instances in them. `Expand` turns an instance into
 * the template's object: `Instantiate` finds the source, `Fill` puts the arguments in and expands
 * what results, and `Overlay` lays the instance's own members on top. These methods call each
 * other down through children and nested templates, while `m_files` records the path for error
 * messages. Parsed template files are shared by all expanders until the class state is reset.
 */
#include "engine/world/template_expansion.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/world/asset.h"

namespace vantora {
namespace {

using Json = ContentJson;

// Removes the member as well as returning it, so that what is left of `object` can be laid over an
// instance as plain members. A missing member and one written as null both give null.
Json Take(Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return nullptr;
  Json value = std::move(*found);
  object.erase(found);
  return value;
}

/// Lays `patch` over `target`: records are merged, anything else is replaced, and null removes.
void Merge(Json& target, Json&& patch) {
  // With target {"a": 1, "b": {"c": 2}} and patch {"a": null, "b": {"d": 3}}, "a" is erased and
  // "b" is merged one level down, which gives {"b": {"c": 2, "d": 3}}.
  if (!patch.is_object() || !target.is_object()) {
    target = std::move(patch);
    return;
  }
  for (auto& [key, value] : patch.get_ref<Json::object_t&>()) {
    if (value.is_null()) {
      target.erase(key);
    } else {
      // For a new key, `target[key]` makes a null, which is no record, so the value is taken over
      // whole.
      Merge(target[key], std::move(value));
    }
  }
}

/// The template files read so far, by content folder and name.
std::unordered_map<std::string, Json>& ParsedTemplates() {
  // `Source` hands out references into this map while nested templates are still being added. An
  // unordered_map keeps its elements in place when it grows, so those references hold; a container
  // that moves its elements would break them.
  static std::unordered_map<std::string, Json> parsed;
  return parsed;
}

// Made anew for one call and dropped after it, so a thrown error need not restore `m_files`.
class Expander {
 public:
  explicit Expander(const std::string& file) : m_files{file} {}

  void Expand(Json& object) {
    if (object.is_null()) return;
    if (!object.is_object()) Fail("an object must be written as {...}, not as " + object.dump());
    if (!object.contains("template")) return ExpandChildren(object);

    const Json path = Take(object, "template");
    const Json arguments = Take(object, "with");
    // An explicit null path makes the whole instance vanish. A template can thus leave a part out
    // when a parameter is null.
    if (path.is_null()) {
      object = nullptr;
      return;
    }
    if (!path.is_string()) Fail("\"template\" must be a path");
    Json instance = Instantiate(path.get<std::string>(), arguments);
    Overlay(instance, std::move(object));
    object = std::move(instance);
  }

  // Substitution comes before expansion, so a parameter may supply a template path, the arguments
  // of a nested instance or whole children.
  Json Fill(const Json& source, const Json& arguments) {
    if (!source.is_object()) Fail("a template must be one object");
    const Json parameters = Parameters(source.value("parameters", Json::object()), arguments);
    Json object = Json::object();
    for (const auto& [key, value] : source.get_ref<const Json::object_t&>()) {
      if (key != "parameters") object[key] = Substitute(value, parameters);
    }
    Expand(object);
    return object;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const {
    std::string place = m_files.front();
    for (std::size_t i = 1; i < m_files.size(); ++i) place += ", in " + m_files[i];
    throw ContentError(place + ": " + reason);
  }

  const Json& Source(const std::string& path, const std::string& name) const {
    auto& parsed = ParsedTemplates();
    // The root is part of the key, so a template read under one content root does not answer for
    // the same name under another.
    const std::string key = Resources::Root() + "/" + name;
    if (const auto found = parsed.find(key); found != parsed.end()) return found->second;
    const std::string file = Resources::Locate("templates", path, {".json"});
    if (file.empty()) Fail(fmt::format("there is no template \"{}\"", path));
    return parsed.emplace(key, ParseContent(Resources::ReadFile(file), name)).first->second;
  }

  Json Instantiate(const std::string& path, const Json& arguments) {
    const std::string name = "templates/" + path + ".json";
    // A template may well hold another instance of itself that came in through a parameter, so only depth tells.
    constexpr int kDeepest = 8;
    // The name may be open eight times at once; the ninth entry fails. The list is then cut after
    // the first occurrence, so the message shows the way into the loop once and not each round.
    if (std::ranges::count(m_files, name) >= kDeepest) {
      m_files.erase(std::ranges::find(m_files, name) + 1, m_files.end());
      Fail(fmt::format("the template \"{}\" includes itself", path));
    }
    const Json& source = Source(path, name);
    m_files.push_back(name);
    Json instance = Fill(source, arguments);
    m_files.pop_back();
    // Written after the inner expansion. If template A is itself an instance of B, the object
    // first gets "from": B and then A, the path that the content named.
    if (!instance.is_null()) instance["from"] = path;
    return instance;
  }

  /// A default may use the parameters before it.
  Json Parameters(const Json& defaults, const Json& arguments) const {
    if (!defaults.is_object() || !(arguments.is_object() || arguments.is_null())) Fail("parameters must be a record");
    // Rejecting undeclared arguments makes a misspelt name an error where it would otherwise
    // silently leave the default in force. Null arguments have no items and pass.
    for (const auto& argument : arguments.items()) {
      if (!defaults.contains(argument.key())) Fail(fmt::format("there is no parameter \"{}\"", argument.key()));
    }
    Json values = Json::object();
    for (const auto& [name, fallback] : defaults.get_ref<const Json::object_t&>()) {
      // An argument counts as given even if it is null. Defaults are filled from `values` so far:
      // with {"size": 2, "label": "size ${size}"} and the argument size 3, the label becomes "size
      // 3".
      Json value = arguments.contains(name) ? arguments[name] : Substitute(fallback, values);
      values[name] = std::move(value);
    }
    return values;
  }

  const Json& Parameter(const std::string& name, const Json& parameters) const {
    const auto found = parameters.find(name);
    if (found == parameters.end()) Fail(fmt::format("there is no parameter \"{}\"", name));
    return *found;
  }

  std::string SubstituteInText(std::string text, const Json& parameters) const {
    // For "door_${n}" with n = 3, `open` is 5 and `close` is 8, and the four characters between
    // them become "3". The search goes on behind the inserted text, so a "${" within a value is
    // not filled in again. One without a closing brace stays as written.
    for (std::size_t open = 0; (open = text.find("${", open)) != text.npos;) {
      const std::size_t close = text.find('}', open);
      if (close == text.npos) break;
      const Json& value = Parameter(text.substr(open + 2, close - open - 2), parameters);
      const std::string inserted = value.is_string() ? value.get<std::string>() : value.dump();
      text.replace(open, close + 1 - open, inserted);
      open += inserted.size();
    }
    return text;
  }

  Json Substitute(const Json& value, const Json& parameters) const {
    if (value.is_string()) {
      const auto& text = value.get_ref<const std::string&>();
      // A string that is only "$speed" becomes the parameter itself, with its type: the number 4
      // stays a number, while "${speed}" gives the text "4". A letter must follow the dollar sign,
      // so "$5" remains text.
      const bool is_name = text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1]));
      return is_name ? Parameter(text.substr(1), parameters) : Json(SubstituteInText(text, parameters));
    }
    if (value.is_array()) {
      Json::array_t list;
      list.reserve(value.size());
      for (const Json& element : value) list.push_back(Substitute(element, parameters));
      return list;
    }
    if (!value.is_object()) return value;
    Json::object_t record;
    record.reserve(value.size());
    for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
      record.emplace_back(SubstituteInText(key, parameters), Substitute(member, parameters));
    }
    return record;
  }

  // Flattens lists of any depth and drops nulls, so one parameter can stand for several children
  // or for none: [A, [B, null], C] adds A, B and C.
  void Append(Json& children, Json&& added) {
    if (added.is_array()) {
      for (Json& element : added) Append(children, std::move(element));
      return;
    }
    Expand(added);
    if (!added.is_null()) children.push_back(std::move(added));
  }

  void ExpandChildren(Json& object) {
    const auto written = object.find("children");
    if (written == object.end()) return;
    Json children = Json::array();
    Append(children, std::move(*written));
    *written = std::move(children);
  }

  void Overlay(Json& object, Json&& patch) {
    // A template that came to nothing has nothing to lay the members over, so they are dropped
    // with it.
    if (object.is_null()) return;
    if (!patch.is_object()) Fail("an override must be a record or null");
    // Both are taken out before `Merge`, which would replace the template's children by the new
    // list and store the overrides as a plain member.
    Json overrides = Take(patch, "overrides");
    Json children = Take(patch, "children");
    Merge(object, std::move(patch));
    for (auto& entry : overrides.items()) Override(object, entry.key(), entry.key(), std::move(entry.value()));
    // Added last, so the overrides above match only children that the template brought. Where it
    // brought none, the null made here turns into a list with the first child pushed.
    if (!children.is_null()) Append(object["children"], std::move(children));
  }

  // Follows `path` one name at a time: "body/arm" finds the child "body", then calls itself on it
  // with "arm". `whole_path` stays unchanged for the error message. At the last name, null removes
  // the child and a record is laid over it, which may carry overrides and children of its own.
  void Override(Json& object, std::string_view path, const std::string& whole_path, Json&& patch) {
    const std::size_t slash = path.find('/');
    const Json name = path.substr(0, slash);
    Json& children = object["children"];
    const auto child = std::find_if(children.begin(), children.end(),
                                    [&](const Json& candidate) { return candidate.value("name", Json()) == name; });
    if (child == children.end()) Fail(fmt::format("there is no object \"{}\" to override", whole_path));
    if (slash != path.npos) return Override(*child, path.substr(slash + 1), whole_path, std::move(patch));
    if (!patch.is_null()) return Overlay(*child, std::move(patch));
    children.erase(child);
  }

  std::vector<std::string> m_files;  ///< The file being read, and the templates that it has led into.
};

/// Follows a parse, to name the place of a member that is written twice in one object: the reader would keep the
/// last and drop the first without a word.
class RepeatedNames {
 public:
  explicit RepeatedNames(const std::string& file) : m_file(file) {}

  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        // The place is worked out before the push, while the enclosing object or list is still the
        // last one open.
        m_open.push_back({event == Json::parse_event_t::object_start, PlaceOfNext()});
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end: m_open.pop_back(); break;
      case Json::parse_event_t::key: {
        Open& object = m_open.back();
        object.name = parsed.get<std::string>();
        if (!object.names.insert(object.name).second) {
          throw ContentError(fmt::format("{}: {}\"{}\" is written twice, and the first would be lost", m_file,
                                         object.place.empty() ? "" : object.place + ": ", object.name));
        }
        break;
      }
      // The text is not needed here, but the call counts the item, so that the places of later
      // list elements come out right.
      case Json::parse_event_t::value: PlaceOfNext(); break;
    }
    return true;
  }

 private:
  struct Open {
    bool is_object;
    std::string place;
    std::set<std::string, std::less<>> names;
    std::string name;  ///< The last, in an object.
    int items = 0;     ///< So far, in a list.
  };

  /// Of the value that begins now, as the baker names places: "parts[1].box".
  std::string PlaceOfNext() {
    // The outermost value has no place. Below it, the second element of "parts" is "parts[1]", and
    // an object under its key "box" is "parts[1].box".
    if (m_open.empty()) return "";
    Open& outer = m_open.back();
    if (!outer.is_object) return fmt::format("{}[{}]", outer.place, outer.items++);
    return outer.place.empty() ? outer.name : outer.place + "." + outer.name;
  }

  const std::string& m_file;
  std::vector<Open> m_open;
};

}  // namespace

// The tests' content changes from case to case, so that each reads the template files again.
VANTORA_CLASS_STATE(Expander, ClassState::Reset(Lasting::kProcess, [] { ParsedTemplates().clear(); }));

Json ParseContent(const std::string& text, const std::string& file) {
  try {
    return Json::parse(text, RepeatedNames(file), true, true);
  } catch (const Json::exception& failure) {
    const std::string_view reason = failure.what();
    // The library starts its messages with a code in brackets, which is cut off here. Without a
    // bracket, `npos + 1` wraps to 0 and the whole text is kept.
    throw ContentError(fmt::format("{}: {}", file, Trim(reason.substr(reason.find(']') + 1))));
  }
}

void ExpandInstances(Json& object, const std::string& file) { Expander(file).Expand(object); }

// With null for arguments, each parameter takes its default.
Json ExpandTemplate(const Json& source, const std::string& file) { return Expander(file).Fill(source, nullptr); }

}  // namespace vantora
