#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantora {

/// Reads the files of translated texts. It only borrows the text.
class UITextReader {
 public:
  explicit UITextReader(std::string_view text) : m_rest(text) {}

  /// The next record of tab-separated cells, good until the next call; null at the end. A cell in double quotes may
  /// hold tabs, doubled quotes and line breaks; a backslash and an "n" is a line break anywhere.
  const std::vector<std::string>* ReadTabSV();
  /// All remaining lines of the form "key = value".
  std::vector<std::pair<std::string, std::string>> ReadPairs();

 private:
  std::optional<std::string> ReadLine(bool skip_blank);
  /// Adds the cell whose text begins at `start`, reading on if need be, and returns where the next one begins.
  /// Nothing if the data ends first.
  std::optional<std::size_t> ReadQuoted(std::string& line, std::size_t start);

  std::string_view m_rest;
  std::vector<std::string> m_cells;
};

}  // namespace vantora
