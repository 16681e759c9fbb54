/*
 * Turns content JSON into object trees, for scenes and for templates, and into single records. For
 * trees, the text is parsed and expanded, `TreeReader` makes all objects and components, and only
 * then are the component fields set. A `BadValue` is caught where the file or object is known and
 * goes on as a `ContentError` that names the place. Scene trees are handed to the caller, for
 * `CreateObjects` to activate, while template trees stay in a table by path.
 */
#include "engine/world/content_reader.h"

#include <fmt/core.h>

#include <map>

#include "engine/base/class_state.h"
#include "engine/world/lifecycle.h"
#include "engine/world/value_reader.h"

namespace vantora {
namespace {

using Json = ContentJson;

/// Builds trees from expanded JSON in two passes, so that a field can refer to any object. If either pass fails,
/// nothing is left behind.
class TreeReader {
 public:
  TreeReader(std::string file, bool is_template) : m_file(std::move(file)), m_template(is_template) {}
  ~TreeReader() {
    // The flag is set only at the end of `ReadFields`, so an exception from either pass reaches
    // this with the flag still false and takes the roots down.
    if (!m_complete) Lifecycle::DestroyTrees(m_roots);
  }

  /// `json` must last until `ReadFields`.
  Object& Build(const Json& json, Object* parent = nullptr, std::string_view from = {}) {
    // The nearest template named on the way down is passed on to the children. It serves only to
    // tell in an error where the object came from.
    if (const auto found = json.find("from"); found != json.end() && found->is_string()) {
      from = found->get_ref<const std::string&>();
    }
    Object& object = Lifecycle::NewObject("", parent, m_template);
    if (parent) object.SetLayer(parent->Layer());
    if (!parent) m_roots.push_back(&object);
    // In this order: an error names the object, and children take its layer.
    ReadMember(object, json, "name", from);
    for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
      if (key != "name" && key != "children" && key != "from") ReadMember(object, json, key, from);
    }
    if (const auto children = json.find("children"); children != json.end()) {
      for (const Json& child : *children) Build(child, &object, from);
    }
    return object;
  }

  const std::vector<Ref<Object>>& ReadFields() {
    for (const auto& [component, fields, from] : m_components) {
      const ValueReader reader(component->GetObject(), m_roots);
      try {
        for (const auto& [name, value] : fields->get_ref<const Json::object_t&>()) {
          // The switch is no described field, so it is preset through the lifecycle. A null leaves
          // it as the component was made; for other fields a null goes to the reader.
          if (name != "enabled") {
            reader.ReadField(name, value, component->GetType(), component);
          } else if (!value.is_null()) {
            Lifecycle::PresetEnabled(*component, reader.As<bool>(value));
          }
        }
      } catch (const BadValue& bad) {
        Fail(component->GetObject(), from, component->GetType().name, bad);
      }
    }
    m_complete = true;
    return m_roots;
  }

 private:
  // A component whose fields await the second pass. `fields` and `from` point into the JSON and
  // own nothing, which is why callers declare the JSON before the reader.
  struct Unread {
    Component* component;
    const Json* fields;
    std::string_view from;
  };

  [[noreturn]] void Fail(const Object& object, std::string_view from, std::string_view member,
                         const BadValue& bad) const {
    // With file F, an object at Menu/Title from template gui/title and a bad record for Label,
    // this reads "F: Menu/Title (from templates/gui/title.json): components.Label: expected a
    // record of fields".
    const std::string origin = from.empty() ? "" : fmt::format(" (from templates/{}.json)", from);
    throw ContentError(fmt::format("{}: {}{}: {}{}: {}", m_file, object.Path(), origin, member, bad.place, bad.reason));
  }

  void ReadMember(Object& object, const Json& json, const std::string& key, std::string_view from) {
    const auto found = json.find(key);
    // A null counts as absent and leaves the object's present value. The name is asked for even
    // when the JSON has none.
    if (found == json.end() || found->is_null()) return;
    const ValueReader reader;
    try {
      if (key == "name") return object.SetName(reader.As<std::string>(*found));
      if (key == "tag") return object.SetTag(reader.As<std::string>(*found));
      if (key == "active") return Lifecycle::PresetActive(object, reader.As<bool>(*found));
      if (key == "position") return object.SetLocalPosition(reader.As<Vec3>(*found));
      if (key == "rotation") return object.SetLocalRotation(reader.As<Quat>(*found));
      if (key == "scale") return object.SetLocalScale(reader.As<Vec3>(*found));
      if (key == "components") return AddComponents(object, *found, from);
      // An unknown key is an error, so a misspelt member stops the load instead of being ignored.
      if (key != "layer") throw BadValue{"an object has no such member"};
      const int layer = reader.As<int>(*found);
      object.SetLayer(layer);
      // The range is tested by reading back: a number that `SetLayer` did not take as given
      // differs here.
      if (object.Layer() != layer) throw BadValue{"expected a layer from 0 to 31"};
    } catch (const BadValue& bad) {
      Fail(object, from, key, bad);
    }
  }

