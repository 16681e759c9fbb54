#pragma once

#include "engine/world/component.h"

namespace vantora {

class attack_spline;
class Trigger;

/// One thing that a survival group can launch: an attack or, without one, a trigger.
struct SurvivalAttackInfo {
  const std::string& Name() const;

  Ref<attack_spline> attack_template;
  Ref<Trigger> trigger;
  int used_cnt = 0;
  bool use_next_attack = false;    ///< The next entry is the next link of a chain,
  float next_attack_delay = 0;     ///< which comes this many seconds later.
  int chain_attack_start_ix = -1;  ///< For a link after the first, the index of the first.
};

/// A stage of survival. Its active children are its attacks and triggers, none of them on layer 19. Attacks named
/// "Air_#1", "Air_#2"... (nine at most) form a chain, spaced in time as they are placed along the rail.
class SurvivalAttackGroup : public Component {
 public:
  static void Describe(Type<SurvivalAttackGroup>& type);

  float time = 60;  ///< Seconds that it lasts.

  std::vector<SurvivalAttackInfo> m_attack_templates;  ///< In name order.

  /// Switches its object off if it has no entries.
  void InitGroup();

  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void LinkToPrevious(int index);
};

}  // namespace vantora
