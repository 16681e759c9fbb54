/*
 * Matches a scene's look to the player's chosen quality and sets frame rate and resolution for the
 * whole run. The choice, the ratio index and the initialized flag are static, so they do not
 * depend on a component being alive. InitQuality sets up the device side, while OnCreate reads the
 * choice itself if InitQuality has not run yet. ApplyQuality then picks a profile through
 * ChooseProfile, applies it, and passes a copy adjusted for difficulty to the scene's render
 * settings.
 */
#include "game/core/quality_manager.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/platform/device.h"
#include "engine/platform/stores.h"
#include "engine/render/held_scene.h"
#include "engine/render/quality.h"
#include "engine/render/screen.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/platform_utils.h"
#include "game/rendering/render_settings_my.h"

namespace vantora {

VANTORA_COMPONENT(QualityManager);
// ClearStaticData drops only s_instance, so the player's choice and the ratio index survive that
// reset.
VANTORA_CLASS_STATE(QualityManager, ClassState::Reset(Lasting::kScene, &QualityManager::ClearStaticData),
                    ClassState::StartingValues(QualityManager::s_instance, QualityManager::s_settings_quality,
                                               QualityManager::s_quality_initialized,
                                               QualityManager::s_screen_res_ratio_ix, QualityManager::s_anti_aliasing));

namespace {

using enum QualityPlatform;

void ReadQualityChoice() {
  QualityPlatform& choice = QualityManager::s_settings_quality;
  // The current value serves as the default. The stored number is cast without a range check;
  // ChooseProfile answers an unknown one with the PC_Mac profile.
  choice = static_cast<QualityPlatform>(Stores::Settings().GetInt("s_settings_quality", Ordinal(choice)));
}

}  // namespace

void QualityManager::Describe(Type<QualityManager>& type) {
  type.Field("quality_list", &QualityManager::quality_list)
      .Field("dif_medium", &QualityManager::dif_medium)
      .Field("dif_hard", &QualityManager::dif_hard)
      .Static("s_settings_quality", &s_settings_quality)
      .Static("s_screen_res_ratio_ix", &s_screen_res_ratio_ix);
}

void QualityManager::InitQuality() {
  if (std::exchange(s_quality_initialized, true)) return;
  ReadQualityChoice();
  Screen::SetFrameCap(60);

  const int long_side = std::max(Screen::Width(), Screen::Height());
  const int memory = Device::MemoryMegabytes();
  // A long side of 1920 with 1024 MB gives level 1, with 2048 MB level 2.
  const bool is_weak = long_side <= 1280 || (memory >= 500 && memory <= 1100);
  Quality::SetLevel(is_weak ? 1 : 2);
  // Pixels too small to see are not worth drawing.
  if (long_side >= 2000 && PlatformUtils::GetScreenDPI() > 500) SetScreenResolutionFromRatio(1);
}

void QualityManager::SetScreenResolutionFromRatio(int index) {
  // An index out of range leaves the present scale as it is.
  if (index < 0 || index >= std::ssize(s_screen_res_ratios)) return;
  // Must come before the next line, which reads the ratio through this index.
  s_screen_res_ratio_ix = index;
  Screen::SetRenderScale(GetScreenResolutionRatio());
}

void QualityManager::SetNextScreenResolution() {
  SetScreenResolutionFromRatio((s_screen_res_ratio_ix + 1) % static_cast<int>(s_screen_res_ratios.size()));
  Stores::Settings().SetInt("s_screen_res_ratio_ix", s_screen_res_ratio_ix);
}

void QualityManager::SetNextTargetFPS() {
  // Any cap other than 30 becomes 30.
  Screen::SetFrameCap(Screen::FrameCap() == 30 ? 60 : 30);
  Stores::Settings().SetInt("s_screen_target_fps", Screen::FrameCap());
}

void QualityManager::OnCreate() {
  s_instance = this;
  if (!s_quality_initialized) ReadQualityChoice();
  ApplyQuality();
}

void QualityManager::CheckContent(std::vector<std::string>& problems) const {
  if (!ChooseProfile(Android_1)) problems.push_back("quality_list needs a profile for Android_1 or for PC_Mac");
}

const QualityInfo* QualityManager::GetPlatformQualityInfo(QualityPlatform platform) const {
  const auto found = std::ranges::find(quality_list, platform, &QualityInfo::platform_type);
  // Points into quality_list, so it holds only until the list changes. Of two profiles for one
  // platform the first wins.
  return found != quality_list.end() ? &*found : nullptr;
}

const QualityInfo* QualityManager::ChooseProfile(QualityPlatform choice) const {
  // With profiles for Android_2 and PC_Mac, Android_4 steps to 3, then 2, and stops. The loop ends
  // at Android_1 unchecked; the lookup below tests it.
  while (choice > Android_1 && choice <= Android_5 && !GetPlatformQualityInfo(choice)) {
    choice = static_cast<QualityPlatform>(Ordinal(choice) - 1);
  }
  const QualityInfo* profile = GetPlatformQualityInfo(choice);
  return profile ? profile : GetPlatformQualityInfo(PC_Mac);
}

void QualityManager::ApplyQuality() {
  const QualityInfo* profile = ChooseProfile(s_settings_quality);
  if (!profile) return;
  // The settings page may change it behind a paused world, whose picture is kept.
  HeldScene::Refresh();
  profile->ApplyQuality();

  const Ref<RenderSettingsMy> render_settings = FindInScene<RenderSettingsMy>();
  if (!render_settings) return;
  // The difficulty's changes go into a copy, so the listed profile stays unchanged for the next
  // call.
  QualityInfo applied;
  applied.CopyFrom(*profile);
  if (globals::s_difficulty == eDifficulty::MEDIUM) applied.UpdateByVisualVariantInfo(dif_medium);
  if (globals::s_difficulty == eDifficulty::HARD) applied.UpdateByVisualVariantInfo(dif_hard);
  render_settings->UpdateByQuality(applied);
}

}  // namespace vantora
