#pragma once

#include <vector>

#include "engine/base/enum.h"
#include "engine/base/ref.h"

namespace vantora {

class Object;
template <class T>
class Type;

/// The keys of the quality profiles. The player chooses from Android_1 (lowest) to Android_5.
VANTORA_ENUM(QualityPlatform, PC_DEBUG, iPhone4, iPad2, iPad3, UNUSED_1, UNUSED_2, iPhone4S, UNUSED_3, PC_Mac, UNUSED_4,
             iPad5Air, iPhone5S, Android_1, Android_2, Android_3, Android_4, Android_5);

/// How a difficulty changes a scene's look.
struct VisualVariantInfo {
  static void Describe(Type<VisualVariantInfo>& type);

  bool snow = false;
};

/// What a scene shows at one level of quality.
struct QualityInfo {
  static void Describe(Type<QualityInfo>& type);

  /// Switches `disable_objects` off.
  void ApplyQuality() const;
  /// All but `platform_type` and `disable_objects`.
  void CopyFrom(const QualityInfo& other);
  void UpdateByVisualVariantInfo(const VisualVariantInfo& variant) { use_snow = variant.snow; }

  QualityPlatform platform_type = QualityPlatform::iPhone4;
  int scene_lod = 0;
  int shader_lod_n = 0;
  bool use_specular = true;
  bool use_clouds = true;  ///< Clouds, fog and shadows also need the level's own switch.
  bool use_street_refraction = false;
  bool use_street_reflection = true;
  bool use_thunder_lightning = false;
  bool use_rain_splashes = false;
  bool use_rain_falling = false;
  bool use_fog = false;
  bool use_snow = false;
  bool use_soft_vegetation = true;
  bool use_dynamic_shadows = false;
  int shadow_map_size = 1024;
  bool use_bloom = true;
  std::vector<Ref<Object>> disable_objects;
};

}  // namespace vantora
