/*
 * Keeps the push queues that ParseWrapper empties frame by frame, and the single ParseEx object
 * that lasts across scenes. PushNotifications only fills static containers and works without an
 * instance, but they shrink only while a ParseWrapper exists to receive OnFrame.
 */
#include "game/online/parse_wrapper.h"

#include "engine/base/class_state.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(ParseWrapper);
VANTORA_CLASS_STATE(ParseWrapper,
                    ClassState::StartingValues(ParseWrapper::s_instance, ParseWrapper::registrationQueue,
                                               ParseWrapper::notificationQueue, ParseWrapper::notificationMessages,
                                               ParseWrapper::notificationTypes));
VANTORA_COMPONENT(ParseEx);
VANTORA_CLASS_STATE(ParseEx, ClassState::StartingValues(ParseEx::s_instance));

void ParseWrapper::Describe(Type<ParseWrapper>& type) {}

Ref<ParseWrapper> ParseWrapper::Instance() {
  if (!s_instance) s_instance = Object::Create("0_ParseWrapper")->Add<ParseWrapper>();
  return s_instance;
}

void ParseWrapper::PushNotifications(const std::vector<std::string>& tokens, const std::string& message, int kind) {
  for (const std::string& token : tokens) {
    // A token still in the queue keeps its first message and kind. Tokens a, b, a add two entries,
    // not three, so queue and maps hold the same tokens.
    if (!notificationMessages.try_emplace(token, message).second) continue;
    notificationTypes[token] = kind;
    notificationQueue.push_back(token);
  }
}

void ParseWrapper::OnFrame() {
  if (!registrationQueue.empty()) registrationQueue.pop_front();
  if (notificationQueue.empty()) return;
  // Both map entries must go before the pop, which destroys the token they are looked up by.
  notificationMessages.erase(notificationQueue.front());
  notificationTypes.erase(notificationQueue.front());
  notificationQueue.pop_front();
}

void ParseEx::Describe(Type<ParseEx>& type) {}

void ParseEx::OnCreate() {
  if (s_instance) return Destroy(&GetObject());
  s_instance = this;
  GetObject().KeepAcrossScenes();
}

void ParseEx::CheckContent(std::vector<std::string>& problems) const {
  if (GetObject().Parent() || GetObject().ChildCount() > 0 || GetObject().Components().size() > 1) {
    problems.push_back("ParseEx needs a root object of its own");
  }
}

}  // namespace vantora
