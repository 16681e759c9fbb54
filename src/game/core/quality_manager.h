#pragma once

#include <array>

#include "engine/world/component.h"
#include "game/core/quality_info.h"

namespace vantora {

/// Applies the scene's profile for the quality that the player chose, and sets the frame's size and rate.
class QualityManager : public Component {
 public:
  static void Describe(Type<QualityManager>& type);

  /// A choice without a profile takes the next lower one, and in the end that of PC_Mac.
  std::vector<QualityInfo> quality_list;
  VisualVariantInfo dif_medium;
  VisualVariantInfo dif_hard;

  static inline Ref<QualityManager> s_instance;
  static inline QualityPlatform s_settings_quality = QualityPlatform::Android_5;
  static inline bool s_quality_initialized = false;
  static constexpr std::array<float, 3> s_screen_res_ratios{1, 0.75f, 0.5f};
  static inline int s_screen_res_ratio_ix = 0;
  static inline bool s_anti_aliasing = false;

  /// Only the first call of a run acts.
  static void InitQuality();
  static void ClearStaticData() { s_instance = nullptr; }
  /// Draws at that share of the window's pixels, whatever size the window has or gets.
  static void SetScreenResolutionFromRatio(int index);
  static void SetNextScreenResolution();
  static float GetScreenResolutionRatio() { return s_screen_res_ratios[s_screen_res_ratio_ix]; }
  static void SetNextTargetFPS();

  void ApplyQuality();
  /// Null if there is none.
  const QualityInfo* GetPlatformQualityInfo(QualityPlatform platform) const;

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  const QualityInfo* ChooseProfile(QualityPlatform choice) const;
};

}  // namespace vantora
