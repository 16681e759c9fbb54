/*
 * Copies a caller's sound into one of 20 pooled sources, which are used in turn and belong to an
 * object that outlives the scene. CreateInstance has to run before Play, which ignores requests
 * while there is no instance. ClearStaticData silences the pool and rewinds it, but keeps its
 * sources for further use.
 */
#include "game/core/sound_manager_qyr.h"

#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(SoundManagerQyr);
VANTORA_CLASS_STATE(SoundManagerQyr, ClassState::Reset(Lasting::kScene, &SoundManagerQyr::ClearStaticData),
                    ClassState::StartingValues(SoundManagerQyr::s_instance, SoundManagerQyr::s_audio_source_ix));

namespace {

// A sound is a repeat if it comes this soon and is no more than this much louder.
constexpr float kRepeatTime = 0.05f;
constexpr float kRepeatVolumeMargin = 0.01f;

}  // namespace

std::array<SoundManagerQyr::AudioSourceInfo, SoundManagerQyr::MAX_SOUNDS> SoundManagerQyr::s_audio_source_list{};

void SoundManagerQyr::CreateInstance() {
  if (s_instance) return;
  const Ref<Object> pool = Object::Create("2__sound_manager");
  pool->KeepAcrossScenes();
  s_instance = pool->Add<SoundManagerQyr>();
  s_instance->InitArrays();
}

void SoundManagerQyr::InitArrays() {
  for (int i = 0; i < MAX_SOUNDS; ++i) {
    const Ref<SoundSource> source =
        Object::Create("audio_source_" + std::to_string(i), &GetObject())->Add<SoundSource>();
    source->play_automatically = false;
    source->positional = true;
    source->min_distance = 490;
    source->max_distance = 500;
    s_audio_source_list[i] = {source, 0};
  }
}

void SoundManagerQyr::Play(const SoundSource* source) {
  if (!s_instance || !source || !source->clip) return;
  for (const auto& [playing, played_at_time] : s_audio_source_list) {
    // Beside a clip playing at volume 0.5, the same clip at 0.505 is dropped within 0.05 seconds,
    // while one at 0.52 gets a slot.
    if (playing->clip == source->clip && source->volume < playing->volume + kRepeatVolumeMargin &&
        Clock::SceneTime() - played_at_time < kRepeatTime) {
      return;
    }
  }

  AudioSourceInfo& slot = s_audio_source_list[s_audio_source_ix];
  // Slots are taken in a ring, so the next one is always the one started longest ago.
  s_audio_source_ix = (s_audio_source_ix + 1) % MAX_SOUNDS;
  slot.played_at_time = Clock::SceneTime();
  SoundSource& pooled = *slot.audio_source;
  pooled.Stop();
  pooled.clip = source->clip;
  pooled.pitch = source->pitch;
  pooled.volume = source->volume;
  pooled.GetObject().SetPosition(source->GetObject().Position());
  pooled.Play();
}

void SoundManagerQyr::ClearStaticData() {
  for (auto& [source, played_at_time] : s_audio_source_list) {
    played_at_time = 0;
    // The list holds no sources until CreateInstance has filled it.
    if (!source) continue;
    source->Stop();
    // Without a clip the slot cannot match as a repeat, whatever its start time of 0 is compared
    // with.
    source->clip = nullptr;
  }
  s_audio_source_ix = 0;
}

}  // namespace vantora
