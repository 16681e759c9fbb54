/*
 * Builds a query by chaining: filters append a `Condition`, the other setters fill a field, and
 * both return the query for the next call. Conditions add up, while a second `Select`,
 * `OrderDescending` or `Limit` replaces the first. Nothing is checked here; `RowDatabase` throws
 * for a malformed condition when it writes the SQL.
 */
#include "services/query.h"

namespace vantora {
namespace {

Query& Add(Query& query, Condition condition) {
  query.conditions.push_back(std::move(condition));
  return query;
}

}  // namespace

Query::Query(std::string class_name) : class_name(std::move(class_name)) {}

Query Query::Either(Query first, Query second) {
  // Takes the class name before `first` is moved from. The choice becomes one condition, so a
  // filter chained on afterwards narrows both sides.
  Query query(first.class_name);
  return Add(query, {Comparison::kEither, "", {}, {std::move(first), std::move(second)}});
}

Query& Query::WhereEqual(std::string column, DBValue value) {
  return Add(*this, {Comparison::kEqual, std::move(column), {std::move(value)}});
}

Query& Query::WhereNotEqual(std::string column, DBValue value) {
  return Add(*this, {Comparison::kNotEqual, std::move(column), {std::move(value)}});
}

Query& Query::WhereGreater(std::string column, DBValue value) {
  return Add(*this, {Comparison::kGreater, std::move(column), {std::move(value)}});
}

Query& Query::WhereLessOrEqual(std::string column, DBValue value) {
  return Add(*this, {Comparison::kLessOrEqual, std::move(column), {std::move(value)}});
}

Query& Query::WhereAmong(std::string column, const std::vector<std::string>& texts) {
  // An empty list still adds its condition, which no row in `RowDatabase` meets.
  return Add(*this, {Comparison::kAmong, std::move(column), {texts.begin(), texts.end()}});
}

Query& Query::WhereMatches(std::string column, Query rows) {
  return Add(*this, {Comparison::kMatches, std::move(column), {}, {std::move(rows)}});
}

Query& Query::Include(std::string column) {
  included.push_back(std::move(column));
  return *this;
}

Query& Query::Select(std::vector<std::string> columns) {
  selected = std::move(columns);
  return *this;
}

Query& Query::OrderDescending(std::string column) {
  descending_by = std::move(column);
  return *this;
}

Query& Query::Limit(int rows) {
  limit = rows;
  return *this;
}

}  // namespace vantora
