/*
 * Registers the shared online state with ClassState and the type system, and holds the few
 * functions that go with it: one looks up an error text, one asks the frame loop to quit, and one
 * fixes the locale.
 */
#include "game/online/global_ex.h"

#include <locale>

#include "engine/base/class_state.h"
#include "engine/ui/ui_language_table.h"
#include "engine/world/frame.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_STATICS(GlobalEx);
VANTORA_CLASS_STATE(GlobalEx, ClassState::StartingValues(GlobalEx::isGameJustStarted, GlobalEx::gameVersion,
                                                         GlobalEx::gameVersion_analytics, GlobalEx::dataVersion,
                                                         GlobalEx::s_android_tv, GlobalEx::player, GlobalEx::facebook,
                                                         GlobalEx::socialWrapper, GlobalEx::Friends,
                                                         GlobalEx::FriendsScore, GlobalEx::FriendsNotPlayers));

void GlobalEx::Describe(Type<GlobalEx>& type) {
  type.Static("isGameJustStarted", &isGameJustStarted).Static("s_android_tv", &s_android_tv);
}

std::string GlobalEx::GetLocalizedSocialConnectionError() {
  return UILanguageTable::Get("SID_Not_Connected_Google_Play");
}

void GlobalEx::ApplicationQuit() { Frame::RequestQuit(); }

// The classic locale has a decimal point and no grouping of digits, so 1234.5 is written that way
// on a German device too. Streams that exist already keep their own locale, so this must run
// before they are made.
void FixCultureRuntime::FixCulture() { std::locale::global(std::locale::classic()); }

}  // namespace vantora
