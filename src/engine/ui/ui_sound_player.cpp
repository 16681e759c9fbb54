/*
 * Plays interface sounds through one source shared by all players, which is why a sound does not
 * depend on the object that asked for it.
 */
#include "engine/ui/ui_sound_player.h"

#include "engine/audio/sound_source.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UISoundPlayer);

void UISoundPlayer::Describe(Type<UISoundPlayer>& type) {
  type.Field("sound", &UISoundPlayer::sound)
      .Field("volume", &UISoundPlayer::volume)
      .Message("Play", &UISoundPlayer::Play);
}

void UISoundPlayer::PlaySound(Sound* sound, float volume) {
  if (!sound) return;
  static Ref<SoundSource> source;
  // Made at the first sound, and again if the reference has become empty.
  if (!source) {
    const Ref<Object> object = Object::Create("Widget sounds");
    object->KeepAcrossScenes();
    source = object->Add<SoundSource>();
  }
  source->PlayOnce(sound, volume);
}

}  // namespace vantora
