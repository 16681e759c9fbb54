/*
 * Bakes small recipes and scores and checks the resulting samples, notes and files. Sound recipes
 * are written to a temporary folder and synthesized from there, while scores are read straight
 * from text. Score tests compare start times and keys as text, and the sound tests measure
 * loudness, peaks and how smoothly samples follow each other.
 */
#include <gmock/gmock.h>

#include "bake/audio/audio_steps.h"
#include "bake/audio/orchestra.h"
#include "bake/audio/synthesis.h"
#include "engine/audio/sound_file.h"
#include "support/temporary_folder.h"

namespace vantora::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The mean power in decibels: a steady 0.1 gives 10 * log10(0.01) = -20. Pure silence gives minus
// infinity, and `from` must be below `to`.
float Decibels(const Samples& samples, std::size_t from, std::size_t to) {
  double energy = 0;
  for (std::size_t i = from; i < to; ++i) energy += Square(samples[i]);
  return static_cast<float>(10 * std::log10(energy / (to - from)));
}

class SoundRecipe : public testing::Test {
 protected:
  Job Write(const std::string& recipe) {
    m_content.Write("sounds/test.json", recipe);
    return Job(m_content.Path(), "sounds/test.json");
  }
  Samples Hear(const std::string& recipe) {
    Job job = Write(recipe);
    RecipeBook book(job);
    return Synthesize(book.Open(job.Source()));
  }

 private:
  TemporaryFolder m_content;
};

TEST_F(SoundRecipe, ALoopHasNoSeamWhateverItsPitchesAndEchoes) {
  const Samples loop = Hear(R"({"length": 0.5, "loop": true, "loudness": -20,
    "layers": [{"pitch": 100.7, "partials": [[1, 1], [1.33, 1]], "vibrato": [3.3, 1], "tremolo": [5.1, 0.5]}],
    "effects": [{"lowpass": 400}, {"echo": 0.13, "feedback": 0.6}, {"reverb": 2}]})");
  // How far three neighbouring samples stray from a straight line. The indices wrap around, so the
  // last samples are measured against the first and a jump at the seam would show.
  const auto bend = [&](std::size_t i) {
    return std::abs(loop[i] - 2 * loop[(i + 1) % loop.size()] + loop[(i + 2) % loop.size()]);
  };
  for (std::size_t i = 0; i < loop.size(); ++i) ASSERT_LT(bend(i), 0.001f) << i;
  // At 100.7 Hz, half a second holds 50.35 cycles, so the wave would not close by itself.
  EXPECT_NEAR(Decibels(loop, 0, loop.size()), -20, 0.1f);
}

TEST_F(SoundRecipe, NeverClipsAndEndsInSilence) {
  // A level of 50 drives the noise far beyond full scale, which the limit must hold back.
  const Samples blast = Hear(R"({"length": 0.3, "loudness": 0, "layers": [{"wave": "noise", "level": 50}]})");
  EXPECT_LT(Peak(blast), 0.9f);
  EXPECT_EQ(blast.back(), 0);
}

TEST_F(SoundRecipe, TakesDifferAndMisspellingsAreRefused) {
  Job job = Write(R"({"length": 0.1, "takes": 2, "layers": [{"wave": "noise"}]})");
  BakeSound(job);
  EXPECT_TRUE(job.Outputs().at("sounds/test.wav") != job.Outputs().at("sounds/test.2.wav"));

  // Writes over the first recipe, as both use the same file name.
  job = Write(R"({"length": 0.1, "layers": [{"wave": "noise", "decai": 1}]})");
  EXPECT_THAT([&] { BakeSound(job); }, ThrowsMessage<ContentError>(HasSubstr("decai")));
}

/// "seconds:key" for each note of the first player.
std::vector<std::string> Notes(const std::string& text) {
  std::vector<std::string> notes;
  // At tempo 60 a beat lasts one second, so start times read as beats. Two lines go before `text`,
  // which makes its first line the third of the score. `p` is declared first and is therefore
  // player 0.
  for (const Score::Note& note : ReadScore("tempo 60\nplayer p horn low=C3\n" + text, "test").notes) {
    if (note.player == 0) notes.push_back(fmt::format("{:g}:{}", note.start, note.key));
  }
  return notes;
}

