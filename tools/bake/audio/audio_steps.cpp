/*
 * Bakes the source of a job into sound files, choosing the way by its extension: a recording is
 * checked and copied, a recipe is synthesised take by take, and a score is read, performed and
 * encoded.
 */
#include "bake/audio/audio_steps.h"

#include "bake/audio/orchestra.h"
#include "bake/audio/synthesis.h"
#include "engine/audio/sound_file.h"

namespace vantora::bake {

namespace {

/// A recording goes out as it is, so it is opened here as the game would open it: a damaged one would only be
/// skipped there, without a word.
void CopyRecording(Job& job) {
  const std::string file = job.Locate(job.Source());
  try {
    const SoundFile sound(file);
  } catch (const ContentError& error) {
    std::string_view reason = error.what();
    // The reason may begin with the located path, which is cut off here. It is a view into the
    // error, so it is good only inside this handler.
    if (reason.starts_with(file + ": ")) reason.remove_prefix(file.size() + 2);
    job.Fail(fmt::format("cannot be read as a sound: {}", reason));
  }
  job.Write(job.Source(), job.Read(job.Source()));
}

}  // namespace

void BakeSound(Job& job) {
  if (job.Extension() == ".wav" || job.Extension() == ".ogg") return CopyRecording(job);
  if (job.Extension() != ".json") job.Fail("a sound is a .json recipe, a .wav or an .ogg");

  RecipeBook book(job);
  const Recipe own = book.Open(job.Source());
  // With "like", the sound comes from the other recipe, and this one only supplies the parameters
  // in "with".
  const Recipe model = own["like"] ? book.Open("sounds/" + own["like"].Text() + ".json") : own;
  const Recipe sound = model.WithParameters({own["with"]});
  const int takes = sound["takes"].Count(1, 1, 8);
  for (int take = 1; take <= takes; ++take) {
    // Three takes of "step" become step.wav, step.2.wav and step.3.wav.
    const std::string number = take > 1 ? fmt::format(".{}", take) : "";
    job.Write("sounds/" + job.Name() + number + ".wav", EncodeWav(Synthesize(sound.Variant(take))));
  }
  // This has to follow the takes, since synthesising them reads keys too.
  book.RejectUnusedKeys();
}

void BakeMusic(Job& job) {
  if (job.Extension() != ".score") job.Fail("music is written as a .score");
  if (!job.Exists(kSoundFont)) job.Fail(fmt::format("{} is missing; see packages.txt", kSoundFont));
  const std::string output = "sounds/music/" + job.Name() + ".ogg";
  job.Write(output, EncodeOgg(Perform(ReadScore(job.Read(job.Source()), job.Source())), output));
}

}  // namespace vantora::bake
