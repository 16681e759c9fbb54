/*
 * Keeps rows without a schema in SQLite. For a read, `Selection` turns the query into SQL, and
 * `Reader` builds each row found from its cells while `AnswerMeter` adds up the size and throws
 * past the limits. A write goes through `Writer` inside a transaction, since it takes several
 * statements and may throw after some of them. `Encode` and `Decode` translate between values and
 * their stored form, and searches compare stored forms, so a change to the encoding affects
 * lookups and references in existing files too.
 */
#include "services/row_database.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/math/scalar.h"
#include "engine/platform/calendar.h"

namespace vantora {
namespace {

// Every column of a row is a cell. Those that the game searches by are repeated in the row's own record, where they can
// be indexed together. No column has a declared type, so SQLite converts nothing.
constexpr char kSchema[] = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  PRAGMA foreign_keys = ON;
  CREATE TABLE IF NOT EXISTS rows(number INTEGER PRIMARY KEY, class, reference UNIQUE, objectId, createdAt, updatedAt,
                                  player_id, gp_id, photo_id, playerInfo, event_id, score_value);
  CREATE TABLE IF NOT EXISTS cells(row INTEGER REFERENCES rows ON DELETE CASCADE, name, value,
                                   PRIMARY KEY(row, name)) WITHOUT ROWID;
  CREATE INDEX IF NOT EXISTS by_player ON rows(class, player_id);
  CREATE INDEX IF NOT EXISTS by_account ON rows(class, gp_id);
  CREATE INDEX IF NOT EXISTS by_photo ON rows(class, photo_id);
  CREATE INDEX IF NOT EXISTS by_owner ON rows(class, playerInfo);
  CREATE INDEX IF NOT EXISTS by_ranking ON rows(class, event_id, score_value DESC);
)";

// These live in the row's record alone: `Writer` puts none of them in a cell, and of a caller's
// values it uses just the id.
constexpr std::array<std::string_view, 3> kKeptColumns = {kObjectId, kCreatedAt, kUpdatedAt};
// Each name must also be a column of `rows` in the schema, for `Column` and `IndexingSql` write it
// into SQL as it stands. `CREATE TABLE IF NOT EXISTS` adds no column to a table that an existing
// file already has.
constexpr std::array<std::string_view, 6> kIndexedColumns = {"player_id",  "gp_id",    "photo_id",
                                                             "playerInfo", "event_id", "score_value"};
// The outer query has depth 0, and each choice or match inside it goes one deeper. This bounds the
// recursion.
constexpr int kMaxQueryDepth = 4;
constexpr std::size_t kMaxConditions = 16;

// Numbers and texts are SQLite's own. The other kinds are blobs that start with one of these.
constexpr char kFlagTag = 'f';
// Tags must differ, as `RangeOfKind` tells kinds apart by this first byte.
constexpr char kReferenceTag = 'r';
constexpr char kTimeTag = 't';
constexpr char kBytesTag = 'x';

bool IsAmong(const auto& names, std::string_view name) { return std::ranges::find(names, name) != names.end(); }

void Require(bool condition, const char* problem) {
  if (!condition) throw std::invalid_argument(problem);
}

SqlValue Encode(const DBValue& value) {
  if (const auto* integer = value.As<std::int64_t>()) return *integer;
  if (const auto* real = value.As<double>()) {
    // Whole reals are stored as integers, so 3.0 reads back as the integer 3, while 2.5 stays a
    // real.
    const auto whole = ToInt<std::int64_t>(*real);
    return static_cast<double>(whole) == *real ? SqlValue(whole) : SqlValue(*real);
  }
  if (const auto* text = value.As<std::string>()) return *text;
  if (const auto* flag = value.As<bool>()) return SqlBlob{{kFlagTag, *flag ? '1' : '0'}};
  // SQLite compares blobs byte by byte, so times are ordered as their formatted texts are.
  if (const auto* time = value.As<UtcTime>()) return SqlBlob{kTimeTag + FormatTime(*time)};
  if (const auto* bytes = value.As<Bytes>()) return SqlBlob{kBytesTag + std::string(bytes->begin(), bytes->end())};
  if (const auto* reference = value.As<RowReference>()) {
    // `Decode` splits at the first slash. An id may therefore hold slashes, but one in the class
    // name would shift the split.
    Require(!Contains(reference->class_name, "/"), "a class name may not hold a slash");
    return SqlBlob{kReferenceTag + reference->class_name + '/' + reference->id};
  }
  return {};
}

DBValue Decode(const SqlValue& stored) {
  if (const auto* integer = std::get_if<std::int64_t>(&stored)) return *integer;
  if (const auto* real = std::get_if<double>(&stored)) return *real;
  if (const auto* text = std::get_if<std::string>(&stored)) return *text;
  const auto* blob = std::get_if<SqlBlob>(&stored);
  if (!blob || blob->bytes.empty()) return {};
  const std::string rest = blob->bytes.substr(1);
  switch (blob->bytes[0]) {
    case kFlagTag: return rest == "1";
    // A time that cannot be parsed reads as the earliest one instead of failing the whole row.
    case kTimeTag: return ParseTime(rest).value_or(kMinTime);
    // The `row` stays null here; `Reader::Include` fills it on request.
    case kReferenceTag: return RowReference{rest.substr(0, rest.find('/')), rest.substr(rest.find('/') + 1)};
    default: return Bytes(rest.begin(), rest.end());
  }
}

/// SQLite orders numbers before texts before blobs; this is the stretch of that order, without its end, that holds the
/// values of one kind.
std::pair<SqlValue, SqlValue> RangeOfKind(const SqlValue& value) {
  if (const auto* blob = std::get_if<SqlBlob>(&value)) {
    // For a reference this gives the blobs "r" to "s": all that start with the tag 'r' lie between
    // them, and no other kind does.
    return {SqlBlob{{blob->bytes[0]}}, SqlBlob{{static_cast<char>(blob->bytes[0] + 1)}}};
  }
  // The empty text is the least text, and the empty blob, the least blob, comes right after the
  // last text.
  if (std::holds_alternative<std::string>(value)) return {std::string(), SqlBlob{}};
  return {-HUGE_VAL, std::string()};
}

/// Turns a query into SQL. All that comes from the query is a bound parameter, column names included.
class Selection {
 public:
  Selection(std::string_view what, const Query& query) { Select(what, query, 0); }