TEST(Score, WorksOutLengthsRepeatsAndTranspositions) {
  // The dotted C4 lasts 1.5 beats, Bb3 takes over the quarter before it, and the tie holds it
  // until beat 6. The second round starts at 8 and is two keys higher: 60 becomes 62.
  EXPECT_THAT(Notes("section A\np: C4/4. F#4/8 r/4 Bb3 | ~/2 C4+E4\nplay A A+2"),
              ElementsAre("0:60", "1.5:66", "3:58", "6:60", "6:64", "8:62", "9.5:68", "11:60", "14:62", "14:66"));
  // B has two bars because of `q`, so the single bar of `p` is played at 0 and again at 4; A
  // follows twice, at 8 and 12.
  EXPECT_THAT(Notes("player q oboe\nsection A\np: C4/1\nsection B like A\nq: D5/1 | %\nplay B A*2"),
              ElementsAre("0:60", "4:60", "8:60", "12:60"));
}

TEST(Score, PatternsFollowTheChords) {
  // In G7/B the 0 plays the bass after the slash, B or 59, while 3, 5 and 8 count from the root G:
  // 59, 62 and 67.
  EXPECT_THAT(Notes("pattern walk 0/4 3 5 8\nsection A\nchords: Am | G7/B\np: @walk\nplay A"),
              ElementsAre("0:57", "1:60", "2:64", "3:69", "4:59", "5:59", "6:62", "7:67"));
  // Two chords share the bar, so the whole note is split at beat 2. Raised by two, C gives 50, 54,
  // 57 and F, with its C at the bottom, gives 50, 55, 59.
  EXPECT_THAT(Notes("section A\nchords: C F\np: */1\nplay A+2"),
              ElementsAre("0:50", "0:54", "0:57", "2:50", "2:55", "2:59"));
}

TEST(Score, NamesTheLineOfAMistake) {
  for (const auto& [line, complaint] : {std::pair{"p: C4/4 D4 E4", "test:4: the bar \"C4/4 D4 E4\" has 3 beats"},
                                        {"p: H4/1", "test:4: \"H4\" is not a note"},
                                        {"q: C4/1", "test:4: there is no player q"},
                                        {"p: 1/1", "test:4: p plays notes of chords"},
                                        {"chords: C | F | G\np: 1/1 | 5", "test:5: p has 2 bars"}}) {
    const std::string text = fmt::format("section A\n{}\nplay A", line);
    EXPECT_THAT([&] { Notes(text); }, ThrowsMessage<ContentError>(HasSubstr(complaint)));
  }
}

TEST(Orchestra, TheEndOfALoopRingsOnIntoItsStart) {
  const std::string text = "player p strings\nsection A\np: r/2 C4+G4\nplay A\n";
  const Samples loop = Perform(ReadScore(text, "test"));
  // Four beats last 2 s at the default tempo, and each frame has two samples.
  ASSERT_EQ(loop.size(), 2u * FramesIn(2));
  const std::size_t moment = 2 * FramesIn(0.02);
  // The section begins with a rest, so sound at the start can only be the ringing of the last
  // notes.
  EXPECT_NEAR(Decibels(loop, 0, moment), Decibels(loop, loop.size() - moment, loop.size()), 6);
  EXPECT_LT(Peak(loop), 0.9f);

  const Samples jingle = Perform(ReadScore(text + "once", "test"));
  // With "once" the ringing follows the end instead, which makes the piece longer and leaves its
  // start silent.
  EXPECT_GT(jingle.size(), loop.size());
  EXPECT_LT(Decibels(jingle, 0, moment), -70);
}

TEST(Music, TheSameScoreBakesToTheSameBytes) {
  TemporaryFolder content;
  content.Write("music/short.score", "player p strings\nsection A\np: C4/4 E4 G4 C5\nplay A\n");
  // Each call starts a new job on the same file, so nothing carries over within the job.
  const auto bake = [&] {
    Job job(content.Path(), "music/short.score");
    BakeMusic(job);
    return job.Outputs().at("sounds/music/short.ogg");
  };
  const std::string first = bake();
  EXPECT_TRUE(bake() == first) << "two bakes of one score differ";
  // Every page's checksum must still hold, or the game would skip the pages.
  const std::string file = content.Write("short.ogg", first);
  EXPECT_EQ(SoundFile(file).Frames(), FramesIn(2));
}

}  // namespace
}  // namespace vantora::bake
