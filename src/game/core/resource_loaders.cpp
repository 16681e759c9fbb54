/*
 * Small components that fetch a sound or picture by file name and hand it to a sibling component
 * on the same object, or keep an object in view for its first frames. The loaders act once from
 * OnCreate; the audio one can also wait for its LoadAudioClip message.
 */
#include "game/core/resource_loaders.h"

#include "engine/audio/sound_source.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/gui_my.h"
#include "game/player/camera_movement.h"

namespace vantora {

VANTORA_COMPONENT(LoadResourceAudioClip);
VANTORA_COMPONENT(LoadResourceGuiTexture);
VANTORA_COMPONENT(LoadResourceTexture);
VANTORA_COMPONENT(TexturePreload);

void LoadResourceAudioClip::Describe(Type<LoadResourceAudioClip>& type) {
  type.Field("audio_clip_filename", &LoadResourceAudioClip::audio_clip_filename)
      .Field("load_on_awake", &LoadResourceAudioClip::load_on_awake)
      .Message("LoadAudioClip", &LoadResourceAudioClip::LoadAudioClip);
}

void LoadResourceAudioClip::OnCreate() {
  // Without the flag, the clip stays unset until the message calls LoadAudioClip.
  if (load_on_awake) LoadAudioClip();
}

void LoadResourceAudioClip::LoadAudioClip() {
  const Ref<SoundSource> source = Get<SoundSource>();
  // An empty name leaves the source's present clip alone.
  if (source && !audio_clip_filename.empty()) source->clip = Resources::Load<Sound>(audio_clip_filename);
}

void LoadResourceGuiTexture::Describe(Type<LoadResourceGuiTexture>& type) {
  type.Field("texture_filename", &LoadResourceGuiTexture::texture_filename);
}

void LoadResourceGuiTexture::OnCreate() {
  const Ref<UITexture> widget = Get<UITexture>();
  if (widget && !texture_filename.empty()) widget->SetTexture(GUIMy::LoadGUITexture(texture_filename));
}

void LoadResourceTexture::TextureMaterialInfo::Describe(Type<TextureMaterialInfo>& type) {
  type.Field("material", &TextureMaterialInfo::material)
      .Field("texture_bytes", &TextureMaterialInfo::texture_bytes)
      .Field("alpha", &TextureMaterialInfo::alpha);
}

void LoadResourceTexture::Describe(Type<LoadResourceTexture>& type) {
  type.Field("texture_material_info", &LoadResourceTexture::texture_material_info);
}

void TexturePreload::OnFrame() {
  constexpr float kDistance = 65;
  constexpr int kFramesShown = 5;
  // Frames without a camera are not counted.
  if (!camera_movement::s_camera_transform) return;
  // Set anew each frame to follow the camera along z; x and y stay.
  GetObject().SetPosition(WithZ(GetObject().Position(), camera_movement::s_camera_transform->Position().z + kDistance));
  // The sixth counted frame switches the object off. The count is never reset, so an object
  // activated again goes off at its next counted frame.
  if (++m_frame_cnt > kFramesShown) GetObject().SetActiveRecursively(false);
}

}  // namespace vantora
