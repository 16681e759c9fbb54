#include "engine/platform/sqlite.h"

#include <filesystem>

#include <fmt/format.h>
#include <sqlite3.h>

namespace vantora {
namespace {

constexpr int kBusyMilliseconds = 2000;

void Check(sqlite3* database, int code) {
  if (code == SQLITE_OK) return;
  throw SqlError(sqlite3_errmsg(database), code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
}

}  // namespace

SqlStatement::SqlStatement(sqlite3_stmt* statement) : m_statement(statement, sqlite3_finalize) {}

void SqlStatement::Reset() {
  sqlite3_reset(m_statement.get());
  m_bound = 0;
}

void SqlStatement::Bind(const SqlValue& value) {
  sqlite3_stmt* statement = m_statement.get();
  const int index = ++m_bound;
  int code;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    code = sqlite3_bind_int64(statement, index, *integer);
  } else if (const auto* real = std::get_if<double>(&value)) {
    code = sqlite3_bind_double(statement, index, *real);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    code = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  } else if (const auto* blob = std::get_if<SqlBlob>(&value)) {
    code = sqlite3_bind_blob64(statement, index, blob->bytes.data(), blob->bytes.size(), SQLITE_TRANSIENT);
  } else {
    code = sqlite3_bind_null(statement, index);
  }
  Check(sqlite3_db_handle(statement), code);
}

bool SqlStatement::Step() {
  const int code = sqlite3_step(m_statement.get());
  if (code != SQLITE_ROW && code != SQLITE_DONE) Check(sqlite3_db_handle(m_statement.get()), code);
  return code == SQLITE_ROW;
}

SqlValue SqlStatement::Value(int column) const {
  switch (sqlite3_column_type(m_statement.get(), column)) {
    case SQLITE_INTEGER: return Integer(column);
    case SQLITE_FLOAT: return sqlite3_column_double(m_statement.get(), column);
    case SQLITE_TEXT: return Text(column);
    case SQLITE_BLOB: return SqlBlob{Text(column)};
    default: return {};
  }
}

std::int64_t SqlStatement::Integer(int column) const { return sqlite3_column_int64(m_statement.get(), column); }

std::string SqlStatement::Text(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement.get(), column));
  return bytes ? std::string(bytes, sqlite3_column_bytes(m_statement.get(), column)) : std::string();
}

SqlDatabase::SqlDatabase(const std::string& file) : m_database(nullptr, sqlite3_close) {
  sqlite3* database = nullptr;
  const int code = sqlite3_open(file.c_str(), &database);
  m_database.reset(database);
  Check(database, code);
  sqlite3_busy_timeout(database, kBusyMilliseconds);
}

void SqlDatabase::Execute(const char* statements) {
  Check(m_database.get(), sqlite3_exec(m_database.get(), statements, nullptr, nullptr, nullptr));
}

SqlStatement SqlDatabase::Prepare(std::string_view statement) {
  sqlite3_stmt* prepared = nullptr;
  const int size = static_cast<int>(statement.size());
  Check(m_database.get(), sqlite3_prepare_v2(m_database.get(), statement.data(), size, &prepared, nullptr));
  return SqlStatement(prepared);
}

void SqlDatabase::Transact(const std::function<void()>& work) {
  Execute("BEGIN IMMEDIATE");
  try {
    work();
    Execute("COMMIT");
  } catch (...) {
    // After some failures SQLite has rolled back already, so this may be refused.
    sqlite3_exec(m_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqlDatabase::CheckIntegrity() {
  SqlStatement check = Prepare("PRAGMA quick_check(1)");
  if (check.Step() && check.Text(0) != "ok") throw SqlError(check.Text(0), true);
}

std::string SetDatabaseAside(const std::string& file) {
  namespace fs = std::filesystem;
  std::string aside;
  for (int number = 1; aside.empty() || fs::exists(aside) || fs::exists(aside + "-wal"); ++number) {
    aside = fmt::format("{}.damaged-{}", file, number);
  }
  for (const char* suffix : {"-wal", "-shm", ""}) {
    if (fs::exists(file + suffix)) fs::rename(file + suffix, aside + suffix);
  }
  return aside;
}

}  // namespace vantora
