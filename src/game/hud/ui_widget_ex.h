#pragma once

#include "engine/ui/ui_widget.h"

namespace vantora {

/// A widget whose width stays within limits, however it is anchored.
class UIWidgetEx : public UIWidget {
 public:
  static void Describe(Type<UIWidgetEx>& type);

  int max_width = 4096;
  int min_width = 2;

  int minWidth() const override { return min_width; }
  int maxWidth() const override { return max_width; }
};

}  // namespace vantora
