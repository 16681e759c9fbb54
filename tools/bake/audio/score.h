#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantora::bake {

/// A piece of music with every repeat, pattern and chord worked out into notes. Keys, programs and levels are MIDI's.
struct Score {
  struct Player {
    std::string name;
    int program = 0;
    int drum_key = 0;  ///< Not 0 for one that plays a single drum of the orchestra's kit.
    int volume = 100;
    int pan = 0;  ///< -64 is left, 63 right.
    int reverb = 60;
    int shift = 0;  ///< Semitones added to written notes.
    int low = 48;   ///< The bottom of the octave in which it plays chords and their roots.
  };

  struct Note {
    int player = 0;
    double start = 0;  ///< Seconds.
    double length = 0;
    int key = 0;
    int velocity = 0;
  };

  std::vector<Player> players;
  std::vector<Note> notes;
  double length = 0;
  bool loop = true;
  float loudness = -20;
};

/// Reads the notation that docs/sound.md describes. Throws `ContentError` with "file:line: reason".
Score ReadScore(std::string_view text, const std::string& file);

}  // namespace vantora::bake
