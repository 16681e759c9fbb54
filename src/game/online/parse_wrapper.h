#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/world/component.h"

namespace vantora {

/// Marks the object store's client as present in the scene. Its push queues are drained without sending anything.
class ParseWrapper : public Component {
 public:
  static void Describe(Type<ParseWrapper>& type);

  static inline Ref<ParseWrapper> s_instance;
  static inline std::deque<std::string> registrationQueue;
  static inline std::deque<std::string> notificationQueue;  ///< Device tokens.
  static inline std::map<std::string, std::string> notificationMessages;
  static inline std::map<std::string, int> notificationTypes;

  /// Made on demand; it goes with the scene.
  static Ref<ParseWrapper> Instance();
  static void PushNotifications(const std::vector<std::string>& tokens, const std::string& message, int kind);

  void OnFrame() override;
};

/// Keeps its object for the whole run and destroys that of any later duplicate, so it needs an object of its own.
class ParseEx : public Component {
 public:
  static void Describe(Type<ParseEx>& type);

  static inline Ref<ParseEx> s_instance;

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;
};

}  // namespace vantora
