/*
 * Plays clips by moving each playing state's time on once a frame and mixing their tracks into
 * channels that the states of a component share. `AdvanceAll` runs in the animation phase and
 * calls `Advance` on the enabled components that play something. There the order matters: times
 * and due cues first, then the mix, the halting of ended states, the writing of the channels, and
 * last the cues' messages. Names lead to states, and clips listed in the content become states on
 * first use.
 */
#include "engine/animation/animation.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/animation/channel.h"
#include "engine/world/frame.h"
#include "engine/world/lifecycle.h"

namespace vantora {
namespace {

// The enabled components, in the order in which they were switched on; `OnEnable` and `OnDisable`
// keep it.
std::vector<Animation*> s_running;
// Filled and sent within one `Advance`, which clears it first; shared by all components to spare
// allocations.
std::vector<const Clip::Cue*> s_due_cues;

void Halt(ClipState& state) {
  state.playing = false;
  state.time = 0;
  state.weight = 0;
}

// Folds the running time into the clip: at 2.5 in a clip of length 2, a loop is at 0.5 and a
// ping-pong, on its way back, at 1.5. Otherwise the time stays as it is, and sampling holds the
// last key beyond the end.
float TimeInClip(const ClipState& state, Wrap wrap) {
  if (wrap == Wrap::Loop) return Repeat(state.time, state.Length());
  return wrap == Wrap::PingPong ? PingPong(state.time, state.Length()) : state.time;
}

/// How often a cue at `time`, repeating every `period` (or never, if that is 0), lies on the way from `from` to `to`.
/// The start counts and the end does not, so that consecutive frames never share a cue.
int Passes(float time, float period, float from, float to) {
  // Playing backwards is mirrored about 0, so that here too the start counts and the end does not.
  if (to < from) return Passes(-time, period, -from, -to);
  if (period <= 0) return from <= time && time < to;
  // For a cue at 0.5 with period 2, the way from 0 to 5 gives 3 - 0 = 3 passes: at 0.5, 2.5 and
  // 4.5.
  return CeilToInt((to - time) / period) - CeilToInt((from - time) / period);
}

void FindDueCues(const ClipState& state, Wrap wrap, float from, float to) {
  const float length = state.Length();
  for (const Clip::Cue& cue : state.GetClip()->events) {
    int passes = Passes(cue.time, wrap == Wrap::Loop ? length : wrap == Wrap::PingPong ? 2 * length : 0, from, to);
    // A ping-pong meets the cue again on the way back: with length 2, a cue at 0.5 also lies at
    // 3.5, which is -0.5 plus the period of 4. However many passes a frame holds, the cue is noted
    // once.
    if (wrap == Wrap::PingPong) passes += Passes(-cue.time, 2 * length, from, to);
    // A cue at the very end of a loop belongs to the round that it ends, not to the one before the first.
    if (passes > 0 && !(wrap == Wrap::Loop && from == 0 && to > 0 && to < length && cue.time == length))
      s_due_cues.push_back(&cue);
  }
}

}  // namespace

VANTORA_COMPONENT(Animation);

// Initialising this constant is what registers `AdvanceAll` with the frame.
const bool Animation::kHooked = Frame::Hook(Phase::kAnimation, AdvanceAll);

// `Play` and `Stop` are overloaded, so the casts pick the forms without a name for the messages.
void Animation::Describe(Type<Animation>& type) {
  type.Field("clip", &Animation::clip)
      .Field("clips", &Animation::clips)
      .Field("play_automatically", &Animation::play_automatically)
      .Field("wrap", &Animation::wrap)
      .Message("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
      .Message("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

// Constructor and destructor are defined here because the header only declares `Channel`, and a
// vector of them needs the whole type.
Animation::Animation() = default;

Animation::~Animation() = default;

void Animation::AddListedClips() {
  // The flag is set before the loop, since `AddClip` comes back here through `RemoveClip` and
  // would otherwise recurse without end.
  if (std::exchange(m_listed_clips_added, true)) return;
  for (Clip* listed : clips) {
    if (listed) AddClip(*listed, listed->Name());
  }
  // Adds the default clip too, unless one of the listed states already plays it.
  DefaultState();
}

ClipState* Animation::FindState(std::string_view name) const {
  const auto found = std::ranges::find(m_states, name, &ClipState::Name);
  return found == m_states.end() ? nullptr : found->get();
}

Ref<ClipState> Animation::AddClip(Clip& new_clip, std::string_view name) {
  const std::string kept_name(name);  // It may be the name of the state that goes.
  RemoveClip(kept_name);
  if (m_spare) {
    // Only the storage of the channel list is carried over. It is emptied, so that `Mix` binds the
    // new clip's tracks, and the state itself is built afresh in the same memory, with default
    // time, weight, speed and layer.
    std::vector<int> channels = std::move(m_spare->m_channels);
    channels.clear();
    std::destroy_at(m_spare.get());
    std::construct_at(m_spare.get(), kept_name, new_clip)->m_channels = std::move(channels);
  } else {
    m_spare = std::make_unique<ClipState>(kept_name, new_clip);
  }
  return m_states.emplace_back(std::move(m_spare)).get();
}

void Animation::RemoveClip(std::string_view name) {
  // Listed clips come first, so that one removed before its first use does not turn up again
  // later.
  AddListedClips();
  const auto found = std::ranges::find(m_states, name, &ClipState::Name);
  if (found == m_states.end()) return;
  (*found)->Expire();
  // The state's memory lives on as the spare, which is why it had to be expired by hand for its
  // `Ref`s to become none.
  m_spare = std::move(*found);
  m_states.erase(found);
}

Ref<ClipState> Animation::State(std::string_view name) {
  AddListedClips();
  return FindState(name);
}

Ref<ClipState> Animation::DefaultState() {
  if (!clip) return nullptr;
  AddListedClips();
  // Looks for the clip rather than its name, so a default clip that was added under another name
  // is found as well.
  const auto found = std::ranges::find(m_states, clip.Get(), [](const auto& state) { return state->m_clip.Get(); });
  return found == m_states.end() ? AddClip(*clip, clip->Name()) : Ref(found->get());
}

std::vector<Ref<ClipState>> Animation::States() {
  AddListedClips();
  std::vector<Ref<ClipState>> states;
  for (const auto& state : m_states) states.push_back(state.get());
  return states;
}

// The others of the layer, additive ones included, lose their time and weight, so they start from
// 0 when played again. The chosen state goes on from its present time, and other layers are left
// alone.
bool Animation::Play(std::string_view name) {
  ClipState* const chosen = State(name);
  if (!chosen) return false;
  for (const auto& state : m_states) {
    if (state.get() != chosen && state->layer == chosen->layer) Halt(*state);
  }
  chosen->playing = true;
  chosen->weight = 1;
  return true;
}

bool Animation::Play() {
  const Ref<ClipState> state = DefaultState();
  return state && Play(state->Name());
}

void Animation::Stop(std::string_view name) {
  if (ClipState* state = FindState(name)) Halt(*state);
}

void Animation::Stop() {
  for (const auto& state : m_states) Halt(*state);
}

void Animation::Rewind() {
  for (const auto& state : m_states) state->time = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
  const ClipState* state = FindState(name);
  return state && state->playing;
}

bool Animation::IsPlaying() const { return std::ranges::any_of(m_states, &ClipState::playing); }

void Animation::SetWrap(Wrap mode) {
  // The listed clips must be states by now, or they would miss the new wrap.
  AddListedClips();
  wrap = mode;
  for (const auto& state : m_states) state->wrap = mode;
}

// The first choice that is not `Default` wins: the state's, then the component's, then the clip's,
// and `Once` if all leave it open.
Wrap Animation::WrapOf(const ClipState& state) const {
  for (const Wrap choice : {state.wrap, wrap, state.m_clip->wrap}) {
    if (choice != Wrap::Default) return choice;
  }
  return Wrap::Once;
}

// Gives each track the index of a channel, taking a known one if it has the same target, so that
// states moving the same thing are blended there instead of overwriting each other. Channels are
// never removed, which keeps the indexes held by other states valid.
void Animation::Bind(ClipState& state) {
  state.m_channels.clear();
  for (const Clip::Track& track : state.m_clip->tracks) {
    const std::optional<Channel> channel = Channel::Find(GetObject(), track);
    const auto same = [&](const Channel& known) { return known.HasSameTarget(*channel); };
    if (channel && std::ranges::none_of(m_channels, same)) m_channels.push_back(*channel);
    state.m_channels.push_back(channel ? static_cast<int>(std::ranges::find_if(m_channels, same) - m_channels.begin())
                                       : -1);
  }
}

void Animation::Mix(ClipState& state, float weight) {
  // Written this way round, the test also turns away a weight that is not a number.
  if (!state.m_clip || !(weight > 0)) return;
  const std::vector<Clip::Track>& tracks = state.m_clip->tracks;
  // The sizes differ until the state has been bound, as a new state's list is empty.
  if (state.m_channels.size() != tracks.size()) Bind(state);
  const float time = TimeInClip(state, WrapOf(state));
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (state.m_channels[i] < 0) continue;
    Channel& channel = m_channels[state.m_channels[i]];
    if (state.additive) {
      // An additive state gives its change since time 0, not its value.
      channel.Add(tracks[i].Sample(time), tracks[i].Sample(0), weight);
    } else {
      channel.Blend(tracks[i].Sample(time), weight);
    }
  }
}

void Animation::MixPlaying() {
  for (const auto& state : m_states) {
    if (!state->playing) continue;
    // What the layers above leave over. A channel's shares are scaled to add up to 1, so the floor lets a covered state
    // still move what those layers do not touch.
    constexpr float kLeastShare = 1e-6f;
    // With a state of weight 0.3 on layer 1 and one of weight 1 on layer 0, the lower one gets 1 -
    // 0.3 = 0.7. States of the same layer take nothing from each other, and additive ones neither
    // take nor lose a share.
    float taken = 0;
    for (const auto& other : m_states) {
      if (other->playing && !other->additive && other->layer > state->layer) taken += other->weight;
    }
    Mix(*state, state->weight * (state->additive ? 1 : std::max(1 - taken, kLeastShare)));
  }
}

void Animation::WriteChannels() {
  // By index: switching an object on may play more clips here.
  for (std::size_t i = 0; i < m_channels.size(); ++i) m_channels[i].Write();
}

void Animation::Sample() {
  MixPlaying();
  WriteChannels();
}

void Animation::Sample(ClipState& state) {
  Mix(state, 1);
  WriteChannels();
}

void Animation::Advance(float seconds) {
  s_due_cues.clear();
  for (const auto& state : m_states) {
    if (!state->m_clip) Halt(*state);
    if (!state->playing) continue;
    const Wrap mode = WrapOf(*state);
    const float step = seconds * state->speed;
    const float from = std::exchange(state->time, state->time + step);
    // Only `Once` ends by itself, at the length going forwards or at 0 going backwards; a step of
    // 0 never ends a state.
    state->m_ending = mode == Wrap::Once && (step > 0 ? state->time >= state->Length() : step < 0 && state->time <= 0);
    // An ending state searches on to infinity, because the end of the way does not count and a cue
    // exactly at the clip's length would be missed.
    FindDueCues(*state, mode, from, state->m_ending ? Sign(step) * kInfinity : state->time);
  }
  MixPlaying();
  // Ended states are halted after the mix, which needs their weight for the last pose, but before
  // the writing and the cues, so that a clip which either of those plays again is not stopped
  // here.
  for (const auto& state : m_states) {
    if (std::exchange(state->m_ending, false)) Halt(*state);
  }
  WriteChannels();
  // Sent last, when the pose is written and no loop over the states is under way, so a receiver
  // may add, remove or play clips.
  for (const Clip::Cue* cue : s_due_cues) {
    GetObject().Send(cue->message, cue->text.empty() ? Argument(cue->number) : Argument(cue->text),
                     Receiver::kRequired);
  }
}

void Animation::AdvanceAll() {
  // Cues and written switches can enable or disable components, which changes `s_running`, so a
  // snapshot is walked and each component is asked again whether it still runs.
  const Snapshot playing;
  for (Animation* animation : s_running) {
    if (animation->IsPlaying()) Snapshot::Add(*animation);
  }
  playing.ForEach([](Component& animation) {
    if (animation.IsRunning()) static_cast<Animation&>(animation).Advance(Clock::Delta());
  });
}

void Animation::OnEnable() {
  s_running.push_back(this);
  // States still playing from before go on instead of being replaced by the default clip.
  if (play_automatically && !IsPlaying()) Play();
}

void Animation::OnDisable() {
  std::erase(s_running, this);
  // With only the component switched off, the states keep their time and go on when it is switched
  // on again.
  if (!GetObject().IsActive()) Stop();
}

void Animation::OnCopied(const Component& source) {
  const auto& original = static_cast<const Animation&>(source);
  // Copied before any clip is added, or `AddClip` would bring in the listed clips, even those that
  // the original has since removed. The copy's states start halted, with only clip, name and wrap
  // taken over.
  m_listed_clips_added = original.m_listed_clips_added;
  for (const auto& state : original.m_states) {
    if (state->m_clip) AddClip(*state->m_clip, state->Name())->wrap = state->wrap;
  }
}

void Animation::CheckContent(std::vector<std::string>& problems) const {
  std::vector<Ref<Clip>> all = clips;
  all.push_back(clip);
  // Empty entries, and a default clip that is not set, have nothing to check.
  std::erase(all, nullptr);
  for (const Clip* listed : all) {
    for (const Clip::Track& track : listed->tracks) {
      if (Channel::Find(GetObject(), track)) continue;
      problems.push_back(fmt::format("the clip {} finds no {} on \"{}\"", listed->Path(), track.property, track.path));
    }
  }
}

}  // namespace vantora
