/*
 * Prepares content and a screen for widget tests, and plays the mouse for them. The constructor
 * writes the shader, fonts and atlas, `Show` then spawns the widgets below a root, and the lookups
 * and clicks search that root, so `Show` must come first. Clicks go through `Drag`, which feeds
 * the input and runs frames.
 */
#include "support/widget_test.h"

#include <filesystem>

#include <fmt/core.h>

#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_stage.h"
#include "support/source_tree.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;

void LinkSystemFonts(const fs::path& folder) {
  for (const auto& file : fs::recursive_directory_iterator("/usr/share/fonts")) {
    std::error_code already_there;
    // All fonts land in one flat folder; of two with the same file name the first stays, as the
    // error is ignored.
    fs::create_symlink(file.path(), folder / file.path().filename(), already_there);
  }
}

// The middle, (0, 0), becomes pixel (512, 512) on a screen of 1024 by 1024.
Vec2 OnScreen(Vec2 point) { return Screen::Size() / 2.f + point * (Screen::Height() / UIStage::kHeight); }

Ref<Object> Search(Object& object, std::string_view name) {
  if (object.Name() == name) return object;
  for (Object* child : object.Children()) {
    if (const Ref<Object> found = Search(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

WidgetTest::WidgetTest() {
  Screen::SetNativeSize(1024, 1024);
  for (const std::string file : {"shaders/widgets.shader", "fonts/default.json"}) {
    WriteContent(file, Resources::ReadFile(SourceTree() + "/content/" + file));
  }
  // Comes after the loop, as writing "fonts/default.json" is what makes this folder.
  LinkSystemFonts(fs::path(Resources::Root()) / "fonts");

  Image atlas(32, 32);
  // Pasting counts rows from the opposite edge to the sprite rects: row 16 of 32 with a height of
  // 16 is y = 32 - 16 - 16 = 0.
  atlas.Paste(Image(16, 16, {255, 0, 0}), 0, 16);
  atlas.Paste(Image(8, 8, {0, 0, 255}), 4, 20);
  WriteContent("atlases/interface.png", atlas.EncodePng());
  WriteContent("atlases/interface.json", R"({"scale": 1, "sprites": [
      {"name": "frame", "rect": [0, 0, 16, 16], "border": [4, 4, 4, 4]}, {"name": "white", "rect": [20, 20, 8, 8]}]})");
}

Ref<Object> WidgetTest::Show(const std::string& children, const std::string& root_components) {
  m_root = Spawn(fmt::format(R"({{"name": "Root", "layer": 11, "components": {{{}}}, "children": [
      {{"name": "Camera", "position": [0, 0, -10], "components": {{
        "Camera": {{"orthographic": true, "orthographic_size": 512, "culling_mask": [11]}}, "UIInputCamera": {{}}}}}},
      {}]}})",
                             root_components, children));
  RunFrames(6);
  return m_root;
}

// Null if nothing has the name, so `The` and `Click` need a name that exists.
Ref<Object> WidgetTest::Named(std::string_view name) const { return Search(*m_root, name); }

void WidgetTest::ClickAt(Vec2 point) { Drag(point, point, 0); }

void WidgetTest::Click(std::string_view name) {
  const Vec2 pixel = UIInputCamera::ScreenPositionOf(*Named(name)).value();
  // Undoes `OnScreen`, which `Drag` applies again.
  ClickAt((pixel - Screen::Size() / 2.f) * (UIStage::kHeight / Screen::Height()));
}

void WidgetTest::Drag(Vec2 from, Vec2 to, int frames) {
  InputFeed::MoveMouse(OnScreen(from));
  InputFeed::SetKey(Key::MouseLeft, true);
  RunFrames();
  // From 0 to 100 in 4 frames the mouse stops at 25, 50, 75 and 100. With 0 frames the loop, and
  // its division, is skipped, which leaves a click.
  for (int frame = 1; frame <= frames; ++frame) {
    InputFeed::MoveMouse(OnScreen(Lerp(from, to, static_cast<float>(frame) / frames)));
    RunFrames();
  }
  InputFeed::SetKey(Key::MouseLeft, false);
  RunFrames();
}

}  // namespace vantora
