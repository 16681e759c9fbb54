/*
 * Reads JSON lazily, through small handles that know their scope, seed and place. The book owns
 * the parsed files, notes, scopes and made-up numbers, while a Recipe just points into them and is
 * cheap to copy. Lookups pass through Child, which swaps a text that is just a parameter's name
 * for its value by walking the scopes outwards. Getters then check the type, evaluate any
 * expression and report failures with the place noted when the file was opened. Lookups by key are
 * recorded along the way, so the check for unused keys only makes sense after reading is done.
 */
#include "bake/recipe.h"

#include <fmt/format.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "bake/expression.h"
#include "engine/base/text.h"
#include "engine/world/template_expansion.h"

namespace vantora::bake {
namespace {

// Without a limit, parameters that name each other, such as "a": "$b" and "b": "$a", would recurse
// until the stack ran out.
constexpr int kMaxParameterDepth = 64;

// The order of the arguments matters, and overflow simply wraps. Changing this function changes
// the random choices in everything that is baked from recipes.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t mixed = (a ^ (b + 0x9e3779b97f4a7c15 + (a << 6))) * 0xbf58476d1ce4e5b9;
  return mixed ^ (mixed >> 31);
}

/// The name in a text that is just "$name"; else empty.
std::string_view ParameterName(const Json& node) {
  if (!node.is_string()) return {};
  const std::string_view text = node.get_ref<const std::string&>();
  // The name must fill the rest of the text: "$size" gives "size", but "$size * 2" gives nothing
  // and is left for the expression code. The view points into the node's own string.
  return text.starts_with('$') && Expression::LeadingName(text.substr(1)) == text.substr(1) ? text.substr(1) : "";
}

}  // namespace

// One level of parameters. Inner names hide outer ones, and the innermost seed already includes
// those around it.
struct Recipe::Scope {
  const Scope* outer = nullptr;
  std::uint64_t seed = 0;
  std::map<std::string, Recipe, std::less<>> values;
};

// Recipes and notes hold raw pointers into these containers, so elements must never move. Map
// nodes stay put, and so do deque elements while the deque only grows at its end; a vector would
// break this.
struct RecipeBook::Pages {
  struct Note {
    std::string place;
    std::set<std::string, std::less<>> asked;
    bool ignored = false;
  };

  // Notes are keyed by address, so this must run on the JSON where it is finally stored. A place
  // reads like "layers[2].color" after the file's name.
  void Annotate(const Json& node, const std::string& file, const std::string& path) {
    notes[&node].place = path.empty() ? file : file + ": " + path;
    if (node.is_object()) {
      objects.push_back(&node);
      for (const auto& [key, value] : node.items()) Annotate(value, file, path.empty() ? key : path + "." + key);
    } else if (node.is_array()) {
      for (std::size_t i = 0; i < node.size(); ++i) Annotate(node[i], file, fmt::format("{}[{}]", path, i));
    }
  }

  std::map<std::string, Json> files;
  std::unordered_map<const Json*, Note> notes;
  std::vector<const Json*> objects;
  std::deque<Json> numbers;
  std::deque<Recipe::Scope> scopes;
};

RecipeBook::RecipeBook(Job& job) : m_job(job), m_pages(std::make_unique<Pages>()) {}

RecipeBook::~RecipeBook() = default;

Recipe RecipeBook::Open(const std::string& path) {
  if (!m_pages->files.contains(path)) {
    // Parsing comes before the map is touched, so a file that fails leaves no empty entry behind.
    // Later calls with the same path share nodes, and so their notes.
    Json parsed = ParseContent(m_job.Read(path), path);
    m_pages->Annotate(m_pages->files[path] = std::move(parsed), path, "");
  }
  Recipe recipe;
  recipe.m_book = this;
  recipe.m_node = &m_pages->files[path];
  return recipe;
}

void RecipeBook::RejectUnusedKeys() const {
  for (const Json* object : m_pages->objects) {
    const Pages::Note& note = m_pages->notes[object];
    // An object that nobody asked anything of was not read by key, so nothing is known about which
    // keys it may have.
    if (note.ignored || note.asked.empty()) continue;
    for (const auto& [key, value] : object->items()) {
      if (note.asked.contains(key)) continue;
      throw ContentError(
          fmt::format("{}: \"{}\" means nothing here; known are {}", note.place, key, fmt::join(note.asked, ", ")));
    }
  }
}

