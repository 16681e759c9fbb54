/*
 * Describes the quality profiles of a scene and applies the part of them that is a list of objects
 * to hide. The other settings are plain values that ApplyQuality does not touch.
 */
#include "game/core/quality_info.h"

#include "engine/world/type.h"

namespace vantora {

void VisualVariantInfo::Describe(Type<VisualVariantInfo>& type) { type.Field("snow", &VisualVariantInfo::snow); }

void QualityInfo::Describe(Type<QualityInfo>& type) {
  type.Field("platform_type", &QualityInfo::platform_type)
      .Field("scene_lod", &QualityInfo::scene_lod)
      .Field("shader_lod_n", &QualityInfo::shader_lod_n)
      .Field("use_specular", &QualityInfo::use_specular)
      .Field("use_clouds", &QualityInfo::use_clouds)
      .Field("use_street_refraction", &QualityInfo::use_street_refraction)
      .Field("use_street_reflection", &QualityInfo::use_street_reflection)
      .Field("use_thunder_lightning", &QualityInfo::use_thunder_lightning)
      .Field("use_rain_splashes", &QualityInfo::use_rain_splashes)
      .Field("use_rain_falling", &QualityInfo::use_rain_falling)
      .Field("use_fog", &QualityInfo::use_fog)
      .Field("use_snow", &QualityInfo::use_snow)
      .Field("use_soft_vegetation", &QualityInfo::use_soft_vegetation)
      .Field("use_dynamic_shadows", &QualityInfo::use_dynamic_shadows)
      .Field("shadow_map_size", &QualityInfo::shadow_map_size)
      .Field("use_bloom", &QualityInfo::use_bloom)
      .Field("disable_objects", &QualityInfo::disable_objects);
}

void QualityInfo::ApplyQuality() const {
  // Objects are only ever switched off here, so applying another profile later does not bring back
  // what this one hid. Empty entries are skipped.
  for (const Ref<Object>& object : disable_objects) {
    if (object) object->SetActive(false);
  }
}

void QualityInfo::CopyFrom(const QualityInfo& other) {
  // Copies everything and then puts back the two members that belong to this profile: its key and
  // its own list of objects. A field added to the struct is thus carried over without a change
  // here.
  QualityInfo copy = other;
  copy.platform_type = platform_type;
  copy.disable_objects = disable_objects;
  *this = std::move(copy);
}

}  // namespace vantora
