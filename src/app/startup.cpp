#include "app/startup.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/platform/stores.h"
#include "engine/render/screen.h"
#include "engine/world/asset.h"
#include "engine/world/frame.h"
#include "engine/world/scene.h"
#include "game/core/globals.h"
#include "game/core/saving_notice.h"
#include "game/online/global_ex.h"

namespace vantora {
namespace {

constexpr std::string_view kBootScene = "Boot";

void SetScreenSize(const AppOptions& options) {
  if (options.width > 0) return Screen::SetNativeSize(options.width, options.height);
  switch (options.device) {
    case DeviceProfile::tv: return Screen::SetNativeSize(1280, 720);
    case DeviceProfile::phone: return Screen::SetNativeSize(720, 1280);
    case DeviceProfile::tablet: return Screen::SetNativeSize(768, 1024);
  }
}

}  // namespace

Startup::Startup(const AppOptions& options) {
#if defined(__GLIBC__)
  // Decoded pictures and the rasteriser's copies of them are large blocks that come and go with scenes. Left to
  // itself the allocator raises this threshold after the first of them is freed and takes the rest from its heap,
  // where the holes that they leave stay counted against the game; a fixed one gives every such block back.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  FixCultureRuntime::FixCulture();
  Resources::SetRoot(options.content_folder.empty() ? Resources::BesideProgram() : options.content_folder);
  if (!Scenes::Exists(kBootScene)) {
    throw std::runtime_error("There is no baked content in " + Resources::Root() + "; ./play makes it.");
  }
  Device::SetProfile(options.device);
  SetScreenSize(options);
  if (!options.data_folder.empty()) Stores::Open(options.data_folder);
  Services::Start(options.services);
  Frame::SetQuitHandler(globals::QuitAsked);
  SavingNotice::Watch();
  Scenes::Load(kBootScene);
}

Startup::~Startup() {
  Frame::Shutdown();
  Services::Stop();
  Stores::Close();
}

}  // namespace vantora
