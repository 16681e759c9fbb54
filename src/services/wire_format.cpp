/*
 * Writes store requests and answers as JSON text and reads them back. The functions come in pairs
 * that mirror each other, from single values up through rows, conditions and queries, so a key
 * changed in a writer must change in its reader. Both entry points for reading go through `Parse`,
 * which limits nesting. `ReadRequest` rewords the library's errors for the sender, while
 * `ReadAnswer` lets them pass to its caller.
 */
#include "services/wire_format.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/calendar.h"

namespace vantora {
namespace {

using Json = nlohmann::json;

constexpr int kMaxNesting = 32;
/// The library's numbers for an object without the key asked for, and for a number past the range of a double.
constexpr int kMissingKey = 403;
constexpr int kNumberOverflow = 406;

// Text that is not valid UTF-8 gets replacement characters; by default the library would throw.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

/// Builds the whole value as the plain parser does, but refuses nesting that would run the readers below out of stack.
/// A parser callback would do as much, at a cost that grows with the square of an object's size.
class NestingParser : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;
  using Base::Base;

  // These four hide the base's functions and do not override them. They are called because `Parse`
  // hands over a pointer of this very type.
  bool start_object(std::size_t size) { return Enter() && Base::start_object(size); }
  bool start_array(std::size_t size) { return Enter() && Base::start_array(size); }
  bool end_object() { return --m_depth, Base::end_object(); }
  bool end_array() { return --m_depth, Base::end_array(); }

 private:
  bool Enter() {
    // The depth is compared before it grows: 33 containers inside one another pass, and the next
    // one throws. The exception is not one of the library's, so its text gets through
    // `ReadRequest` unchanged.
    if (m_depth++ > kMaxNesting) throw std::invalid_argument("nested too deeply");
    return true;
  }

  int m_depth = 0;
};

Json Parse(std::string_view text) {
  Json json;
  NestingParser parser(json);
  // The result can be ignored, since the parser throws on malformed text unless told otherwise.
  Json::sax_parse(text, &parser);
  return json;
}

template <class T>
T Required(const std::optional<T>& value, const char* problem) {
  if (!value) throw std::invalid_argument(problem);
  return *value;
}

template <class T>
Json WriteList(const std::vector<T>& list, Json (*write)(const T&)) {
  Json json = Json::array();
  for (const T& element : list) json.push_back(write(element));
  return json;
}

template <class T>
std::vector<T> ReadList(const Json& json, T (*read)(const Json&)) {
  std::vector<T> list;
  // `get_ref` throws on anything but an array; a plain loop over the JSON would also accept an
  // object and read its values.
  for (const Json& element : json.get_ref<const Json::array_t&>()) list.push_back(read(element));
  return list;
}

Bytes ReadHex(const std::string& text) {
  if (text.size() % 2 != 0) throw std::invalid_argument("malformed bytes");
  Bytes bytes(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char* digits = text.data() + 2 * i;
    // Both digits must be used up: "0aff" gives the bytes 10 and 255, while in "4g" the reading
    // stops after one digit and is refused.
    if (std::from_chars(digits, digits + 2, bytes[i], 16).ptr != digits + 2) {
      throw std::invalid_argument("malformed bytes");
    }
  }
  return bytes;
}

Json WriteRow(const DBObject& row);
DBObject ReadRow(const Json& json);

Json WriteValue(const DBValue& value) {
  if (const auto* flag = value.As<bool>()) return *flag;
  if (const auto* integer = value.As<std::int64_t>()) return *integer;
  // A whole double comes back as a double, for the library writes 2.0 and not 2. NaN and the
  // infinities have no JSON form and are written as null.
  if (const auto* real = value.As<double>()) return *real;
  if (const auto* text = value.As<std::string>()) return *text;
  if (const auto* time = value.As<UtcTime>()) return {{"time", FormatTime(*time)}};
  if (const auto* bytes = value.As<Bytes>()) return {{"bytes", fmt::format("{:02x}", fmt::join(*bytes, ""))}};
  const auto* reference = value.As<RowReference>();
  if (!reference) return nullptr;
  Json json = {{"class", reference->class_name}, {"id", reference->id}};
  if (reference->row) json["row"] = WriteRow(*reference->row);
  return json;
}

DBValue ReadValue(const Json& json) {
  if (json.is_null()) return {};
  if (json.is_boolean()) return json.get<bool>();
  // Above the largest signed integer, a whole number would wrap to a negative one.
  if (json.is_number_unsigned())
    return static_cast<std::int64_t>(std::min<std::uint64_t>(json.get<std::uint64_t>(), INT64_MAX));
  if (json.is_number_integer()) return json.get<std::int64_t>();
  if (json.is_number()) return json.get<double>();
  if (json.is_string()) return json.get<std::string>();
  if (json.contains("time")) return Required(ParseTime(json["time"].get<std::string>()), "malformed time");
  if (json.contains("bytes")) return ReadHex(json["bytes"]);
  // Whatever is left must be a reference. An object without these keys makes `at` throw, and so
  // does an array, which has passed all the tests above.
  RowReference reference{json.at("class"), json.at("id")};
  if (json.contains("row")) reference.row = std::make_shared<DBObject>(ReadRow(json["row"]));
  return reference;
}

Json WriteRow(const DBObject& row) {
  Json json = Json::object();
  for (const auto& [name, value] : row) json[name] = WriteValue(value);
  return json;
}

DBObject ReadRow(const Json& json) {
  DBObject row;
  for (const auto& [name, value] : json.get_ref<const Json::object_t&>()) row.emplace(name, ReadValue(value));
  return row;
}

// Declared ahead because a condition can hold whole queries, which hold conditions in turn. When
// reading, the limit in `NestingParser` bounds this recursion.
Json WriteQuery(const Query& query);
Query ReadQuery(const Json& json);

Json WriteCondition(const Condition& condition) {
  return {{"comparison", NameOf(condition.comparison)},
          {"column", condition.column},
          {"values", WriteList(condition.values, WriteValue)},
          {"queries", WriteList(condition.queries, WriteQuery)}};
}

Condition ReadCondition(const Json& json) {
  Condition condition;
  condition.comparison =
      Required(ParseEnum<Comparison>(json.at("comparison").get<std::string>()), "no such comparison");
  json.at("column").get_to(condition.column);
  condition.values = ReadList(json.at("values"), ReadValue);
  condition.queries = ReadList(json.at("queries"), ReadQuery);
  return condition;
}

Json WriteQuery(const Query& query) {
  return {{"class", query.class_name},         {"where", WriteList(query.conditions, WriteCondition)},
          {"include", query.included},         {"select", query.selected},
          {"descending", query.descending_by}, {"limit", query.limit}};
}

Query ReadQuery(const Json& json) {
  Query query(json.at("class").get<std::string>());
  query.conditions = ReadList(json.at("where"), ReadCondition);
  json.at("include").get_to(query.included);
  json.at("select").get_to(query.selected);
  json.at("descending").get_to(query.descending_by);
  // Read from the number's own text, since `get<int>` would cut 2.5 down to 2 and could wrap a
  // number too large for an int.
  query.limit = Required(ParseNumber<int>(json.at("limit").dump()), "malformed limit");
  return query;
}

}  // namespace

