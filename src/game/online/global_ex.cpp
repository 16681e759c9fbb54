#include "game/online/global_ex.h"

#include <locale>

#include "engine/ui/ui_language_table.h"
#include "engine/world/frame.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_STATICS(GlobalEx);

void GlobalEx::Describe(Type<GlobalEx>& type) {
  type.Static("isGameJustStarted", &isGameJustStarted).Static("s_android_tv", &s_android_tv);
}

std::string GlobalEx::GetLocalizedSocialConnectionError() {
  return UILanguageTable::Get("SID_Not_Connected_Google_Play");
}

void GlobalEx::ApplicationQuit() { Frame::RequestQuit(); }

void FixCultureRuntime::FixCulture() { std::locale::global(std::locale::classic()); }

}  // namespace vantora
