/*
 * Passes the script's switches for clouds, fog and shadows to the render settings when the event
 * runs.
 */
#include "game/scripting/event_quality_settings.h"

#include "engine/world/type.h"
#include "game/rendering/render_settings_my.h"

namespace vantora {

VANTORA_COMPONENT(EventQualitySettings);

void EventQualitySettings::Describe(Type<EventQualitySettings>& type) {
  type.Field("clouds_on", &EventQualitySettings::clouds_on)
      .Field("fog_on", &EventQualitySettings::fog_on)
      .Field("shadows_on", &EventQualitySettings::shadows_on)
      .Message("OnRunEvent", &EventQualitySettings::OnRunEvent);
}

void EventQualitySettings::OnRunEvent() {
  // The component itself is handed over, not its flags one by one. Without render settings the
  // event does nothing.
  if (IsEnabled() && RenderSettingsMy::s_instance) RenderSettingsMy::s_instance->ApplyScriptedQualitySettings(this);
}

}  // namespace vantora