std::string WriteRequest(const StoreRequest& request) {
  // All four keys are written even when their parts are empty, because `ReadRequest` demands each
  // of them.
  return Dump({{"operation", NameOf(request.operation)},
               {"query", WriteQuery(request.query)},
               {"columns", WriteRow(request.columns)},
               {"unset", request.unset}});
}

StoreRequest ReadRequest(std::string_view text) {
  // The library's own texts name its internals, which mean nothing to whoever sent the request.
  try {
    const Json json = Parse(text);
    StoreRequest request;
    // Errors from `Required` and `ReadHex` are `std::invalid_argument` and pass the handlers below
    // with their own words. Those handlers go from the special to the general, as
    // `Json::exception` is the base of the other two and would catch them first.
    request.operation =
        Required(ParseEnum<StoreOperation>(json.at("operation").get<std::string>()), "no such operation");
    request.query = ReadQuery(json.at("query"));
    request.columns = ReadRow(json.at("columns"));
    json.at("unset").get_to(request.unset);
    return request;
  } catch (const Json::parse_error&) {
    throw std::invalid_argument("it is no JSON text, or not all of one");
  } catch (const Json::out_of_range& error) {
    // Out of range is also a number too large for a double, such as 1e999, whose text would pass for a key's name.
    if (error.id == kNumberOverflow) throw std::invalid_argument("a number in it is too large");
    // "key 'query' not found"
    const std::string_view what = error.what();
    // Takes what stands between the first two quotes, so the text above becomes: it has no
    // "query".
    const std::size_t start = what.find('\'');
    const std::size_t end = what.find('\'', start + 1);
    if (error.id != kMissingKey || end == what.npos) throw std::invalid_argument("a part of it is missing");
    throw std::invalid_argument(fmt::format("it has no \"{}\"", what.substr(start + 1, end - start - 1)));
  } catch (const Json::exception&) {
    throw std::invalid_argument("a part of it is of the wrong kind");
  }
}

std::string WriteAnswer(const StoreAnswer& answer) {
  // Only the text of a failure is sent, without its outcome or any rows.
  if (!answer.Succeeded()) return Dump({{"error", answer.error}});
  return Dump({{"rows", WriteList(answer.rows, WriteRow)}, {"value", WriteValue(answer.value)}});
}

StoreAnswer ReadAnswer(std::string_view text, std::size_t most_rows) {
  const Json json = Parse(text);
  // Tested first, since a failure carries no "rows" and `at` would throw.
  if (json.contains("error")) return StoreAnswer::Failure(json["error"]);
  const Json& rows = json.at("rows");
  // Counted before any row is converted, so an oversized answer costs no further work. With a
  // limit of 100, 100 rows pass and 101 fail. Anything but an array goes on to `ReadList`, which
  // throws.
  if (rows.is_array() && rows.size() > most_rows) return StoreAnswer::Failure(TooManyRows(most_rows));
  StoreAnswer answer;
  answer.rows = ReadList(rows, ReadRow);
  answer.value = ReadValue(json.at("value"));
  return answer;
}

std::string TooManyRows(std::size_t most_rows) { return fmt::format("the answer holds more than {} rows", most_rows); }

}  // namespace vantora
