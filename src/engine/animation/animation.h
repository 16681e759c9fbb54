#pragma once

#include <memory>

#include "engine/animation/clip.h"
#include "engine/world/component.h"

namespace vantora {

class Channel;

/// One clip as an `Animation` plays it. A `Ref` to it is none once it has been removed or replaced.
class ClipState : public Referable {
 public:
  ClipState(std::string_view name, Clip& clip) : m_name(name), m_clip(clip), m_length(clip.Length()) {}

  const std::string& Name() const { return m_name; }
  Ref<Clip> GetClip() const { return m_clip; }
  float Length() const { return m_length; }

  bool playing = false;
  float time = 0;  ///< Runs on past the length in a loop.
  float speed = 1;
  float weight = 0;
  int layer = 0;          ///< Higher layers take their share of the weight first.
  bool additive = false;  ///< Adds its change since its first key to what the other states give.
  Wrap wrap = Wrap::Default;

 private:
  friend class Animation;
  using Referable::Expire;

  std::string m_name;
  Ref<Clip> m_clip;
  float m_length;
  std::vector<int> m_channels;  ///< For each track, which of the component's channels it writes; -1 for none.
  bool m_ending = false;        ///< It stops once its last pose has been written.
};

/// Plays clips on its object and those below it. The default clip and those of `clips` are states under their file
/// names from the start.
class Animation : public Component {
 public:
  static void Describe(Type<Animation>& type);
  Animation();
  ~Animation() override;

  Ref<Clip> clip;  ///< The default.
  std::vector<Ref<Clip>> clips;
  bool play_automatically = true;  ///< Plays the default clip whenever it is switched on.
  Wrap wrap = Wrap::Default;

  /// Replaces a state of the same name.
  Ref<ClipState> AddClip(Clip& new_clip, std::string_view name);
  void RemoveClip(std::string_view name);
  /// None if there is none of that name.
  Ref<ClipState> State(std::string_view name);
  /// The default clip's state; none without a default clip.
  Ref<ClipState> DefaultState();
  std::vector<Ref<ClipState>> States();

  /// Gives the state full weight and stops the others of its layer. It does not rewind. False if there is none.
  bool Play(std::string_view name);
  bool Play();
  /// Rewinds, but leaves the pose. Switching the object off stops everything.
  void Stop(std::string_view name);
  void Stop();
  void Rewind();
  bool IsPlaying(std::string_view name) const;
  bool IsPlaying() const;

  /// Writes the pose of the playing states now.
  void Sample();
  /// Writes the pose of one state at its time now, playing or not.
  void Sample(ClipState& state);

  /// Sets the component's wrap and that of every state.
  void SetWrap(Wrap mode);

  void OnEnable() override;
  void OnDisable() override;
  void OnCopied(const Component& source) override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  static void AdvanceAll();
  static const bool kHooked;

  void AddListedClips();
  ClipState* FindState(std::string_view name) const;
  Wrap WrapOf(const ClipState& state) const;
  void Bind(ClipState& state);
  void Mix(ClipState& state, float weight);
  void MixPlaying();
  void WriteChannels();
  void Advance(float seconds);

  std::vector<std::unique_ptr<ClipState>> m_states;
  std::unique_ptr<ClipState> m_spare;  ///< The last one removed. Pooled enemies change clips at every spawn.
  std::vector<Channel> m_channels;
  bool m_listed_clips_added = false;
};

}  // namespace vantora
