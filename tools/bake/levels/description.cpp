/*
 * Joins a level's file and those it includes into one description. The constructor gathers them,
 * then reseeds each and shares the parameters of all with it. Lookups rely on the order of
 * `m_files`, where later files take precedence in `Setting`.
 */
#include "bake/levels/description.h"

#include <algorithm>

namespace vantora::bake {

Description::Description(RecipeBook& book, const std::string& file) {
  std::vector<std::string> seen;
  Gather(book, file, seen);
  std::vector<Recipe> parameters;
  for (const Recipe& recipe : m_files) parameters.push_back(recipe["parameters"]);
  // Without a seed of its own, each level still draws other numbers from a shared file.
  const std::uint64_t seed = Digest(file) + Setting("seed").Count(0, 0, 1'000'000);
  for (Recipe& recipe : m_files) recipe = recipe.Reseeded(seed).WithShared(parameters);
}

void Description::Gather(RecipeBook& book, const std::string& file, std::vector<std::string>& seen) {
  if (std::ranges::count(seen, file)) return;
  // Marked before its includes are opened, so files that include each other end the recursion, and
  // one included twice is kept once.
  seen.push_back(file);
  const Recipe recipe = book.Open(file);
  for (const Recipe& include : recipe["include"].Items()) Gather(book, "levels/" + include.Text() + ".json", seen);
  // Added after its includes, so that its own settings override theirs.
  m_files.push_back(recipe);
}

Recipe Description::Setting(std::string_view key) const {
  Recipe value;
  for (const Recipe& file : m_files) {
    // The last file with the key wins; a later file without it leaves the value alone.
    if (const Recipe own = file[key]; own || !value) value = own;
  }
  return value;
}

std::vector<Recipe> Description::List(std::string_view key) const {
  std::vector<Recipe> entries;
  for (const Recipe& file : m_files) {
    for (const Recipe& entry : file[key].Items()) {
      if (entry["if"].Flag(true)) {
        entries.push_back(entry);
      } else {
        entry.Ignore();
      }
    }
  }
  std::ranges::stable_sort(entries, {}, [](const Recipe& entry) { return entry["order"].Number(0); });
  // Sorting a lone entry need not look at its order, so this makes the lookup happen for each
  // entry.
  for (const Recipe& entry : entries) entry["order"];
  return entries;
}

std::vector<std::pair<std::string, Recipe>> Description::Members(std::string_view key) const {
  std::vector<std::pair<std::string, Recipe>> members;
  // Nothing is overridden here: a name in two files appears twice, in file order.
  for (const Recipe& file : m_files) std::ranges::move(file[key].Members(), std::back_inserter(members));
  return members;
}

}  // namespace vantora::bake
