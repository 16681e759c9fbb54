/*
 * Cuts borrowed text into lines, and the lines into tab-separated records or into keys and values.
 * Both readers go through ReadLine, which takes lines off the front of `m_rest`, so they share one
 * position and neither goes back. ReadQuoted lets a record run over several lines by joining
 * further ones to the caller's line.
 */
#include "engine/ui/ui_text_reader.h"

#include <algorithm>

#include "engine/base/text.h"

namespace vantora {

std::optional<std::string> UITextReader::ReadLine(bool skip_blank) {
  while (skip_blank && !m_rest.empty() && static_cast<unsigned char>(m_rest.front()) < ' ') m_rest.remove_prefix(1);
  if (m_rest.empty()) return std::nullopt;
  const std::string_view line = m_rest.substr(0, m_rest.find_first_of("\r\n"));
  m_rest.remove_prefix(std::min(line.size() + 1, m_rest.size()));
  return ReplaceAll(line, "\\n", "\n");
}

const std::vector<std::string>* UITextReader::ReadTabSV() {
  m_cells.clear();
  auto line = ReadLine(true);
  if (!line) return nullptr;
  // An empty cell between two tabs keeps its column: "a", tab, tab, "b" gives "a", "" and "b".
  for (std::size_t start = 0; start < line->size();) {
    const std::size_t end = std::min(line->find_first_of("\t\"", start), line->size());
    if (end == line->size() || (*line)[end] == '\t') {
      m_cells.push_back(line->substr(start, end - start));
      start = end + 1;
    } else if (const auto next = ReadQuoted(*line, end + 1)) {
      start = *next;
    } else {
      return nullptr;
    }
  }
  return &m_cells;
}

std::optional<std::size_t> UITextReader::ReadQuoted(std::string& line, std::size_t start) {
  for (std::size_t scan = start;;) {
    const std::size_t quote = line.find('"', scan);
    if (quote == line.npos) {
      const auto more = ReadLine(false);
      if (!more) return std::nullopt;
      scan = line.size();
      line += '\n' + *more;
    } else if (line.compare(quote, 2, "\"\"") == 0) {
      // Both quotes are passed in one step, or the second would be taken for the closing one.
      scan = quote + 2;
    } else {
      m_cells.push_back(ReplaceAll(std::string_view(line).substr(start, quote - start), "\"\"", "\""));
      // Anything between the closing quote and the tab is dropped, which keeps the columns in line.
      return std::min(line.find('\t', quote), line.size()) + 1;
    }
  }
}

std::vector<std::pair<std::string, std::string>> UITextReader::ReadPairs() {
  std::vector<std::pair<std::string, std::string>> pairs;
  while (const auto read = ReadLine(true)) {
    const std::string_view line = *read;
    // Only the first equals sign divides, so "a = b = c" gives "a" and "b = c".
    const std::size_t equals = line.find('=');
    if (line.starts_with("//") || equals == line.npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (!key.empty() && !value.empty()) pairs.emplace_back(key, value);
  }
  return pairs;
}

}  // namespace vantora
