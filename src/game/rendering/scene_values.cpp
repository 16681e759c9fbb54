// Components that only carry values: scenes may hold them, and no code reads them.

#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/render/texture.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

struct WaterProjectorObject : Component {
  // Each text name is given apart from the member it points to. Renaming only the C++ member
  // leaves the registered name as it was, while changing the text changes the name that the field
  // is known by.
  static void Describe(Type<WaterProjectorObject>& type) {
    type.Field("u_shift", &WaterProjectorObject::u_shift)
        .Field("v_shift", &WaterProjectorObject::v_shift)
        .Field("projector", &WaterProjectorObject::projector);
  }

  // The initial values here are what a component holds for any field that nothing sets.
  float u_shift = 0.5f;
  float v_shift = 0.5f;
  Ref<Projector> projector;
};

// The struct sits in the unnamed namespace, so code in other source files cannot name it. Its
// registration at the end is what makes the type known to the engine.
struct DynamicAmbientOcclusion : Component {
  static void Describe(Type<DynamicAmbientOcclusion>& type) {
    type.Field("rot_speed", &DynamicAmbientOcclusion::rot_speed)
        .Field("rot_acc", &DynamicAmbientOcclusion::rot_acc)
        .Field("rot_object", &DynamicAmbientOcclusion::rot_object)
        .Field("axis_front_right_up", &DynamicAmbientOcclusion::axis_front_right_up)
        .Field("lightmap_textures", &DynamicAmbientOcclusion::lightmap_textures);
  }

  float rot_speed = 1;
  float rot_acc = 0;
  Ref<Object> rot_object;
  // A plain integer with no range check here, so any value is kept as it is.
  int axis_front_right_up = 0;
  std::vector<Ref<Texture>> lightmap_textures;
};

struct LightmapProjShadow : Component {
  static void Describe(Type<LightmapProjShadow>& type) {
    type.Field("m_WaterMode", &LightmapProjShadow::m_WaterMode)
        .Field("m_DisablePixelLights", &LightmapProjShadow::m_DisablePixelLights)
        .Field("m_TextureSize", &LightmapProjShadow::m_TextureSize)
        .Field("m_ClipPlaneOffset", &LightmapProjShadow::m_ClipPlaneOffset)
        .Field("m_ReflectLayers", &LightmapProjShadow::m_ReflectLayers)
        .Field("m_RefractLayers", &LightmapProjShadow::m_RefractLayers);
  }

  int m_WaterMode = 2;
  bool m_DisablePixelLights = true;
  int m_TextureSize = 256;
  float m_ClipPlaneOffset = 0.07f;
  // Both masks start with every layer included, so a scene has to narrow them to leave layers out.
  LayerMask m_ReflectLayers = kAllLayers;
  LayerMask m_RefractLayers = kAllLayers;
};

// Has no fields and therefore no Describe; being registered is all there is to it.
struct LightningManager : Component {};

struct MaterialPropertyBlockMy : Component {
  static void Describe(Type<MaterialPropertyBlockMy>& type) {
    type.Field("radius", &MaterialPropertyBlockMy::radius)
        .Field("intensity", &MaterialPropertyBlockMy::intensity)
        .Field("material", &MaterialPropertyBlockMy::material)
        .Field("test_val", &MaterialPropertyBlockMy::test_val);
  }

  float radius = 10;
  float intensity = 1;
  Ref<Material> material;
  float test_val = 0.5f;
};

struct MeshSelector : Component {};

struct MeshTemplate : Component {
  static void Describe(Type<MeshTemplate>& type) {
    type.Field("normal_object", &MeshTemplate::normal_object)
        .Field("runtime_instances_static_batching", &MeshTemplate::runtime_instances_static_batching)
        .Field("instances_name_prefix", &MeshTemplate::instances_name_prefix)
        .Field("childs_lm", &MeshTemplate::childs_lm)
        .Field("instances_list", &MeshTemplate::instances_list)
        .Field("skip_list", &MeshTemplate::skip_list);
  }

  // Starts empty, as do the prefix and the three lists below; only the batching flag has a default
  // that is set.
  Ref<Object> normal_object;
  bool runtime_instances_static_batching = true;
  std::string instances_name_prefix;
  std::vector<Ref<Object>> childs_lm;
  std::vector<Ref<Object>> instances_list;
  std::vector<Ref<Object>> skip_list;
};

struct mesh_waves : Component {
  static void Describe(Type<mesh_waves>& type) {
    type.Field("waves_heightor", &mesh_waves::waves_heightor).Field("waves_speedor", &mesh_waves::waves_speedor);
  }

  float waves_heightor = 0.25f;
  float waves_speedor = 12;
};

struct CoronaActivator : Component {
  static void Describe(Type<CoronaActivator>& type) { type.Field("corona_type", &CoronaActivator::corona_type); }

  int corona_type = 0;
};

struct CoronaParticler : Component {
  static void Describe(Type<CoronaParticler>& type) {
    type.Field("corona_colors", &CoronaParticler::corona_colors).Field("corona_sizes", &CoronaParticler::corona_sizes);
  }

  // Two independent lists: nothing here keeps them at the same length, so neither may be indexed
  // by the size of the other without a check.
  std::vector<Color> corona_colors;
  std::vector<float> corona_sizes;
};

struct particle_simulate : Component {
  static void Describe(Type<particle_simulate>& type) {
    type.Field("simulation_time", &particle_simulate::simulation_time);
  }

  // A whole number, unlike the float fields of the other components, so a fraction cannot be kept.
  int simulation_time = 1;
};

}  // namespace

// The registrations stand outside the unnamed namespace but can still use its names, since those
// are visible in the enclosing one. Each struct above has one line here, and a new struct needs
// its own.
VANTORA_COMPONENT(WaterProjectorObject);
VANTORA_COMPONENT(DynamicAmbientOcclusion);
VANTORA_COMPONENT(LightmapProjShadow);
VANTORA_COMPONENT(LightningManager);
VANTORA_COMPONENT(MaterialPropertyBlockMy);
VANTORA_COMPONENT(MeshSelector);
VANTORA_COMPONENT(MeshTemplate);
VANTORA_COMPONENT(mesh_waves);
VANTORA_COMPONENT(CoronaActivator);
VANTORA_COMPONENT(CoronaParticler);
VANTORA_COMPONENT(particle_simulate);

}  // namespace vantora
