#pragma once

#include <fmt/core.h>

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <utility>

#include "bake/job.h"
#include "engine/math/color.h"
#include "engine/math/random.h"

namespace vantora::bake {

using Json = nlohmann::ordered_json;

class RecipeBook;

/// A value in a JSON source, or the absence of one. It resolves "$parameters", works out arithmetic, and knows its
/// file and place, so every getter can throw a useful `ContentError`. Getters with an argument give that when absent.
class Recipe {
 public:
  explicit operator bool() const { return m_node != nullptr; }
  bool IsList() const;
  bool IsObject() const;
  bool IsText() const;

  /// Absent if this is, or if the key is missing or null.
  Recipe operator[](std::string_view key) const;
  /// Nothing if absent; anything but a list counts as a list of one.
  std::vector<Recipe> Items() const;
  std::vector<std::pair<std::string, Recipe>> Members() const;
  /// This, or `other` if this is absent.
  Recipe Or(const Recipe& other) const { return *this ? *this : other; }

  float Number() const;
  float Number(float otherwise) const { return *this ? Number() : otherwise; }
  /// Above zero.
  float Positive() const;
  float Positive(float otherwise) const { return *this ? Positive() : otherwise; }
  /// A whole number in `low`..`high`.
  int Count(int otherwise, int low, int high) const;
  bool Flag(bool otherwise = false) const;
  std::string Text() const;
  std::string Text(std::string otherwise) const { return *this ? Text() : otherwise; }
  /// The index of its text among `names`.
  int Choice(const std::vector<std::string_view>& names, int otherwise) const;
  std::vector<float> Numbers(std::size_t at_least, std::size_t at_most) const;
  /// A single number stands for all components.
  Vec2 Vector2() const;
  Vec2 Vector2(Vec2 otherwise) const { return *this ? Vector2() : otherwise; }
  Vec3 Vector3() const;
  Vec3 Vector3(Vec3 otherwise) const { return *this ? Vector3() : otherwise; }
  /// A list of [x, y].
  std::vector<Vec2> Points(std::size_t at_least) const;
  /// "#rrggbb", "#rrggbbaa" or "$name", with an optional "*brightness". Of a list, one is picked at random.
  Color Colour() const;
  Color Colour(Color otherwise) const { return *this ? Colour() : otherwise; }
  std::vector<Color> Colours() const;
  /// As plain JSON, with known parameters and their arithmetic replaced and all else left as it stands.
  Json Expanded() const;

  /// This object with the defaults under its "parameters" in scope, overridden by each of `overrides` in turn.
  Recipe WithParameters(const std::vector<Recipe>& overrides) const;
  /// This value with the members of all `objects` in scope; later ones win, and each may use all of the others.
  Recipe WithShared(const std::vector<Recipe>& objects) const;
  Recipe WithNumber(const std::string& name, float value) const;
  /// Draws other random numbers in this value, but the same in the parameters that it uses.
  Recipe Reseeded(std::uint64_t seed) const;
  /// Draws other random numbers in this value and in the parameters that it uses.
  Recipe Variant(std::uint64_t variant) const;
  Recipe SameVariantAs(const Recipe& other) const { return Variant(other.m_variant); }
  /// The same for the same place, seed and variant.
  std::uint64_t Seed() const;

  /// Excuses this object's keys from `RecipeBook::RejectUnusedKeys`.
  void Ignore() const;
  [[noreturn]] void Fail(std::string_view reason) const;

 private:
  friend class RecipeBook;
  friend class Expression;
  struct Scope;

  Recipe Child(const Json& node) const;
  /// Absent if there is no such parameter.
  Recipe Parameter(std::string_view name) const;
  Scope& NewScope();
  const Json& Required() const;

  RecipeBook* m_book = nullptr;
  const Json* m_node = nullptr;
  const Scope* m_scope = nullptr;
  std::uint64_t m_variant = 0;
  int m_depth = 0;                ///< How many parameters were followed to get here.
  const Json* m_owner = nullptr;  ///< For an absent value: the object that lacks it, and the key.
  std::string m_key;
};

/// The JSON files that one job reads. It must outlive their `Recipe`s, which are for one thread only.
class RecipeBook {
 public:
  explicit RecipeBook(Job& job);
  ~RecipeBook();

  Job& GetJob() const { return m_job; }
  Recipe Open(const std::string& path);
  /// Throws if an object that was read has a key that nothing asked for, which is nearly always a misspelling.
  void RejectUnusedKeys() const;

 private:
  friend class Recipe;
  struct Pages;

  Job& m_job;
  std::unique_ptr<Pages> m_pages;
};

}  // namespace vantora::bake
