#pragma once

#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "support/world_test.h"

namespace vantora {

/// A world that is really drawn, with the game's own shaders and base materials, on a small square screen.
class DrawingTest : public WorldTest {
 protected:
  static constexpr int kSide = 64;
  static constexpr Color kRed{1, 0, 0, 1};
  static constexpr Color kGreen{0, 1, 0, 1};
  static constexpr Color kBlue{0, 0, 1, 1};

  DrawingTest();

  static Ref<Material> MakeMaterial(std::string_view shader, Color color = kWhite);
  /// A square that faces back along its object's z, so that a camera with the same rotation sees it.
  static Ref<MeshRenderer> AddSquare(Ref<Material> material, Vec3 position, float side = 1, Vec3 euler = kZero);
  /// The same, unlit.
  static Ref<MeshRenderer> AddSquare(Color color, Vec3 position, float side = 1, Vec3 euler = kZero) {
    return AddSquare(MakeMaterial("unlit", color), position, side, euler);
  }
  /// Of the last frame, at shares of the screen from its bottom left.
  static Color32 PixelAt(float x, float y);

 private:
  OffscreenContext m_context;
};

void PrintTo(Color32 color, std::ostream* stream);

}  // namespace vantora
