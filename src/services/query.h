#pragma once

#include <string>
#include <vector>

#include "engine/base/enum.h"
#include "services/db_object.h"

namespace vantora {

struct Condition;

VANTORA_ENUM(Comparison, kEqual, kNotEqual, kGreater, kLessOrEqual, kAmong, kMatches, kEither);

/// Which rows of one class to read: those that meet every condition.
///
///     Query("GameScore_Android").WhereEqual("event_id", id).OrderDescending("score_value").Limit(50)
///
/// Values compare only within their kind, all numbers being one kind. A missing column is "not equal" to anything.
struct Query {
  explicit Query(std::string class_name);
  /// The rows that either of two queries of one class finds. Further conditions apply to both.
  static Query Either(Query first, Query second);

  Query& WhereEqual(std::string column, DBValue value);
  Query& WhereNotEqual(std::string column, DBValue value);
  Query& WhereGreater(std::string column, DBValue value);
  Query& WhereLessOrEqual(std::string column, DBValue value);
  Query& WhereAmong(std::string column, const std::vector<std::string>& texts);
  /// The column refers to a row that `rows` finds.
  Query& WhereMatches(std::string column, Query rows);

  /// Fetches the row that this reference column points to along with each result.
  Query& Include(std::string column);
  /// Only these columns, besides those that the store keeps.
  Query& Select(std::vector<std::string> columns);
  /// Without an order, and among equals, rows come oldest first.
  Query& OrderDescending(std::string column);
  Query& Limit(int rows);

  std::string class_name;
  std::vector<Condition> conditions;
  std::vector<std::string> included;
  std::vector<std::string> selected;  ///< Empty for all.
  std::string descending_by;
  int limit = -1;  ///< Negative for no limit.
};

struct Condition {
  Comparison comparison = Comparison::kEqual;
  std::string column;
  std::vector<DBValue> values;
  std::vector<Query> queries;  ///< For `kMatches` and `kEither`.
};

}  // namespace vantora
