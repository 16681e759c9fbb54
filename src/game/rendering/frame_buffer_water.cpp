/*
 * Draws water reflections straight into the frame before the main camera draws its scene. Each
 * water object enrols itself with a RenderWater on the main camera and then drops its own
 * component. Before culling, RenderWater clears the frame, draws the mirrored scene through a
 * temporary camera, clears depth and draws the water layer with the depth shader, in that order.
 * MirrorReflectionCamera is a separate way, for a standing camera that mirrors the main one.
 */
#include "game/rendering/frame_buffer_water.h"

#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/world/type.h"
#include "game/rendering/mirror_math.h"

namespace vantora {
namespace {

// The copy is disabled so that it draws only when told to. The caller must destroy its object.
Camera& TemporaryCopy(const Camera& camera, std::string name) {
  Camera& copy = *Object::Create(std::move(name))->Add<Camera>();
  copy.SetEnabled(false);
  copy.CopyFrom(camera);
  return copy;
}

void DrawReflection(const Camera& camera, Object& water, const Bounds& bounds) {
  Camera& mirror = TemporaryCopy(camera, "reflectionCamera");
  Object& pose = mirror.GetObject();
  pose.Add<ObliqueNear>()->plane = water;

  const Ray gaze(camera.GetObject().Position(), camera.GetObject().Forward());
  // Mirrors the height in the water's surface: with water at 1 and the camera at 5, the mirror
  // camera sits at -3.
  pose.SetPosition(WithY(gaze.origin, 2 * water.Position().y - gaze.origin.y));
  float distance = 0;
  const bool meets = Plane(kUp, bounds.center).Cast(gaze, distance);
  // Aiming at the point where the gaze meets the water gives the reflected direction. A gaze that
  // misses it has its vertical part turned over instead, so (0, 0.6, 0.8) becomes (0, -0.6, 0.8).
  pose.LookAt(meets ? gaze.At(distance) : pose.Position() + gaze.direction * Vec3(1, -1, 1));
  // Flipping the picture vertically also reverses the winding of triangles, which is why culling
  // is inverted around the draw.
  mirror.SetProjection(mirror.Projection() * PoseMatrix(kZero, kNoRotation, {1, -1, 1}));
  // The water must not appear in its own reflection, where it would cover the scene.
  mirror.culling_mask = mirror.culling_mask & ~LayerMask::Of(water.Layer());

  Graphics::SetInvertedCulling(true);
  mirror.Draw();
  Graphics::SetInvertedCulling(false);
  DestroyNow(&pose);
}

}  // namespace

VANTORA_COMPONENT(MirrorReflectionCamera);
VANTORA_COMPONENT(iPhoneWater);
VANTORA_COMPONENT(RenderWater);
VANTORA_COMPONENT(ObliqueNear);

void MirrorReflectionCamera::Describe(Type<MirrorReflectionCamera>& type) {
  type.Field("m_main_camera", &MirrorReflectionCamera::m_main_camera)
      .Field("m_mirror_object", &MirrorReflectionCamera::m_mirror_object)
      .Field("m_ClipPlaneOffset", &MirrorReflectionCamera::m_ClipPlaneOffset);
}

void MirrorReflectionCamera::OnBeforeCull(Camera& camera) {
  const Ref<Camera> main = m_main_camera ? m_main_camera->Get<Camera>() : nullptr;
  // The flag is shared by all mirrors and is tested last, so a missing camera or mirror object
  // returns without leaving it set.
  if (!main || !m_mirror_object || std::exchange(s_InsideRendering, true)) return;
  MirrorView(camera, *main, m_mirror_object->Position() + kUp * m_ClipPlaneOffset, kUp);
  // Stays inverted through the draw, until OnAfterDraw sets it back.
  Graphics::SetInvertedCulling(true);
  GetObject().SetPosition(m_main_camera->Position());
  GetObject().SetEuler(WithX(m_main_camera->Euler(), 0));
  s_InsideRendering = false;
}

void MirrorReflectionCamera::OnAfterDraw(Camera& camera) { Graphics::SetInvertedCulling(false); }

void iPhoneWater::Describe(Type<iPhoneWater>& type) { type.Field("depthShader", &iPhoneWater::depthShader); }

void iPhoneWater::OnCreate() {
  // The camera may come later in the scene, and not be running yet.
  if (const Ref<Object> main = FindWithTag("MainCamera")) {
    Ref<RenderWater> renderer = main->Get<RenderWater>();
    // All surfaces share one RenderWater, and the first to arrive supplies the depth shader.
    if (!renderer) {
      renderer = main->Add<RenderWater>();
      renderer->depthShader = depthShader;
    }
    renderer->water.push_back(GetObject());
  }
  Destroy(this);
}

void RenderWater::Describe(Type<RenderWater>& type) {
  type.Field("water", &RenderWater::water).Field("depthShader", &RenderWater::depthShader);
}

void RenderWater::OnStart() {
  // A clear by the camera itself would wipe out the reflection drawn in OnBeforeCull.
  if (const Ref<Camera> main = Camera::Main()) main->clear = ClearMode::Nothing;
}

void RenderWater::OnBeforeCull(Camera& camera) {
  const Frustum frustum = camera.ViewFrustum();
  Graphics::Clear(camera.background);
  for (const Ref<Object>& surface : water) {
    const Ref<Renderer> renderer = surface ? surface->Get<Renderer>() : nullptr;
    if (!renderer || !frustum.Intersects(renderer->WorldBounds())) continue;
    DrawReflection(camera, *surface, renderer->WorldBounds());
    // Only the first visible surface in the list gets a reflection.
    break;
  }
  // The reflected scene's depth must go, or it would hide parts of the real scene.
  Graphics::ClearDepth();
  if (!water.empty() && water[0]) DrawDepth(camera);
}

// Needs a first surface, which the caller checks. The mask takes in everything on that surface's
// layer.
void RenderWater::DrawDepth(const Camera& camera) const {
  Camera& sealer = TemporaryCopy(camera, "depthCam");
  sealer.culling_mask = LayerMask::Of(water[0]->Layer());
  sealer.DrawWithShader(depthShader, "");
  DestroyNow(&sealer.GetObject());
}

void ObliqueNear::Describe(Type<ObliqueNear>& type) { type.Field("plane", &ObliqueNear::plane); }

// Slants the near plane onto the water, so that things below the surface, which lie between the
// mirrored camera and the water, stay out of the reflection. It builds on the projection already
// set, flip included.
void ObliqueNear::OnBeforeCull(Camera& camera) {
  if (!plane) return;
  const Vec4 clip_plane = CameraSpacePlane(camera.WorldToCamera(), plane->Position(), -kUp);
  camera.SetProjection(ObliqueProjection(camera.Projection(), clip_plane, 1));
}

}  // namespace vantora
