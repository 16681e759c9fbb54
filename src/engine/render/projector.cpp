/*
 * Keeps the list of enabled projectors and works out the matrix that takes a world position into a
 * projector's clip space. `OnEnable` and `OnDisable` are what keep the list true.
 */
#include "engine/render/projector.h"

#include "engine/world/type.h"

namespace vantora {
namespace {

// Bare pointers, so a projector has to leave through `OnDisable` before it is destroyed.
std::vector<Projector*> s_projectors;

}  // namespace

VANTORA_COMPONENT(Projector);

void Projector::Describe(Type<Projector>& type) {
  type.Field("material", &Projector::material)
      .Field("orthographic", &Projector::orthographic)
      .Field("orthographic_size", &Projector::orthographic_size)
      .Field("field_of_view", &Projector::field_of_view)
      .Field("aspect", &Projector::aspect)
      .Field("near_clip", &Projector::near_clip)
      .Field("far_clip", &Projector::far_clip)
      .Field("ignore_layers", &Projector::ignore_layers);
}

Mat4 Projector::WorldToClip() const {
  const Mat4 projection = orthographic ? OrthographicMatrix(orthographic_size, aspect, near_clip, far_clip)
                                       : PerspectiveMatrix(field_of_view, aspect, near_clip, far_clip);
  // Built from position and rotation alone: scaling the object does not widen the projection.
  return projection * ViewMatrix(GetObject().Position(), GetObject().Rotation());
}

const std::vector<Projector*>& Projector::All() { return s_projectors; }
void Projector::OnEnable() { s_projectors.push_back(this); }
void Projector::OnDisable() { std::erase(s_projectors, this); }

}  // namespace vantora
