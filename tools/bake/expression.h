#pragma once

#include "bake/recipe.h"
#include "engine/math/random.h"

namespace vantora::bake {

/// Arithmetic in a recipe's text: numbers, $parameters, + - * / % < > =, brackets and a few functions.
class Expression {
 public:
  /// `where` supplies the parameters and the random numbers, and takes the blame.
  static float Evaluate(std::string_view text, const Recipe& where);
  /// The letters, digits and underscores that `text` starts with.
  static std::string_view LeadingName(std::string_view text);

 private:
  Expression(std::string_view text, const Recipe& where) : m_rest(text), m_where(where), m_random(where.Seed()) {}

  float Comparison();
  float Sum();
  float Product();
  float Operand();
  float Call(std::string_view function);
  bool Take(char symbol);
  std::string_view TakeName();
  [[noreturn]] void FailHere() const;

  std::string_view m_rest;
  const Recipe& m_where;
  RandomSource m_random;
};

}  // namespace vantora::bake
