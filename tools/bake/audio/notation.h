#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The words and bars of a score. Times are in beats, which are quarter notes.

namespace vantora::bake {

/// Says what is wrong, but not where: the reader of the score adds that.
class NotationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<std::string_view> Words(std::string_view text);
/// "C4" is 60; "F#3", "Bb2".
int ReadKey(std::string_view word);
int ReadProgram(std::string_view instrument);
/// Nothing if that is no drum.
std::optional<int> ReadDrum(std::string_view instrument);

struct Chord {
  /// "Dm", "Bb", "A7", "Gsus4", "C/E".
  static Chord Read(std::string_view word);
  bool operator==(const Chord&) const = default;

  Chord Transposed(int semitones) const { return {root + semitones, bass + semitones, intervals}; }
  /// The keys that a figure stands for, where the root lies in the octave from `low`: "*" is the whole chord folded
  /// into that octave, "0" the bass, and "1" to "15" count up from the root as a scale does.
  std::vector<int> Keys(std::string_view figure, int low) const;

  int root = 0;  ///< Semitones above C.
  int bass = 0;
  std::vector<int> intervals;  ///< Root, third, fifth and perhaps seventh, in semitones.
};

/// What one player strikes at one moment.
struct Stroke {
  double start = 0;
  double length = 0;
  double gate = 1;  ///< The share of its length that it is held for.
  int velocity = 0;
  std::vector<int> keys;
  std::vector<std::string> figures;  ///< Of whatever chord holds at the time.
};

/// One player's line, read bar by bar.
class Phrase {
 public:
  explicit Phrase(double beats_per_bar) : m_beats_per_bar(beats_per_bar) {}

  /// "mf D4/4. F4/8 A4+D5/2"
  void AddBar(std::string_view bar);
  /// "f X..x x.o." The marks share the bar evenly.
  void AddDrumBar(std::string_view bar, int key);

  const std::vector<Stroke>& Strokes() const { return m_strokes; }

 private:
  bool TakeDynamic(std::string_view word);
  void AddStroke(std::string_view word, double start);

  double m_beats_per_bar;
  int m_bars = 0;
  double m_length = 1;  ///< A length, like a dynamic, holds until the next one.
  int m_velocity = 84;
  std::vector<Stroke> m_strokes;
};

}  // namespace vantora::bake
