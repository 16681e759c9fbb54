/*
 * Sets up a small offscreen world with the real shaders and materials, and gives tests squares to
 * put in it and pixels to read back. The constructor copies the content into the test's own
 * resource root first, as materials are made from shaders loaded by name.
 */
#include "support/drawing_test.h"

#include <filesystem>

#include <fmt/core.h>

#include "engine/render/screen.h"
#include "support/source_tree.h"

namespace vantora {

DrawingTest::DrawingTest() {
  for (const std::string folder : {"/shaders", "/materials"}) {
    std::filesystem::copy(SourceTree() + "/content" + folder, Resources::Root() + folder,
                          std::filesystem::copy_options::recursive);
  }
  Screen::SetNativeSize(kSide, kSide);
  Graphics::SetScreenSamples(1);
}

Ref<Material> DrawingTest::MakeMaterial(std::string_view shader, Color color) {
  const Ref<Material> material = Resources::Make<Material>("test", Resources::Load<Shader>(shader));
  material->SetMainColor(color);
  return material;
}

Ref<MeshRenderer> DrawingTest::AddSquare(Ref<Material> material, Vec3 position, float side, Vec3 euler) {
  static Ref<Mesh> square;
  if (!square) {
    square = Resources::Make<Mesh>("square");
    // Corners run from -0.5 to 0.5, so the mesh is one unit wide about its origin and the object's
    // scale is the side's length.
    for (const Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
      square->vertices.push_back({Vec3(uv - 0.5f, 0), -kForward, uv});
    square->CloseQuad();
    square->Commit();
  }
  const Ref<Object> object = Object::Create("Square");
  object->SetPosition(position);
  object->SetEuler(euler);
  object->SetLocalScale(Vec3(side));
  const Ref<MeshRenderer> renderer = object->Add<MeshRenderer>();
  renderer->SetMesh(square);
  renderer->SetSharedMaterial(material);
  return renderer;
}

Color32 DrawingTest::PixelAt(float x, float y) {
  const Image image = Graphics::Screenshot();
  // On a screen 64 wide, 0.5 gives column 32, while 1 would give 64, one past the last.
  return image.At(ToInt(x * static_cast<float>(image.width)), ToInt(y * static_cast<float>(image.height)));
}

// GoogleTest calls this to show a color in a failed check: opaque red reads #ff0000ff.
void PrintTo(Color32 color, std::ostream* stream) {
  *stream << fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.r, color.g, color.b, color.a);
}

}  // namespace vantora