  // To be called at most once, after the constructor has written the conditions. The row number
  // settles ties, so equal rows keep a fixed order.
  void OrderAndLimit(const std::string& descending_by, int limit) {
    m_sql += " ORDER BY ";
    if (descending_by.empty()) {
      m_sql += '+';  // Keeps SQLite from scanning the table just to get this order.
    } else {
      // SQLite counts NULL as least, so rows without this column come last.
      Column(descending_by);
      m_sql += " DESC, ";
    }
    m_sql += "number";
    // SQLite takes a negative limit as none.
    Parameter(" LIMIT ?", std::int64_t{limit});
  }

  SqlStatement Prepare(SqlDatabase& database) const {
    SqlStatement statement = database.Prepare(m_sql);
    for (const SqlValue& parameter : m_parameters) statement.Bind(parameter);
    return statement;
  }

 private:
  // Text and value are added together because each `?` is matched by position. SQL pieces must be
  // appended in the order in which they are to stand, or later values would bind to the wrong
  // places.
  void Parameter(std::string_view sql, SqlValue value) {
    m_sql += sql;
    m_parameters.push_back(std::move(value));
  }

  // A name goes into the SQL text only if it equals one of the constants above; any other is bound
  // and looked up among the cells, giving NULL if the row has no such cell.
  void Column(const std::string& name) {
    if (IsAmong(kKeptColumns, name) || IsAmong(kIndexedColumns, name)) {
      m_sql += name;
    } else {
      Parameter("(SELECT value FROM cells WHERE row = rows.number AND name = ?)", name);
    }
  }

  // `what` is not bound, so it must be text from this file and not from a query. Of a nested
  // query, only the class and the conditions count.
  void Select(std::string_view what, const Query& query, int depth) {
    Parameter(fmt::format("SELECT {} FROM rows WHERE class = ? AND ", what), query.class_name);
    AllOf(query, depth);
  }

  void AllOf(const Query& query, int depth) {
    // The count runs over the whole query, nested ones included: 10 conditions with a choice
    // between two queries of 4 each make 18 and are refused.
    m_conditions += query.conditions.size();
    Require(depth <= kMaxQueryDepth && m_conditions <= kMaxConditions, "the query is too involved");
    // Lets each condition start with AND, and keeps the SQL valid when there are none.
    m_sql += "(TRUE";
    for (const Condition& condition : query.conditions) {
      m_sql += " AND ";
      if (condition.comparison == Comparison::kEither) {
        AnyOf(query, condition, depth);
      } else {
        Test(condition, depth);
      }
    }
    m_sql += ')';
  }