bool Recipe::IsList() const { return m_node && m_node->is_array(); }
bool Recipe::IsObject() const { return m_node && m_node->is_object(); }
bool Recipe::IsText() const { return m_node && m_node->is_string(); }

Recipe Recipe::Child(const Json& node) const {
  Recipe child = *this;
  child.m_node = &node;
  // The owner is set even for a null, so that a failure on the absent value can still name its
  // place.
  child.m_owner = &node;
  child.m_key.clear();
  if (node.is_null()) child.m_node = nullptr;
  const std::string_view name = ParameterName(node);
  if (name.empty()) return child;
  const Recipe value = child.Parameter(name);
  // This tests the book rather than the value, because a parameter declared as null is known but
  // absent. Only an undeclared one comes back without a book.
  if (!value.m_book) child.Fail(fmt::format("there is no parameter \"{}\"", name));
  return value;
}

Recipe Recipe::Parameter(std::string_view name) const {
  if (m_depth > kMaxParameterDepth) Fail(fmt::format("the parameter \"{}\" depends on itself", name));
  for (const Scope* scope = m_scope; scope; scope = scope->outer) {
    const auto found = scope->values.find(name);
    if (found == scope->values.end()) continue;
    Recipe value = found->second;
    // The found value keeps the scope it was declared in, and with it that scope's seed, but takes
    // the variant from its user. That is the whole difference between Reseeded and Variant.
    value.m_variant = m_variant;
    value.m_depth = m_depth + 1;
    return value.Child(*value.m_node);
  }
  return {};
}

Recipe Recipe::operator[](std::string_view key) const {
  // An absent value stays absent, so lookups can be chained without checks in between.
  if (!m_node) return *this;
  if (!IsObject()) Fail("must be an object");
  // The key is noted even when it is missing, so optional keys also appear among the known ones in
  // the error about unused keys.
  m_book->m_pages->notes[m_node].asked.emplace(key);
  if (const auto found = m_node->find(std::string(key)); found != m_node->end()) return Child(*found);
  Recipe absent = *this;
  // The object becomes the owner, so Required can say which key is missing and where.
  absent.m_owner = std::exchange(absent.m_node, nullptr);
  absent.m_key = key;
  return absent;
}

std::vector<Recipe> Recipe::Items() const {
  if (!IsList()) return m_node ? std::vector{*this} : std::vector<Recipe>();
  std::vector<Recipe> items;
  for (const Json& item : *m_node) items.push_back(Child(item));
  return items;
}

std::vector<std::pair<std::string, Recipe>> Recipe::Members() const {
  std::vector<std::pair<std::string, Recipe>> members;
  if (!m_node) return members;
  if (!IsObject()) Fail("must be an object");
  // Going through the lookup marks each key as asked and resolves parameters, which the raw value
  // would not.
  for (const auto& [key, value] : m_node->items()) members.emplace_back(key, (*this)[key]);
  return members;
}

const Json& Recipe::Required() const {
  if (!m_node) Fail(m_key.empty() ? "needs a value" : fmt::format("\"{}\" is missing", m_key));
  return *m_node;
}

float Recipe::Number() const {
  const Json& node = Required();
  if (node.is_number()) return node.get<float>();
  if (node.is_boolean()) return node.get<bool>();
  if (!node.is_string()) Fail("must be a number");
  return Expression::Evaluate(node.get_ref<const std::string&>(), *this);
}

float Recipe::Positive() const {
  const float value = Number();
  if (value <= 0) Fail("must be above 0");
  return value;
}

int Recipe::Count(int otherwise, int low, int high) const {
  if (!m_node) return otherwise;
  // Rounding comes before the range check, so arithmetic that gives 2.4 counts as 2.
  const int count = RoundToInt(Number());
  if (count < low || count > high) Fail(fmt::format("must be from {} to {}", low, high));
  return count;
}

