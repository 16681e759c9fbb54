/*
 * Copies a font's description to the output and, for each face it names that is not there yet,
 * fetches the file from the system's fonts.
 */
#include "bake/fonts.h"

#include "bake/recipe.h"

namespace vantora::bake {

void BakeFont(Job& job) {
  job.Write(job.Source(), job.Read(job.Source()));
  // Any other kind of source names no faces to follow, so the copy is all it needs.
  if (job.Extension() != ".json") return;
  RecipeBook book(job);
  const Recipe font = book.Open(job.Source());
  for (const char* list : {"faces", "bold_faces"}) {
    for (const Recipe& face : font[list].Items()) {
      const std::string output = "fonts/" + face.Text();
      if (job.Exists(output)) continue;
      const std::string file = FindSystemFont(face.Text());
      if (file.empty()) face.Fail(fmt::format("no installed font is called {}; see packages.txt", face.Text()));
      job.Write(output, job.Read(file));
    }
  }
}

std::string FindSystemFont(const std::string& file_name) {
  const std::filesystem::path folder = "/usr/share/fonts";
  // Only the last part of the path is compared, so the subfolder does not matter, and the first
  // match wins.
  for (const std::string& file : FilesBelow(folder)) {
    if (std::filesystem::path(file).filename() == file_name) return folder / file;
  }
  return {};
}

}  // namespace vantora::bake
