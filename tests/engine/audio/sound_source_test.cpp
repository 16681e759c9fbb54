/*
 * Tests sound playback mostly by measuring what comes out. Tones of known pitch are written as
 * files, played by a `SoundSource` and mixed into memory frame by frame; loudness, zero crossings
 * and steps between samples then tell which tone is heard, how strongly, and whether it clicks.
 * `SoundTest` alone opens no output and checks the playing position, while `MixTest` adds one and
 * moves world and mixer on together.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include <sndfile.hh>

#include "engine/audio/audio_output.h"
#include "support/world_test.h"

namespace vantora {
namespace {

constexpr int kRate = AudioOutput::kMemoryRate;
using Samples = std::vector<float>;

// The root mean square: a steady sine of level 0.5 gives about 0.35. The `0.f` keeps the sum in
// float, and `samples` must not be empty, since its size is the divisor.
float Loudness(const Samples& samples) {
  return std::sqrt(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.f) / samples.size());
}

/// The largest jump from one sample to the next: a click where a sound is cut or comes back at once.
float LargestStep(const Samples& samples) {
  float step = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
  return step;
}

// Counts upward zero crossings per second. In the 0.2 seconds of `Settled`, 400 Hz makes 80 of
// them, and one lost at an edge shifts the result by 5 Hz, which the callers' tolerances allow
// for.
float Hertz(const Samples& samples) {
  int rises = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
  return static_cast<float>(rises) * kRate / samples.size();
}

class SoundTest : public WorldTest {
 protected:
  /// Half a second of each pitch in turn.
  void WriteTones(const std::string& file, std::initializer_list<int> pitches, float level = 0.5f) {
    Samples samples;
    for (const int hertz : pitches) {
      // The remainder keeps the phase within one turn. An even pitch fills half a second with
      // whole cycles, so one tone meets the next, and a loop's end its start, without a jump.
      for (int i = 0; i < kRate / 2; ++i) samples.push_back(level * std::sin(2 * kPi * (i * hertz % kRate) / kRate));
    }
    // libsndfile creates no folders, so the empty file is put in place first and then overwritten.
    // The handle is a temporary: the sound file is closed once that statement ends.
    WriteContent("sounds/" + file, "");
    const int format = file.ends_with(".ogg") ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SndfileHandle(Resources::Root() + "/sounds/" + file, SFM_WRITE, format, 1, kRate)
        .write(samples.data(), samples.size());
  }

  Ref<SoundSource> Source(const std::string& fields) {
    return Spawn(R"({"name": "Source", "components": {"SoundSource": {)" + fields + "}}}")->Get<SoundSource>();
  }
};

TEST_F(SoundTest, KeepsRealTimeWithoutAnOutput) {
  WriteTones("tone.wav", {400, 400});
  const Ref<SoundSource> source = Source(R"("clip": "tone", "pitch": 0.5)");
  // The position follows real time even with the game clock scaled to 0. At pitch 0.5, one second
  // moves it by half a second of the one-second tone.
  Clock::SetScale(0);
  RunSeconds(1);
  EXPECT_NEAR(source->Time(), 0.5f, 0.02f);

  source->Pause();
  RunSeconds(1);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  RunSeconds(0.5f);
  EXPECT_NEAR(source->Time(), 0.75f, 0.03f);
  source->Play();
  EXPECT_EQ(source->Time(), 0) << "playing again starts again";

  // From 0.9, 0.6 seconds at half pitch add 0.3, which wraps at 1 to 0.2. Without the loop, 1.7
  // seconds add 0.85 and pass the end.
  source->loop = true;
  source->Seek(0.9f);
  RunSeconds(0.6f);
  EXPECT_NEAR(source->Time(), 0.2f, 0.02f);
  source->loop = false;
  RunSeconds(1.7f);
  EXPECT_FALSE(source->IsPlaying());

  source->Play();
  source->GetObject().SetActive(false);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

class MixTest : public SoundTest {
 protected:
  struct Heard {
    Samples left;
    Samples right;
  };

  void SetUp() override { ASSERT_TRUE(m_output); }

  Heard Listen(float seconds) {
    Heard heard;
    // One frame's worth of stereo, left and right samples alternating. Each world frame runs
    // before its block is mixed, so a change made by a test is heard from the next block on.
    Samples block(2 * kRate / 60);
    for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) {
      RunFrames();
      m_output->Mix(block);
      for (std::size_t i = 0; i < block.size(); ++i) (i % 2 ? heard.right : heard.left).push_back(block[i]);
    }
    return heard;
  }
  /// After the mixer has eased into the last change.
  Heard Settled() {
    Listen(0.1f);
    return Listen(0.2f);
  }

 private:
  std::unique_ptr<AudioOutput> m_output = AudioOutput::OpenMemory();
};

TEST_F(MixTest, FadesLinearlyWithDistanceAndPans) {
  WriteTones("tone.wav", {400});
  const Ref<Object> ears = Spawn(R"({"name": "Ears", "position": [0, 0, 1000], "components": {"Listener": {}}})");
  Object& place =
      Source(R"("clip": "tone", "loop": true, "positional": true, "min_distance": 100, "max_distance": 300)")
          ->GetObject();
  // At 50 the source is nearer than `min_distance`, so this loudness is the reference for full
  // volume. Beyond it the share is (300 - distance) / (300 - 100): 0.75 at 150, and 0 from 300 on.
  place.SetPosition({0, 0, 1050});
  const float full = Loudness(Settled().left);
  ASSERT_GT(full, 0.1f);
  for (const auto& [distance, share] : {std::pair{100, 1.f}, {150, 0.75f}, {200, 0.5f}, {300, 0.f}, {900, 0.f}}) {
    place.SetPosition({0, 0, 1000 + distance});
    EXPECT_NEAR(Loudness(Settled().left) / full, share, 0.01f) << distance;
  }

  place.SetPosition({50, 0, 1000});
  const Heard ahead = Settled();
  EXPECT_GT(Loudness(ahead.right), 2 * Loudness(ahead.left));
  ears->SetEuler({0, 180, 0});
  const Heard turned = Settled();
  EXPECT_GT(Loudness(turned.left), 2 * Loudness(turned.right));
}

TEST_F(MixTest, FollowsPitchAndTheListenersVolume) {
  WriteTones("tone.wav", {400});
  const Ref<SoundSource> source = Source(R"("clip": "tone", "loop": true, "pitch": 1.5)");
  const Samples full = Settled().left;
  EXPECT_NEAR(Hertz(full), 600, 6);

  Listener::s_volume = 0.25f;
  EXPECT_NEAR(Loudness(Settled().left) / Loudness(full), 0.25f, 0.01f);
  source->ignore_listener_volume = true;
  EXPECT_NEAR(Loudness(Settled().left) / Loudness(full), 1, 0.01f);
}

TEST_F(MixTest, ManyLoudSoundsDoNotClip) {
  WriteTones("tone.wav", {100}, 0.95f);
  // The source has no clip of its own; the hundred copies come from `PlayOnce` and overlap.
  // Listening for 0.4 seconds stays within the half-second tone.
  const Ref<SoundSource> source = Source("");
  for (int i = 0; i < 100; ++i) source->PlayOnce(Resources::Load<Sound>("tone"));
  const Samples heard = Listen(0.4f).left;
  EXPECT_LT(std::ranges::max(heard), 1.0001f);
  // A clipped sine would be nearly square, and so nearly as loud as its peak.
  EXPECT_NEAR(Loudness(heard) / std::ranges::max(heard), 0.7f, 0.08f);
}

TEST_F(MixTest, NeverPlaysTheSameTakeTwiceRunning) {
  WriteTones("gun.wav", {300});
  WriteTones("gun.2.wav", {900});
  const Ref<SoundSource> source = Source(R"("clip": "gun")");
  // Either take may come first, so only the difference between 300 and 900 Hz is checked.
  const float first = Hertz(Settled().left);
  source->Play();
  EXPECT_NEAR(std::abs(Hertz(Settled().left) - first), 600, 20);
}

TEST_F(MixTest, StreamsSeeksAndLoopsMusicWithoutAGap) {
  WriteTones("music/theme.ogg", {200, 400, 600, 800});
  const Ref<SoundSource> source = Source(R"("clip": "music/theme", "loop": true, "play_automatically": false)");
  EXPECT_NEAR(source->clip->Length(), 2, 0.001f);
  source->Seek(1.5f);
  source->Play();
  const Samples last = Settled().left;
  EXPECT_NEAR(Hertz(last), 800, 10);

  // `Settled` has moved the music from 1.5 to 1.8, so 0.4 seconds cross the end at 2 and reach
  // 0.2. Short windows are measured one by one, as a brief gap would vanish in an average over the
  // whole stretch.
  const Samples seam = Listen(0.4f).left;
  for (auto at = seam.begin(); at + 441 <= seam.end(); at += 441) {
    ASSERT_GT(Loudness({at, at + 441}), 0.9f * Loudness(last));
  }
  EXPECT_NEAR(source->Time(), 0.2f, 0.03f);

  // This brings the music to about 0.55, inside the 400 Hz part. Hearing 400 after the pause shows
  // that it resumed there; a restart would give 200.
  Listen(0.35f);
  source->Pause();
  EXPECT_LT(Loudness(Settled().left), 0.001f);
  source->loop = false;
  source->Play();
  EXPECT_NEAR(Hertz(Settled().left), 400, 10);
  Listen(1.3f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MixTest, PausingAndComingBackFadeInsteadOfClicking) {
  // Loud and low, so that its own steps are small beside a cut's. Music comes in by another way, as a stream.
  WriteTones("tone.wav", {100}, 0.95f);
  WriteTones("music/tone.ogg", {100}, 0.95f);
  for (const std::string clip : {"tone", "music/tone"}) {
    const Ref<SoundSource> source = Source(R"("clip": ")" + clip + R"(", "loop": true)");
    // The tone's own largest step sets the limit for a click. A fade stays under one and a half
    // times that, while an abrupt cut near a peak would jump far more.
    const float own_step = LargestStep(Settled().left);
    ASSERT_GT(own_step, 0.005f);
    const struct {
      const char* what;
      std::function<void()> cut, resume;
    } cases[] = {
        {"the source paused", [&] { source->Pause(); }, [&] { source->Play(); }},
        {"every source held", [] { Listener::s_paused = true; }, [] { Listener::s_paused = false; }},
        {"the volume at 0", [] { Listener::s_volume = 0; }, [] { Listener::s_volume = 1; }},
    };
    for (const auto& c : cases) {
      c.cut();
      const Samples cut = Listen(0.2f).left;
      EXPECT_LT(Loudness({cut.end() - 441, cut.end()}), 0.001f) << clip << ", " << c.what;
      c.resume();
      const Samples back = Listen(0.2f).left;
      EXPECT_GT(Loudness({back.end() - 441, back.end()}), 0.3f) << clip << ", " << c.what;
      EXPECT_LT(LargestStep(cut), 1.5f * own_step) << clip << ", " << c.what;
      EXPECT_LT(LargestStep(back), 1.5f * own_step) << clip << ", " << c.what;
    }
    // Silences this source, so that the next clip is measured alone.
    source->GetObject().SetActive(false);
  }
}

// Which take of an effect plays does not hang on what ran before: each case of a process hears the same takes in the
// same order. Run twice, the second compares with the first.
class SameTakesTest : public MixTest, public testing::WithParamInterface<int> {};

TEST_P(SameTakesTest, EachCaseHearsTheTakesOfTheFirst) {
  // Being static, this outlives the test object and carries the first case's takes into the
  // second. Dividing the pitch by 300 turns it into the take's number, 1 to 3.
  static std::vector<int> first;
  WriteTones("gun.wav", {300});
  WriteTones("gun.2.wav", {600});
  WriteTones("gun.3.wav", {900});
  const Ref<SoundSource> source = Source(R"("clip": "gun")");
  std::vector<int> heard;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) source->Play();
    heard.push_back(RoundToInt(Hertz(Settled().left) / 300));
  }
  if (first.empty()) first = heard;
  EXPECT_EQ(heard, first);
}

INSTANTIATE_TEST_SUITE_P(Twice, SameTakesTest, testing::Range(0, 2));

}  // namespace
}  // namespace vantora
