/*
 * Ties the members of six widget classes to the names by which content refers to them, and fills
 * in one of these widgets from an event. Each Describe makes one chain of Field calls, pairing a
 * string with a pointer to a member. FillEventInfo is the only code here that changes a widget,
 * and it sets no more than an ID and a name.
 */
#include "game/menus/challenge_widgets.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/menus/internet_error_gui.h"
#include "game/online/event_dbo.h"

namespace vantora {

VANTORA_COMPONENT(ChallengeGUI);

void ChallengeGUI::Describe(Type<ChallengeGUI>& type) {
  using T = ChallengeGUI;
  // The compiler does not compare a string with the member beside it. A misspelt name, or two
  // swapped pointers of the same type such as WinLabel and LoseLabel, still builds.
  type.Field("PhotoSprite", &T::PhotoSprite)
      .Field("PlayerRank", &T::PlayerRank)
      .Field("NameLabel", &T::NameLabel)
      .Field("ScoreLabel", &T::ScoreLabel)
      .Field("EventNameLabel", &T::EventNameLabel)
      .Field("CenterOnMapButton", &T::CenterOnMapButton)
      .Field("TimeLeftSlider", &T::TimeLeftSlider)
      .Field("TimeLeftLabel", &T::TimeLeftLabel)
      .Field("FinishedLabel", &T::FinishedLabel)
      .Field("SecondScoreLabel", &T::SecondScoreLabel)
      .Field("WinLabel", &T::WinLabel)
      .Field("DrawLabel", &T::DrawLabel)
      .Field("LoseLabel", &T::LoseLabel)
      .Field("player_id", &T::player_id)
      .Field("fb_id", &T::fb_id)
      .Field("is_sender_logged", &T::is_sender_logged)
      .Field("played_line_initialized", &T::played_line_initialized);
}

VANTORA_COMPONENT(ChallengesPageGUI);

void ChallengesPageGUI::Describe(Type<ChallengesPageGUI>& type) {
  using T = ChallengesPageGUI;
  // callbackOnAcceptClick is left out of this chain. It is a std::function, so it has to be
  // assigned from code.
  type.Field("challengeLine", &T::challengeLine)
      .Field("noChallengesLabel", &T::noChallengesLabel)
      .Field("challengesTable", &T::challengesTable)
      .Field("isResultPage", &T::isResultPage)
      .Field("waitingPanel", &T::waitingPanel);
}

VANTORA_COMPONENT(GuiChallengeGroup);

void GuiChallengeGroup::Describe(Type<GuiChallengeGroup>& type) {
  // Base names UITable as the parent, so this chain adds only the one member that the class
  // declares itself.
  type.Base<UITable>().Field("Border", &GuiChallengeGroup::Border);
}

VANTORA_COMPONENT(GuiChallenges);

void GuiChallenges::Describe(Type<GuiChallenges>& type) {
  using T = GuiChallenges;
  // Loading state, such as tableLoaded and the three lists, is described along with the
  // references. Renaming one of those strings therefore matters as much as renaming a widget's.
  type.Field("MainTable", &T::MainTable)
      .Field("ActiveButton", &T::ActiveButton)
      .Field("SentButton", &T::SentButton)
      .Field("FinishedButton", &T::FinishedButton)
      .Field("challengeLineGroup", &T::challengeLineGroup)
      .Field("challengeLineActive", &T::challengeLineActive)
      .Field("challengeLineSent", &T::challengeLineSent)
      .Field("challengeLineFinished", &T::challengeLineFinished)
      .Field("waitingPanel", &T::waitingPanel)
      .Field("isResultPage", &T::isResultPage)
      .Field("noPlayersWidget", &T::noPlayersWidget)
      .Field("noPlayersLabel", &T::noPlayersLabel)
      .Field("internetErrorPage", &T::internetErrorPage)
      .Field("score_type", &T::score_type)
      .Field("allAddedTransforms", &T::allAddedTransforms)
      .Field("tablesToReposition", &T::tablesToReposition)
      .Field("bordersToActivate", &T::bordersToActivate)
      .Field("tableLoadedTime", &T::tableLoadedTime)
      .Field("tableLoaded", &T::tableLoaded)
      .Field("activeTableLoaded", &T::activeTableLoaded)
      .Field("sentTableLoaded", &T::sentTableLoaded)
      .Field("finishedTableLoaded", &T::finishedTableLoaded)
      .Field("isActiveTableOpened", &T::isActiveTableOpened)
      .Field("isSentTableOpened", &T::isSentTableOpened)
      .Field("isFinishedTableOpened", &T::isFinishedTableOpened)
      .Field("waitingForRepositionTable", &T::waitingForRepositionTable);
}

VANTORA_COMPONENT(ChallengesCounter);

void ChallengesCounter::Describe(Type<ChallengesCounter>& type) {
  type.Field("counter_sprite", &ChallengesCounter::counter_sprite)
      .Field("counter_label", &ChallengesCounter::counter_label);
}

VANTORA_COMPONENT(EventItemGUI);

void EventItemGUI::Describe(Type<EventItemGUI>& type) {
  using T = EventItemGUI;
  // event_id is described too, so a row can hold an ID before FillEventInfo overwrites it.
  type.Field("NameLabel", &T::NameLabel)
      .Field("DescriptionLabel", &T::DescriptionLabel)
      .Field("TimeSlider", &T::TimeSlider)
      .Field("TimeLabel", &T::TimeLabel)
      .Field("ParticipateButton", &T::ParticipateButton)
      .Field("RunAgainButton", &T::RunAgainButton)
      .Field("LeaderboardButton", &T::LeaderboardButton)
      .Field("RewardButton", &T::RewardButton)
      .Field("event_id", &T::event_id);
}

// Sets two values and leaves the description, time and buttons as they are. A row reused for
// another event keeps the earlier ones until its caller changes them.
void EventItemGUI::FillEventInfo(const EventDBO& event) {
  // The assignment copies the text, so the row's ID does not depend on how long the event object
  // lives.
  event_id = event.ID;
  SetText(NameLabel, event.Name);
}

}  // namespace vantora