  void AddComponents(Object& object, const Json& components, std::string_view from) {
    if (!components.is_object()) throw BadValue{"expected a record of classes"};
    for (const auto& [key, fields] : components.get_ref<const Json::object_t&>()) {
      if (fields.is_null()) continue;
      // What follows a # only keeps keys apart, so that one object can have several components of
      // a class: "Label#2" looks up "Label". Without a # the whole key is the class.
      const TypeInfo* type = TypeInfo::Find(std::string_view(key).substr(0, key.find('#')));
      if (!type || !type->create) throw BadValue{fmt::format("there is no class \"{}\"", key)};
      if (!fields.is_object()) throw BadValue{"expected a record of fields", "." + key};
      // Only the component is made now. Its fields may refer to objects that are not built yet.
      m_components.push_back({&Lifecycle::NewComponent(object, *type), &fields, from});
    }
  }

  std::string m_file;
  bool m_template;
  bool m_complete = false;
  std::vector<Ref<Object>> m_roots;
  std::vector<Unread> m_components;
};

/// Sets `root` as soon as the objects exist, so that templates can refer to each other in circles.
void ReadTemplateInto(Ref<Object>& root, const std::string& json, const std::string& file) {
  const Json expanded = ExpandTemplate(ParseContent(json, file), file);
  if (expanded.is_null()) throw ContentError(file + ": it stands for no object");
  TreeReader reader(file, true);
  // If the fields then fail, the reader's destructor destroys the tree that `root` was just set
  // to.
  root = reader.Build(expanded);
  reader.ReadFields();
}

}  // namespace

void ReadRecord(const std::string& json, const std::string& file, const ValueType& type, void* record) {
  try {
    ValueReader().Read(ParseContent(json, file), type, record);
  } catch (const BadValue& bad) {
    // A place within a record starts with a dot, which would look odd after the file name:
    // ".speed" becomes "F: speed: reason". With no place it is just "F: reason".
    const std::string place = bad.place.starts_with('.') ? bad.place.substr(1) : bad.place;
    throw ContentError(fmt::format("{}: {}{}{}", file, place, place.empty() ? "" : ": ", bad.reason));
  }
}

std::vector<Ref<Object>> ReadScene(const std::string& json, const std::string& file) {
  Json scene = ParseContent(json, file);
  // The order matters: the lookup by key comes only once this is known to be an object. One member
  // that is the array leaves no room for others.
  if (!scene.is_object() || scene.size() != 1 || !scene["objects"].is_array()) {
    throw ContentError(file + ": a scene is written as {\"objects\": [...]}");
  }
  // The list is wrapped as the children of a passing record, the form that `ExpandInstances` is
  // given. No object is built for the wrapper, so each entry becomes a root.
  Json top = Json::object();
  top["children"] = std::move(scene["objects"]);
  ExpandInstances(top, file);
  TreeReader reader(file, false);
  for (const Json& object : top["children"]) reader.Build(object);
  // The result is copied out of the reader before that goes. Being complete by then, it leaves the
  // trees alone.
  return reader.ReadFields();
}

void CreateObjects(const std::vector<Ref<Object>>& roots) { Lifecycle::Activate(roots); }

namespace {

// Never freed: at exit the objects' table may be gone before it.
auto* const s_templates = new std::map<std::string, Ref<Object>, std::less<>>;

/// The trees read from the template files, which nothing else owns.
struct Templates {};

}  // namespace

// The tests' content changes from case to case, so that each reads the templates again. The trees read before are
// freed at once, as the assets are: while no drawing context is current, and whichever holder is put back first.
VANTORA_CLASS_STATE(Templates, ClassState::Reset(Lasting::kProcess, [] {
                      // Trees are buried before the table is cleared, since the table is the way
                      // to find them. An entry can be empty after a failed read.
                      for (const auto& [path, root] : *s_templates) {
                        if (root) Lifecycle::BuryTemplate(*root);
                      }
                      s_templates->clear();
                      Lifecycle::EndFrame();
                    }));

Ref<Object> Resources::LoadTemplate(std::string_view path) {
  auto* const templates = s_templates;
  // An empty entry does not count as loaded, so a template whose reading failed is read again at
  // the next request.
  if (const auto found = templates->find(path); found != templates->end() && found->second) return found->second;
  const std::string file = Locate("templates", path, {".json"});
  if (file.empty()) return nullptr;
  // The entry is held by reference while fields are read, which may load further templates into
  // the same table. A `std::map` keeps such references valid when it grows.
  Ref<Object>& root = (*templates)[std::string(path)];
  ReadTemplateInto(root, ReadFile(file), fmt::format("templates/{}.json", path));
  return root;
}

std::vector<std::string> CheckContent(const std::vector<Ref<Object>>& roots) {
  std::vector<std::string> lines;
  const Snapshot all;
  // Inactive objects are included, so that parts which start out hidden are checked as well.
  for (const Object* root : roots) Snapshot::AddTree(*root, Inactive::kInclude);
  all.ForEach([&](const Component& component) {
    std::vector<std::string> problems;
    component.CheckContent(problems);
    for (const std::string& problem : problems) {
      lines.push_back(fmt::format("{}: {}: {}", component.GetObject().Path(), component.GetType().name, problem));
    }
  });
  return lines;
}

}  // namespace vantora
