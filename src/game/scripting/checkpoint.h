#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Marks a camera trigger as a checkpoint, which the rail fires a quarter of a second early.
class checkpoint : public Component {
 public:
  static void Describe(Type<checkpoint>& type);

  bool level_end = false;  ///< Only a note.
  bool arcade = true;
  bool survival = true;

  bool m_trigerred = false;  ///< It has been passed.

  void OnTriggerEnterMy();
};

}  // namespace vantora
