/*
 * Renders a wood offscreen and times whole frames under different quality settings. Draw reads the
 * scene text, hands the quality to the render settings, plants the ground and the trees, and then
 * measures a frame together with Graphics::Finish. Plain is the baseline: each later capture
 * switches on one effect, so its distance from Plain is the cost of that effect. The content root
 * and the graphics output are global, so Draw sets them for its own run and puts the root back at
 * the end.
 */
#include <benchmark/benchmark.h>

#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/noise_texture.h"
#include "engine/render/renderer.h"
#include "engine/world/content_reader.h"
#include "game/rendering/render_settings_my.h"
#include "measure.h"
#include "support/source_tree.h"

namespace vantora {
namespace {

constexpr float kGround = -175;
constexpr int kTrees = 6000;

// Objects refer to each other by name here, so "Mirror" and "Shadows" must stay the same in every
// place. The shadow camera is a child of the light without a rotation of its own, so it turns with
// the light, 600 units back along the light's z axis.
constexpr const char* kScene = R"({"objects": [
  {"tag": "MainCamera", "position": [0, 163, -89], "rotation": [48, 0, 0], "components": {
    "Camera": {"field_of_view": 35, "near_clip": 10, "far_clip": 800}, "MobileBloomQyr": {}, "AsksMirror": {"mirror": "Mirror"}}},
  {"name": "Mirror", "position": [0, -175, 0], "components": {"WaterWyx": {"reflection_replacement_shader": "reflection"}}},
  {"position": [0, -175, 270], "rotation": [48, 55, 0], "components": {"Light": {"kind": "Directional"}}, "children": [
    {"name": "Shadows", "active": false, "position": [0, 0, -600], "components": {
       "Camera": {"orthographic": true, "orthographic_size": 380, "depth": -1, "background": "#ffffff"},
       "CameraReplacementShader": {"replacement_shader": "shadow_caster"}},
     "children": [{"components": {"DynamicShadowsRenderer": {"use_clouds": false}}}]}]},
  {"components": {"RenderSettingsMy": {"camera_cloud": "Shadows", "dynamic_shadows_objects": ["Shadows"],
                                       "reflection_objects": ["Mirror"]}}}]})";

// Asks for the reflection just before its camera culls. The scene text fills in `mirror` by name,
// and it must be set, for it is used without a check.
struct AsksMirror : CameraEffect {
  static void Describe(Type<AsksMirror>& type) { type.Field("mirror", &AsksMirror::mirror); }
  void OnBeforeCull(Camera& camera) override { mirror->Send("OnRenderReflection"); }

  Ref<Object> mirror;
};
VANTORA_COMPONENT(AsksMirror);

// One triangle for each side, from the tip to two neighbouring points of the rim, with no base.
// Corners are not shared: 24 sides give 72 vertices and 24 triangles. A height of 0 gives a flat
// disc, which serves as the ground.
Ref<Mesh> Cone(int sides, float radius, float height) {
  const Ref<Mesh> mesh = Resources::Make<Mesh>("cone");
  for (int side = 0; side < sides; ++side) {
    const auto rim = [&](int i) {
      // The last side asks for rim(sides), which is 360 degrees and so closes the ring. With 24
      // sides each step is 15 degrees.
      return AngleAxis(360.f * static_cast<float>(i) / static_cast<float>(sides), kUp) * kForward * radius;
    };
    for (const Vec3 corner : {kUp * height, rim(side), rim(side + 1)}) {
      // The index is the vertex count before the push, so it has to be taken first.
      mesh->indices.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
      // Texture coordinates follow the position, one unit for every 100, so the ground of radius
      // 2000 runs from -20 to 20.
      mesh->vertices.push_back({corner, kUp, Vec2(corner.x, corner.z) / 100.f});
    }
  }
  mesh->Commit();
  return mesh;
}

void Plant(Ref<Mesh> mesh, Ref<Material> material, Vec3 position) {
  const Ref<MeshRenderer> renderer = Object::Create("Scenery")->Add<MeshRenderer>();
  renderer->GetObject().SetPosition(position);
  renderer->SetMesh(mesh);
  renderer->SetSharedMaterial(material);
}

/// A level's length of wood on textured ground, at 1280 by 720.
void Draw(benchmark::State& state, QualityInfo quality, bool output = true) {
  // Made by the first run and shared by all later ones. It is never deleted, so no destructor runs
  // for it when the process exits.
  static const OffscreenContext& context [[maybe_unused]] = *new OffscreenContext;
  const std::string other_root = Resources::Root();
  Resources::SetRoot(SourceTree() + "/content");
  CreateObjects(ReadScene(kScene, "bench"));
  // The instance belongs to the scene, so the objects must have been created by now.
  RenderSettingsMy::s_instance->clouds_texture = NoiseTexture();
  RenderSettingsMy::s_instance->UpdateByQuality(quality);

  // A clone, so that the noise texture does not end up on the loaded material that others may
  // share.
  const Ref<Material> ground = Resources::Load<Material>("ground")->Clone();
  ground->SetMainTexture(NoiseTexture());
  Plant(Cone(64, 2000, 0), ground, kUp * kGround);
  const Ref<Mesh> tree = Cone(24, 5, 14);
  RandomSource random;
  for (int i = 0; i < kTrees; ++i) {
    // The trees reach as far as z 3000, far past the camera's far clip of 800, so culling has many
    // to reject. They all share one mesh.
    Plant(tree, Resources::Load<Material>("tree"), {random.Real(-400, 400), kGround, random.Real(0, 3000)});
  }

  Graphics::SetOutput(output);
  // Finish is part of the round, so the time it waits counts towards the frame.
  Measure(state, 1, [] {
    Frame::Run(1.f / 60);
    Graphics::Finish();
  });
  // With the output off the statistics are not asked for, and both counters show 0.
  state.counters["calls"] = output ? Graphics::LastFrame().draw_calls : 0;
  state.counters["triangles"] = output ? Graphics::LastFrame().triangles : 0;
  Graphics::SetOutput(false);
  Resources::SetRoot(other_root);
}

// Null gives the baseline. Only the four flags named here are switched off; other settings keep
// the defaults of QualityInfo.
QualityInfo With(bool QualityInfo::*effect) {
  QualityInfo quality{.use_specular = false, .use_clouds = false, .use_street_reflection = false, .use_bloom = false};
  if (effect) quality.*effect = true;
  return quality;
}

// By default the library reports and paces itself by CPU time, which would leave out time spent
// waiting for the drawing.
void InRealMilliseconds(benchmark::internal::Benchmark* benchmark) {
  benchmark->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Draw, CullingOnly, With(nullptr), false)->Apply(InRealMilliseconds);
BENCHMARK_CAPTURE(Draw, Plain, With(nullptr))->Apply(InRealMilliseconds);
BENCHMARK_CAPTURE(Draw, Clouds, With(&QualityInfo::use_clouds))->Apply(InRealMilliseconds);
BENCHMARK_CAPTURE(Draw, Shadows, With(&QualityInfo::use_dynamic_shadows))->Apply(InRealMilliseconds);
BENCHMARK_CAPTURE(Draw, Reflection, With(&QualityInfo::use_street_reflection))->Apply(InRealMilliseconds);
BENCHMARK_CAPTURE(Draw, Bloom, With(&QualityInfo::use_bloom))->Apply(InRealMilliseconds);

}  // namespace
}  // namespace vantora