  void AnyOf(const Query& query, const Condition& condition, int depth) {
    Require(condition.queries.size() == 2, "a choice needs two queries");
    for (const Query& choice : condition.queries) {
      // The enclosing SELECT has already fixed the class, so a side from another class could never
      // find a row.
      Require(choice.class_name == query.class_name, "a choice must be between queries of one class");
      // With the class repeated, each side can use an index of its own.
      Parameter(&choice == &condition.queries[0] ? "((class = ? AND " : ") OR (class = ? AND ", query.class_name);
      AllOf(choice, depth + 1);
    }
    m_sql += "))";
  }

  void Test(const Condition& condition, int depth) {
    Column(condition.column);
    if (condition.comparison == Comparison::kMatches) {
      Require(condition.queries.size() == 1, "a match needs one query");
      m_sql += " IN (";
      // `reference` holds the same encoding as a cell that refers to the row, so the two compare
      // directly.
      Select("reference", condition.queries[0], depth + 1);
      m_sql += ')';
    } else if (condition.comparison == Comparison::kAmong) {
      // The NULL matches nothing. It lets each value start with a comma and keeps an empty list
      // valid, finding no rows.
      m_sql += " IN (NULL";
      for (const DBValue& value : condition.values) Parameter(", ?", Encode(value));
      m_sql += ')';
    } else {
      Require(condition.values.size() == 1, "a comparison needs one value");
      Compare(condition, Encode(condition.values[0]));
    }
  }

  void Compare(const Condition& condition, const SqlValue& value) {
    if (condition.comparison == Comparison::kEqual) return Parameter(" IS ?", value);
    // `IS NOT` holds for NULL as well, so rows that lack the column are found; `<>` would drop
    // them.
    if (condition.comparison == Comparison::kNotEqual) return Parameter(" IS NOT ?", value);
    const bool greater = condition.comparison == Comparison::kGreater;
    // Without a bound, "greater than 5" would also find every text and blob, which SQLite sorts
    // after numbers. It becomes `> 5 AND < ''`; "at most 'abc'" becomes `<= 'abc' AND >= ''`,
    // which leaves numbers out.
    const auto [first, end] = RangeOfKind(value);
    Parameter(greater ? " > ? AND " : " <= ? AND ", value);
    Column(condition.column);
    if (greater) {
      Parameter(" < ?", end);
    } else {
      Parameter(" >= ?", first);
    }
  }

  std::string m_sql;
  std::vector<SqlValue> m_parameters;
  std::size_t m_conditions = 0;
};

// `Reader::Read` relies on this order: the number first, then the columns in the order of
// `kKeptColumns`.
constexpr char kRowHead[] = "number, objectId, createdAt, updatedAt";

/// About what a value takes in an answer: bytes go as two hex digits each, and every value has its name and quotes.
std::size_t AnswerBytes(std::string_view name, const SqlValue& value) {
  constexpr std::size_t kPerValue = 8;
  constexpr std::size_t kNumber = 20;
  std::size_t bytes = name.size() + kPerValue;
  if (const auto* text = std::get_if<std::string>(&value)) return bytes + text->size();
  if (const auto* blob = std::get_if<SqlBlob>(&value)) {
    // A value of 100 bytes is stored as 101 with its tag, so under the name "photo" it counts 5 +
    // 8 + 202 = 215.
    return bytes + (blob->bytes.starts_with(kBytesTag) ? 2 * blob->bytes.size() : blob->bytes.size());
  }
  return bytes + kNumber;
}

std::string Megabytes(std::size_t bytes) { return fmt::format("{} MB", bytes >> 20); }

/// Counts what an answer holds, and refuses it once it is past its limits.
class AnswerMeter {
 public:
  explicit AnswerMeter(const AnswerLimits& limits) : m_limits(limits) {}

  void AddRow() {
    // Exactly `rows` rows pass; the next one throws.
    if (++m_rows > m_limits.rows) {
      throw std::invalid_argument(fmt::format("the answer would hold more than {} rows; ask for fewer", m_limits.rows));
    }
  }
  void Add(std::string_view name, const SqlValue& value) {
    m_bytes += AnswerBytes(name, value);
    if (m_bytes > m_limits.bytes) {
      throw std::invalid_argument(
          fmt::format("the answer would be longer than {}; ask for fewer rows", Megabytes(m_limits.bytes)));
    }
  }

