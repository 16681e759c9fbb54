#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Keeps another object switched on while the renderer on its own is in view, looking again every two seconds.
class TriggerOnWillRender : public Component {
 public:
  static void Describe(Type<TriggerOnWillRender>& type);

  Ref<Object> activate_obj;
  // Notes for the level's author; they change nothing.
  bool arcade = true;
  bool survival = false;
  bool airplane = true;
  bool tail_gunner = false;
  bool vehicle = false;

  void OnCreate() override;
  void OnAboutToDraw(Camera& camera) override;

 private:
  Routine ShowCR();
  void ShowMarker(bool shown);

  bool m_visible = false;
};

}  // namespace vantora
