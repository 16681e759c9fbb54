#pragma once

#include "bake/recipe.h"

namespace vantora::bake {

/// A level's file together with those that it includes. They all share one set of parameters.
class Description {
 public:
  Description(RecipeBook& book, const std::string& file);

  /// From the last file that has it; a file comes after those that it includes.
  Recipe Setting(std::string_view key) const;
  /// The entries of all the files, joined, without those whose "if" is false. "order" moves an entry ahead or back.
  std::vector<Recipe> List(std::string_view key) const;
  std::vector<std::pair<std::string, Recipe>> Members(std::string_view key) const;

 private:
  void Gather(RecipeBook& book, const std::string& file, std::vector<std::string>& seen);

  std::vector<Recipe> m_files;
};

}  // namespace vantora::bake