 private:
  AnswerLimits m_limits;
  int m_rows = 0;
  std::size_t m_bytes = 0;
};

}  // namespace

/// Puts rows together from their cells.
class RowDatabase::Reader {
 public:
  Reader(SqlDatabase& database, AnswerMeter& meter)
      : m_meter(meter),
        m_cells(database.Prepare("SELECT name, value FROM cells WHERE row = ?")),
        m_referred(database.Prepare(fmt::format("SELECT {} FROM rows WHERE reference = ?", kRowHead))) {}

  // `head` must stand on a row selected with `kRowHead`. The kept columns are taken whatever
  // `selected` says.
  DBObject Read(const SqlStatement& head, const std::vector<std::string>& selected) {
    DBObject row;
    for (int i = 0; i < std::ssize(kKeptColumns); ++i) Take(row, std::string(kKeptColumns[i]), head.Value(i + 1));
    for (m_cells.With(head.Integer(0)); m_cells.Step();) {
      std::string name = m_cells.Text(0);
      // Cells that were not selected are skipped before they are metered, so they use up none of
      // the answer's limit.
      if (selected.empty() || IsAmong(selected, name)) Take(row, std::move(name), m_cells.Value(1));
    }
    return row;
  }

  void Include(DBObject& row, const std::string& column) {
    const auto* reference = row.Value(column).As<RowReference>();
    // The row is left as it is if the column is missing, was not selected or holds no reference,
    // or if the row referred to no longer exists.
    if (!reference || reference->row || !m_referred.With(Encode(*reference)).Step()) return;
    // The included row is read with all its columns, and its bytes count towards the answer,
    // though it does not count as a row. Its own references are not followed.
    row[column] = RowReference{reference->class_name, reference->id, std::make_shared<DBObject>(Read(m_referred, {}))};
  }

 private:
  void Take(DBObject& row, std::string name, const SqlValue& value) {
    m_meter.Add(name, value);
    row.emplace(std::move(name), Decode(value));
  }

  AnswerMeter& m_meter;
  SqlStatement m_cells;
  SqlStatement m_referred;
};

/// Writes rows of one class, inside a transaction.
class RowDatabase::Writer {
 public:
  Writer(SqlDatabase& database, std::string class_name, UtcTime now)
      : m_class_name(std::move(class_name)),
        m_now(Encode(now)),
        m_new_id(database.Prepare("SELECT lower(hex(randomblob(8)))")),
        m_touch(database.Prepare(
            "INSERT INTO rows(class, reference, objectId, createdAt, updatedAt) VALUES(?1, ?2, ?3, ?4, ?4) "
            "ON CONFLICT(reference) DO UPDATE SET updatedAt = ?4 RETURNING number")),
        m_set(database.Prepare("INSERT OR REPLACE INTO cells VALUES(?, ?, ?)")),
        m_unset(database.Prepare("DELETE FROM cells WHERE row = ? AND name = ?")),
        m_index(database.Prepare(IndexingSql())),
        m_size(database.Prepare("SELECT sum(length(CAST(name AS BLOB)) + length(CAST(value AS BLOB))) FROM cells "
                                "WHERE row = ?")) {
    Require(!m_class_name.empty(), "a row needs a class");
  }

  std::string Write(const DBObject& columns, const std::vector<std::string>& unset, std::size_t most_bytes = SIZE_MAX) {
    std::string id = columns.Text(kObjectId);
    // Eight random bytes make an id of 16 hex digits.
    if (id.empty() && m_new_id.With().Step()) id = m_new_id.Text(0);
    // Inserts the row, or if the reference exists changes just `updatedAt`, so `createdAt`
    // survives later saves. Either way the statement returns the row's number.
    m_touch.With(m_class_name, Encode(RowReference{m_class_name, id}), id, m_now).Step();
    const std::int64_t number = m_touch.Integer(0);
    // Runs the statement to its end, which leaves the returned row behind; the number has to be
    // read before.
    m_touch.Step();
    for (const auto& [name, value] : columns) {
      if (!IsAmong(kKeptColumns, name)) m_set.With(number, name, Encode(value)).Step();
    }
    // Comes after the setting, so a column that is both set and unset ends up removed. Cells named
    // in neither list keep their values.
    for (const std::string& name : unset) m_unset.With(number, name).Step();
    // Has to follow all changes to cells, since it copies from them; otherwise searches would go
    // by the old values. A removed cell turns its copy into NULL.
    m_index.With(number).Step();
    // Measured after writing, because cells from earlier saves count too. The throw relies on the
    // caller's transaction to undo the write.
    if (most_bytes != SIZE_MAX && m_size.With(number).Step() &&
        static_cast<std::size_t>(m_size.Integer(0)) > most_bytes) {
      throw std::invalid_argument(fmt::format("a row may hold at most {} kB", most_bytes >> 10));
    }
    return id;
  }

