/*
 * Declares widgets that are little more than named slots for labels, buttons, tables and flags.
 * GuiChallenges and ChallengesPageGUI refer to ChallengeGUI lines, and GuiChallengeGroup is itself
 * a table, so it can stand wherever a UITable is expected. EventItemGUI stands apart from these
 * and is the one widget with a method that takes in data.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_grid.h"
#include "engine/world/component.h"

// Widgets for challenges between players and for a list of events. The game has neither, so they only hold references.

namespace vantora {

// Declarations are enough for classes used here only through Ref or by reference. UITable needs
// its full definition, from ui_grid.h, because GuiChallengeGroup derives from it.
class EventDBO;
class InternetErrorGUI;
class UILabel;
class UIPushButton;
class UISlider;
class UISprite;
class UITexture;

class ChallengeGUI : public Component {
 public:
  static void Describe(Type<ChallengeGUI>& type);

  Ref<UITexture> PhotoSprite;
  Ref<UITexture> PlayerRank;
  Ref<UILabel> NameLabel;
  Ref<UILabel> ScoreLabel;
  Ref<UILabel> EventNameLabel;
  Ref<UIPushButton> CenterOnMapButton;
  Ref<UISlider> TimeLeftSlider;
  Ref<UILabel> TimeLeftLabel;
  Ref<UILabel> FinishedLabel;
  Ref<UILabel> SecondScoreLabel;
  Ref<UILabel> WinLabel;
  Ref<UILabel> DrawLabel;
  Ref<UILabel> LoseLabel;
  std::string player_id;
  std::string fb_id;
  bool is_sender_logged = false;
  bool played_line_initialized = false;
};

// Names one kind of line and one table, where GuiChallenges has a separate line for each of its
// three lists.
class ChallengesPageGUI : public Component {
 public:
  static void Describe(Type<ChallengesPageGUI>& type);

  Ref<ChallengeGUI> challengeLine;
  Ref<UILabel> noChallengesLabel;
  Ref<UITable> challengesTable;
  bool isResultPage = false;
  Ref<Object> waitingPanel;
  // Empty until code assigns it. Calling an empty std::function throws std::bad_function_call, so
  // test it first.
  std::function<void()> callbackOnAcceptClick;
};

class GuiChallengeGroup : public UITable {
 public:
  static void Describe(Type<GuiChallengeGroup>& type);

  Ref<UISprite> Border;
};

// Active, sent and finished challenges each have a button, a line, a loaded flag and an opened
// flag. Adding a fourth kind means adding all four members and describing them.
class GuiChallenges : public Component {
 public:
  static void Describe(Type<GuiChallenges>& type);

  Ref<UITable> MainTable;
  Ref<UIPushButton> ActiveButton;
  Ref<UIPushButton> SentButton;
  Ref<UIPushButton> FinishedButton;
  Ref<GuiChallengeGroup> challengeLineGroup;
  Ref<ChallengeGUI> challengeLineActive;
  Ref<ChallengeGUI> challengeLineSent;
  Ref<ChallengeGUI> challengeLineFinished;
  Ref<Object> waitingPanel;
  bool isResultPage = false;
  Ref<Object> noPlayersWidget;
  Ref<UILabel> noPlayersLabel;
  Ref<InternetErrorGUI> internetErrorPage;
  std::string score_type;
  std::vector<Ref<Object>> allAddedTransforms;
  std::vector<Ref<UITable>> tablesToReposition;
  std::vector<Ref<UISprite>> bordersToActivate;
  float tableLoadedTime = 0;
  bool tableLoaded = false;
  bool activeTableLoaded = false;
  bool sentTableLoaded = false;
  bool finishedTableLoaded = false;
  bool isActiveTableOpened = false;
  bool isSentTableOpened = false;
  bool isFinishedTableOpened = false;
  bool waitingForRepositionTable = false;
};

class ChallengesCounter : public Component {
 public:
  static void Describe(Type<ChallengesCounter>& type);

  Ref<UISprite> counter_sprite;
  Ref<UILabel> counter_label;
};

class EventItemGUI : public Component {
 public:
  static void Describe(Type<EventItemGUI>& type);

  Ref<UILabel> NameLabel;
  Ref<UILabel> DescriptionLabel;
  Ref<UISlider> TimeSlider;
  Ref<UILabel> TimeLabel;
  Ref<UIPushButton> ParticipateButton;
  Ref<UIPushButton> RunAgainButton;
  Ref<UIPushButton> LeaderboardButton;
  Ref<UIPushButton> RewardButton;
  // Empty until it is set by content or by FillEventInfo.
  std::string event_id;

  void FillEventInfo(const EventDBO& event);
};

}  // namespace vantora
