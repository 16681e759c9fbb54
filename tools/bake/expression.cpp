/*
 * Works out arithmetic by recursive descent, straight from the text and without building a tree.
 * Comparison, Sum, Product and Operand each get their operands from the next, tighter-binding
 * level, and Operand goes back to Comparison for what stands in brackets. They share m_rest, the
 * text still to be read, and take what they have understood off its front.
 */
#include "bake/expression.h"

#include <algorithm>
#include <charconv>

namespace vantora::bake {

float Expression::Evaluate(std::string_view text, const Recipe& where) {
  Expression expression(text, where);
  const float value = expression.Comparison();
  // Comparison takes one operator at most, so "1 < 2 < 3" is left with "< 3" and fails here, while
  // "(1 < 2) < 3" works.
  if (!expression.m_rest.empty()) expression.FailHere();
  // Catches results such as 1 / 0 or sqrt(-1). Only the final value is tested, not the steps on
  // the way.
  if (!std::isfinite(value)) where.Fail(fmt::format("\"{}\" has no finite value", text));
  return value;
}

std::string_view Expression::LeadingName(std::string_view text) {
  return {text.begin(), std::ranges::find_if(text, [](unsigned char c) { return !std::isalnum(c) && c != '_'; })};
}

float Expression::Comparison() {
  const float left = Sum();
  if (Take('<')) return left < Sum();
  if (Take('>')) return left > Sum();
  if (Take('=')) return left == Sum();
  return left;
}

float Expression::Sum() {
  // The loop groups from the left: 8 - 3 - 2 becomes 5 - 2, which is 3.
  for (float value = Product();;) {
    if (Take('+')) {
      value += Product();
    } else if (Take('-')) {
      value -= Product();
    } else {
      return value;
    }
  }
}

float Expression::Product() {
  for (float value = Operand();;) {
    if (Take('*')) {
      value *= Operand();
    } else if (Take('/')) {
      value /= Operand();
    } else if (Take('%')) {
      value = Repeat(value, Operand());
    } else {
      return value;
    }
  }
}

float Expression::Operand() {
  // The minus binds to the operand alone, so both "-2 * 3" and "2 * -3" give -6.
  if (Take('-')) return -Operand();
  if (Take('(')) {
    const float value = Comparison();
    if (!Take(')')) FailHere();
    return value;
  }
  if (Take('$')) {
    const std::string_view name = TakeName();
    const Recipe parameter = m_where.Parameter(name);
    if (!parameter) m_where.Fail(fmt::format("there is no parameter \"{}\"", name));
    return parameter.Number();
  }
  // Must come before the number, as from_chars would accept "inf" and "nan".
  if (!m_rest.empty() && std::islower(static_cast<unsigned char>(m_rest[0]))) return Call(TakeName());
  float value = 0;
  const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value);
  if (error != std::errc()) FailHere();
  m_rest.remove_prefix(end - m_rest.data());
  return value;
}

float Expression::Call(std::string_view function) {
  if (!Take('(')) m_where.Fail(fmt::format("\"{0}\" is no number; a parameter is written ${0}", function));
  std::vector<float> x = {Comparison()};
  while (Take(',')) x.push_back(Comparison());
  if (!Take(')')) FailHere();

  // The count is part of the match: min(1, 2, 3) is reported as an unknown function of 3
  // arguments.
  const auto is = [&](std::string_view name, std::size_t arguments) {
    return function == name && x.size() == arguments;
  };
  if (is("sin", 1)) return std::sin(x[0] * kDegToRad);
  if (is("cos", 1)) return std::cos(x[0] * kDegToRad);
  if (is("abs", 1)) return std::abs(x[0]);
  if (is("sqrt", 1)) return std::sqrt(x[0]);
  if (is("floor", 1)) return std::floor(x[0]);
  if (is("min", 2)) return std::min(x[0], x[1]);
  if (is("max", 2)) return std::max(x[0], x[1]);
  // The generator is seeded once for each Evaluate, so a second rand in the same text draws the
  // next number.
  if (is("rand", 2)) return m_random.Real(x[0], x[1]);
  if (is("mix", 3)) return Lerp(x[0], x[1], x[2]);
  m_where.Fail(fmt::format("there is no function \"{}\" of {} arguments", function, x.size()));
}

// Leading spaces go even if the symbol does not match. The readers of numbers and names skip none
// themselves, and the test for left-over text relies on trailing ones being gone.
bool Expression::Take(char symbol) {
  while (m_rest.starts_with(' ')) m_rest.remove_prefix(1);
  if (!m_rest.starts_with(symbol)) return false;
  m_rest.remove_prefix(1);
  return true;
}

std::string_view Expression::TakeName() {
  const std::string_view name = LeadingName(m_rest);
  m_rest.remove_prefix(name.size());
  return name;
}

void Expression::FailHere() const {
  m_where.Fail(m_rest.empty() ? "the arithmetic ends too soon" : fmt::format("bad arithmetic at \"{}\"", m_rest));
}

}  // namespace vantora::bake