bool Recipe::Flag(bool otherwise) const { return m_node ? Number() != 0 : otherwise; }

std::string Recipe::Text() const {
  if (!Required().is_string()) Fail("must be a text");
  std::string text = m_node->get<std::string>();
  for (std::size_t start = 0; (start = text.find("${", start)) != text.npos;) {
    const std::size_t end = text.find('}', start);
    // A missing closing brace is treated like an unknown parameter. A text value expands its own
    // names in its own scope before it is inserted.
    const Recipe value = end == text.npos ? Recipe() : Parameter(text.substr(start + 2, end - start - 2));
    if (!value) Fail(fmt::format("there is no parameter for \"{}\"", text.substr(start)));
    text.replace(start, end + 1 - start, value.IsText() ? value.Text() : fmt::format("{}", value.Number()));
  }
  return text;
}

int Recipe::Choice(const std::vector<std::string_view>& names, int otherwise) const {
  if (!m_node) return otherwise;
  const auto found = std::ranges::find(names, Text());
  if (found == names.end()) Fail(fmt::format("must be one of {}", fmt::join(names, ", ")));
  return found - names.begin();
}

std::vector<float> Recipe::Numbers(std::size_t at_least, std::size_t at_most) const {
  Required();
  std::vector<float> numbers;
  for (const Recipe& item : Items()) numbers.push_back(item.Number());
  if (numbers.size() < at_least || numbers.size() > at_most) {
    Fail(at_least == at_most ? fmt::format("must be {} numbers", at_least)
                             : fmt::format("must be {} to {} numbers", at_least, at_most));
  }
  return numbers;
}

Vec2 Recipe::Vector2() const {
  if (!IsList()) return Vec2(Number());
  const std::vector<float> numbers = Numbers(2, 2);
  return {numbers[0], numbers[1]};
}

Vec3 Recipe::Vector3() const {
  if (!IsList()) return Vec3(Number());
  const std::vector<float> numbers = Numbers(3, 3);
  return {numbers[0], numbers[1], numbers[2]};
}

std::vector<Vec2> Recipe::Points(std::size_t at_least) const {
  Required();
  std::vector<Vec2> points;
  for (const Recipe& item : Items()) {
    // A bare number would otherwise pass as a point with both coordinates equal.
    if (!item.IsList()) item.Fail("must be a point, such as [3, 4]");
    points.push_back(item.Vector2());
  }
  if (points.size() < at_least) Fail(fmt::format("needs at least {} points", at_least));
  return points;
}

Color Recipe::Colour() const {
  // The pick depends only on place, seed and variant, so reading the same list twice gives the
  // same colour. An empty list falls through to the failure below.
  if (IsList() && !m_node->empty()) return Child((*m_node)[Seed() % m_node->size()]).Colour();
  if (!Required().is_string()) Fail("must be a colour, such as \"#80a040\"");
  const std::string_view text = m_node->get_ref<const std::string&>();
  const std::size_t star = text.find('*');
  const std::string_view base = Trim(text.substr(0, star));
  std::optional<Color> color = Color::Parse(base);
  // Child replaces only texts that are nothing but a name, so "$wall*0.8" arrives here whole and
  // its base is looked up now. The part after the star is an expression, and alpha is left as it
  // was.
  if (base.starts_with('$')) {
    if (const Recipe parameter = Parameter(base.substr(1))) color = parameter.Colour();
  }
  if (!color) Fail(fmt::format("\"{}\" is no colour", base));
  if (star == text.npos) return *color;
  return (*color * Expression::Evaluate(text.substr(star + 1), *this)).WithAlpha(color->a);
}

std::vector<Color> Recipe::Colours() const {
  Required();
  std::vector<Color> colours;
  for (const Recipe& item : Items()) colours.push_back(item.Colour());
  if (colours.empty()) Fail("needs a colour");
  return colours;
}

