#pragma once

#include <optional>

#include "bake/models/surface.h"
#include "bake/recipe.h"

namespace vantora::bake {

/// Builds models by their path below content/models, from recipes or from hand-made files.
class ModelLibrary {
 public:
  explicit ModelLibrary(Job& job) : m_book(job) {}

  Job& GetJob() const { return m_book.GetJob(); }
  /// The models that a file, such as "models/trees.json", makes.
  std::vector<std::string> PathsIn(const std::string& file);
  /// How to shade a finished model by `BakeOcclusion`. That is the slowest part of building most models, and needs no
  /// recipe, so a caller that builds many can shade them all at once on several threads.
  struct Shading {
    float strength = 0;
    bool grounded = false;
  };

  /// Finished, with its occlusion.
  Model Build(const std::string& path);
  /// For a recipe that names a model, sets its parameters in `with`, and takes the blame if there is none. With
  /// `later`, the occlusion is left out, and how to add it is set there; a model that is not shaded leaves it empty.
  Model Build(const Recipe& path, const Recipe& with, std::optional<Shading>* later = nullptr);
  /// With the same random choices as the model's own file has.
  Model BuildAsBaked(const Recipe& path, std::optional<Shading>* later = nullptr);
  /// A setting beside a model's parts, such as "ruin".
  Recipe Setting(const std::string& path, std::string_view key);
  void RejectUnusedKeys() const { m_book.RejectUnusedKeys(); }

 private:
  struct Source;

  Source Find(const std::string& path, const Recipe& asker, const Recipe& with, bool vary);
  Model Assemble(const Source& source, Color color);
  Model Finish(const Source& source, std::optional<Shading>* later = nullptr);
  Model BuildParts(const Recipe& parts, Color color);
  Model BuildPart(const Recipe& part, Color color);
  Model BuildBody(const Recipe& part, Color color);

  RecipeBook m_book;
  int m_include_depth = 0;
};

}  // namespace vantora::bake
