#pragma once

#include <gmock/gmock.h>

#include "game/online/global_ex.h"
#include "game/online/social_ex.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/score_prefs.h"
#include "game/progress/social_player_info.h"
#include "services/row_database.h"
#include "services/services.h"
#include "support/world_test.h"

namespace vantora {

/// The online objects of the menu, against a local store in memory, signed in as "Ann".
class OnlineTest : public WorldTest {
 protected:
  OnlineTest();

  /// Creates the objects and lets them settle.
  void OpenMenu();
  void LeaveMenu() { DestroyNow(m_menu); }
  /// Long enough for everything that is due, too short for a retry. Waits for a real server too.
  void Settle(float seconds = 2);
  void MinimiseAndRestore();

  static std::string Put(const char* class_name, const DBObject& row);
  static std::string PutScore(const std::string& owner, const std::string& event, int score);
  static std::vector<DBObject> Rows(const char* class_name);
  /// Fails the test unless there is exactly one.
  static DBObject OnlyRow(const char* class_name);
  /// How many requests of the log hold this text.
  static int Count(const ServiceLink& link, std::string_view text);
  static void FailStore(std::string requests, int times = 3);

  Ref<Object> m_menu;
};

}  // namespace vantora
