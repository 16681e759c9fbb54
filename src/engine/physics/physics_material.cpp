/*
 * Loads a surface's friction and bounciness from a JSON file, giving null if there is none, and
 * brings both into range.
 */
#include "engine/physics/physics_material.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "engine/world/content_reader.h"

namespace vantora {
namespace {

struct PhysicsMaterialFile {
  static void Describe(Type<PhysicsMaterialFile>& type) {
    type.Field("friction", &PhysicsMaterialFile::friction).Field("bounciness", &PhysicsMaterialFile::bounciness);
  }

  float friction = PhysicsMaterial::kDefaultFriction;
  float bounciness = 0;
};

}  // namespace

std::unique_ptr<PhysicsMaterial> PhysicsMaterial::Load(const std::string& path) {
  const std::string file = Resources::Locate(kFolder, path, {".json"});
  if (file.empty()) return nullptr;
  PhysicsMaterialFile read;
  ReadRecord(Resources::ReadFile(file), file, read);
  auto material = std::make_unique<PhysicsMaterial>();
  // A friction of -0.3 becomes 0, while large values pass. A bounciness of 1.4 becomes 1, so the
  // product of two stays between 0 and 1.
  material->friction = std::max(read.friction, 0.f);
  material->bounciness = Clamp01(read.bounciness);
  return material;
}

}  // namespace vantora