 private:
  static std::string IndexingSql() {
    std::vector<std::string> copies;
    for (const std::string_view name : kIndexedColumns) {
      // Every copy uses the same `?1`, so binding the row's number once serves them all.
      copies.push_back(fmt::format("{0} = (SELECT value FROM cells WHERE row = ?1 AND name = '{0}')", name));
    }
    return fmt::format("UPDATE rows SET {} WHERE number = ?1", fmt::join(copies, ", "));
  }

  std::string m_class_name;
  SqlValue m_now;
  SqlStatement m_new_id;
  SqlStatement m_touch;
  SqlStatement m_set;
  SqlStatement m_unset;
  SqlStatement m_index;
  SqlStatement m_size;
};

// The schema runs at each opening, as SQLite keeps `foreign_keys` per connection; without it,
// deleting a row would leave its cells behind.
RowDatabase::RowDatabase(const std::string& file) : m_database(file) { m_database.Execute(kSchema); }

std::vector<DBObject> RowDatabase::Find(const Query& query, const AnswerLimits& limits) {
  Require(query.included.size() <= kMaxConditions, "the query is too involved");
  Selection selection(kRowHead, query);
  // One row past the limit tells a query that finds too many from one that finds just enough.
  const bool beyond = query.limit < 0 || query.limit > limits.rows;
  // With 1200 rows allowed and no limit in the query, this asks for 1201, and `AddRow` throws at
  // the last. A query limited to 50 asks for 50. The test against `INT_MAX` keeps the addition
  // from overflowing.
  selection.OrderAndLimit(query.descending_by, beyond && limits.rows < INT_MAX ? limits.rows + 1 : query.limit);
  AnswerMeter meter(limits);
  Reader reader(m_database, meter);
  std::vector<DBObject> rows;
  for (SqlStatement found = selection.Prepare(m_database); found.Step();) {
    meter.AddRow();
    rows.push_back(reader.Read(found, query.selected));
    for (const std::string& column : query.included) reader.Include(rows.back(), column);
  }
  return rows;
}

// Counts all rows that meet the conditions; the query's limit, order and columns play no part.
std::int64_t RowDatabase::Count(const Query& query) {
  SqlStatement count = Selection("count(*)", query).Prepare(m_database);
  return count.Step() ? count.Integer(0) : 0;
}

std::string RowDatabase::Save(const std::string& class_name, const DBObject& columns, UtcTime now,
                              const std::vector<std::string>& unset, std::size_t most_bytes) {
  std::string id;
  // The `Writer` is a temporary, so its statements are gone before the transaction ends.
  m_database.Transact([&] { id = Writer(m_database, class_name, now).Write(columns, unset, most_bytes); });
  return id;
}

void RowDatabase::Delete(const std::string& class_name, const std::string& id) {
  Require(!id.empty(), "a deletion needs an id");
  // The cells go with the row through `ON DELETE CASCADE`. An id that no row has deletes nothing
  // and is no error.
  m_database.Prepare("DELETE FROM rows WHERE reference = ?").With(Encode(RowReference{class_name, id})).Step();
}

std::int64_t RowDatabase::StoredBytes() {
  SqlStatement pages = m_database.Prepare(
      "SELECT (page_count - freelist_count) * page_size FROM pragma_page_count, pragma_freelist_count, "
      "pragma_page_size");
  pages.Step();
  return pages.Integer(0);
}

void RowDatabase::ReplaceClass(const std::string& class_name, const std::vector<DBObject>& rows, UtcTime now) {
  // Deleting and refilling share one transaction, so a row that throws does not leave the class
  // empty or half filled. All new rows get `now` as both times, even if they bring their own.
  // References from other classes are plain values, so they find their row again if its id
  // returns.
  m_database.Transact([&] {
    m_database.Prepare("DELETE FROM rows WHERE class = ?").With(class_name).Step();
    Writer writer(m_database, class_name, now);
    for (const DBObject& row : rows) writer.Write(row, {});
  });
}

}  // namespace vantora
