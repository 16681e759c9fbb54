/*
 * Turns the command line into one `Command` and hands it to `Run`, whose result becomes the exit
 * code.
 */
#include <CLI/CLI.hpp>

#include "bake/command.h"

int main(int argc, char** argv) {
  // The options write straight into this object, so what it holds before parsing is the default
  // that the help shows.
  vantora::bake::Command command{.content = VANTORA_CONTENT_SOURCE, .output = VANTORA_CONTENT_OUTPUT};
  CLI::App app("Bakes the game's content and checks it. docs/content.md describes the recipes.");
  app.add_option("--content", command.content, "The folder of sources")->capture_default_str();
  app.add_option("--out", command.output, "The folder of baked content")->capture_default_str();
  app.add_flag("--force", command.force, "Bake what is up to date too");
  app.add_flag("--no-check", command.skip_check, "Do not load the result to check it");
  app.add_flag("--unused", command.list_unused, "List the component classes that no content uses");
  CLI::Option* sheet =
      app.add_option("--sheet", command.sheet, "Bake nothing, but draw the subjects into this PNG file");
  app.add_option("subjects", command.subjects,
                 "For --sheet: files or folders of content, such as models/planes, pictures, atlases/ui, "
                 "levels/country (a map) or levels/country@800 (the game's views from there)")
      ->needs(sheet);
  // Returns from `main` itself after a bad option or --help, so `Run` sees only a command that
  // parsed.
  CLI11_PARSE(app, argc, argv);
  return vantora::bake::Run(command);
}