Json Recipe::Expanded() const {
  if (!m_node) return nullptr;
  if (IsText()) {
    const std::string& text = m_node->get_ref<const std::string&>();
    if (Contains(text, "${")) return Text();
    const std::size_t dollar = text.find('$');
    const std::string_view rest = dollar == text.npos ? "" : std::string_view(text).substr(dollar + 1);
    // The first name in the text decides. If it is unknown, the text stays as it is. If its value
    // contains a "#", the result is a colour as four numbers, otherwise a number: "$width*2" with
    // a width of 3 gives 6.
    const Recipe parameter = Parameter(Expression::LeadingName(rest));
    if (!parameter) return *m_node;
    if (!Contains(parameter.Expanded().dump(), "#")) return Number();
    const Color color = Colour();
    return {color.r, color.g, color.b, color.a};
  }
  Json copy = *m_node;
  if (IsList()) {
    // Children are taken from the original rather than the copy, because only the original's nodes
    // have notes.
    for (std::size_t i = 0; i < copy.size(); ++i) copy[i] = Child((*m_node)[i]).Expanded();
  } else if (IsObject()) {
    for (const auto& [key, value] : Members()) copy[key] = value.Expanded();
  }
  return copy;
}

Recipe::Scope& Recipe::NewScope() {
  // The seed is inherited, so merely adding parameters does not change any random choice.
  Scope& scope = m_book->m_pages->scopes.emplace_back(Scope{m_scope, m_scope ? m_scope->seed : 0});
  m_scope = &scope;
  return scope;
}

Recipe Recipe::WithShared(const std::vector<Recipe>& objects) const {
  Recipe result = *this;
  Scope& scope = result.NewScope();
  for (const Recipe& object : objects) {
    if (!object) continue;
    if (!object.IsObject()) object.Fail("must be an object");
    // Each value gets the new scope itself, so members can refer to each other in any order.
    for (const auto& [name, value] : object.m_node->items()) (scope.values[name] = result).m_node = &value;
  }
  return result;
}

Recipe Recipe::WithParameters(const std::vector<Recipe>& overrides) const {
  Recipe result = WithShared({(*this)["parameters"]});
  // This is the scope that WithShared has just added, so nothing may open another in between.
  Scope& scope = m_book->m_pages->scopes.back();
  for (const Recipe& with : overrides) {
    if (!with) continue;
    if (!with.IsObject()) with.Fail("must be an object");
    for (const auto& [name, value] : with.m_node->items()) {
      // Only names with a default can be overridden, which catches misspellings. The override
      // keeps its own scope, so "size": "$size" takes the caller's size instead of referring to
      // itself.
      if (!scope.values.contains(name)) {
        with.Fail(fmt::format("{} has no parameter \"{}\"", m_book->m_pages->notes[m_node].place, name));
      }
      (scope.values[name] = with).m_node = &value;
    }
  }
  return result;
}

// The number becomes a JSON node in the book, so it resolves like any parsed parameter. It and its
// scope live as long as the book.
Recipe Recipe::WithNumber(const std::string& name, float value) const {
  Recipe result = *this;
  (result.NewScope().values[name] = *this).m_node = &m_book->m_pages->numbers.emplace_back(value);
  return result;
}

Recipe Recipe::Reseeded(std::uint64_t seed) const {
  Recipe result = *this;
  Scope& scope = result.NewScope();
  // Mixing with the inherited seed makes nested calls build on each other, whereas Variant
  // replaces the earlier one.
  scope.seed = Mix(scope.seed, seed);
  return result;
}

Recipe Recipe::Variant(std::uint64_t variant) const {
  Recipe result = *this;
  result.m_variant = variant;
  return result;
}

std::uint64_t Recipe::Seed() const {
  // The place is text such as a list index, so inserting an item before this one changes its
  // random choices.
  const std::uint64_t place = Digest(m_book->m_pages->notes[m_node ? m_node : m_owner].place);
  return Mix(Mix(place, m_scope ? m_scope->seed : 0), m_variant);
}

void Recipe::Ignore() const {
  // Objects nested inside this one are still checked.
  if (m_node) m_book->m_pages->notes[m_node].ignored = true;
}

void Recipe::Fail(std::string_view reason) const {
  if (!m_book) throw ContentError(std::string(reason));
  throw ContentError(fmt::format("{}: {}", m_book->m_pages->notes[m_node ? m_node : m_owner].place, reason));
}

}  // namespace vantora::bake
