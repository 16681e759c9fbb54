/*
 * Turns the words of a score into keys, programs, chords and timed strokes. A Phrase is fed one
 * bar after another and carries its dynamic, its last length and its count of bars along, so the
 * order of the calls decides what a word means and when it sounds. Figures stay as text in a
 * stroke until Chord::Keys resolves them against a chord. A word that cannot be read throws a
 * NotationError.
 */
#include "bake/audio/notation.h"

#include <algorithm>
#include <map>

#include <fmt/core.h>

#include "engine/base/text.h"

namespace vantora::bake {
namespace {

using Table = std::map<std::string_view, int>;

const Table kPrograms = {
    {"piano", 0},          {"harpsichord", 6}, {"celesta", 8},  {"glockenspiel", 9}, {"vibraphone", 11},
    {"marimba", 12},       {"xylophone", 13},  {"bells", 14},   {"organ", 19},       {"accordion", 21},
    {"guitar", 24},        {"violin", 40},     {"viola", 41},   {"cello", 42},       {"contrabass", 43},
    {"tremolo", 44},       {"pizzicato", 45},  {"harp", 46},    {"timpani", 47},     {"strings", 48},
    {"slow_strings", 49},  {"choir", 52},      {"trumpet", 56}, {"trombone", 57},    {"tuba", 58},
    {"muted_trumpet", 59}, {"horn", 60},       {"brass", 61},   {"oboe", 68},        {"english_horn", 69},
    {"bassoon", 70},       {"clarinet", 71},   {"piccolo", 72}, {"flute", 73},       {"shakuhachi", 77},
    {"shamisen", 106},     {"koto", 107},      {"taiko", 116}};

const Table kDrums = {{"bass_drum", 36}, {"rim", 37},     {"snare", 38},     {"castanets", 39}, {"tambourine", 54},
                      {"crash", 57},     {"cymbals", 59}, {"woodblock", 76}, {"triangle", 81}};

const Table kDynamics = {{"pp", 40}, {"p", 54}, {"mp", 69}, {"mf", 84}, {"f", 99}, {"ff", 114}};

// The key is what remains of a chord's word after its root. A place in the list answers to a
// figure: "5" repeats the fifth where the third would be, and the sixth chords put their sixth in
// the place of the seventh.
const std::map<std::string_view, std::vector<int>> kChordKinds = {
    {"", {0, 4, 7}},     {"m", {0, 3, 7}},     {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},  {"maj7", {0, 4, 7, 11}},
    {"6", {0, 4, 7, 9}}, {"m6", {0, 3, 7, 9}}, {"dim", {0, 3, 6}},   {"dim7", {0, 3, 6, 9}}, {"m7b5", {0, 3, 6, 10}},
    {"aug", {0, 4, 8}},  {"sus2", {0, 2, 7}},  {"sus4", {0, 5, 7}},  {"5", {0, 7, 7}}};

// Slightly more than one step of the dynamics: "mf!" is 84 + 16 = 100, next to 99 for "f". "ff!"
// gives 130, as nothing here limits a velocity to 127.
constexpr int kAccent = 16;
constexpr double kLegato = 0.97;
constexpr double kStaccato = 0.5;

[[noreturn]] void Refuse(std::string_view word, std::string_view what) {
  throw NotationError(fmt::format("\"{}\" is not {}", word, what));
}

bool TakeSuffix(std::string_view& word, char suffix) {
  if (!word.ends_with(suffix)) return false;
  word.remove_suffix(1);
  return true;
}

/// Takes a letter and its accidental off the front, as semitones above C.
int TakeNoteName(std::string_view& word) {
  // The place of a letter in the string is its distance from C: E is 4, F is 5. The dots fill the
  // places between, so a dot itself has to be refused.
  const std::size_t step = word.empty() ? word.npos : std::string_view("C.D.EF.G.A.B").find(word.front());
  if (step == word.npos || word.front() == '.') Refuse(word, "a note");
  word.remove_prefix(1);
  // One semitone up or down, without wrapping: "Cb" is -1 and "B#" is 12, which keeps them beside
  // the right octave in ReadKey.
  const int accidental = word.starts_with('#') - word.starts_with('b');
  if (accidental != 0) word.remove_prefix(1);
  return static_cast<int>(step) + accidental;
}

/// "4" is a beat, "4." half as long again, "8t" a third of one.
double ReadLength(std::string_view word) {
  // "2." is 4 / 2 * 1.5 = 3 beats and "8t" is 4 / 8 * 2 / 3 = 1/3.
  const double factor = TakeSuffix(word, '.') ? 1.5 : TakeSuffix(word, 't') ? 2.0 / 3 : 1;
  const int division = ParseNumber<int>(word).value_or(0);
  if (division <= 0) Refuse(word, "a length");
  return 4.0 / division * factor;
}

// Moves a pitch by octaves into low to low + 11. The remainder is taken twice because % keeps the
// sign: for pitch 0 and low 50 it gives -2, then 10, so the key is 60.
int FoldedAbove(int pitch, int low) { return low + ((pitch - low) % 12 + 12) % 12; }

}  // namespace

std::vector<std::string_view> Words(std::string_view text) {
  // Repeated spaces leave empty words, which are dropped. The words are views, so the text must
  // outlive them.
  std::vector<std::string_view> words = Split(text, ' ');
  std::erase(words, "");
  return words;
}

int ReadKey(std::string_view word) {
  std::string_view rest = word;
  const int name = TakeNoteName(rest);
  const int octave = ParseNumber<int>(rest).value_or(-1);
  if (octave < 0 || octave > 8) Refuse(word, "a note with its octave, such as F#4");
  // "F#4" is 6 + 12 * 5 = 66. The limits on the octave keep the keys between 11 and 120.
  return name + 12 * (octave + 1);
}

int ReadProgram(std::string_view instrument) {
  if (kPrograms.contains(instrument)) return kPrograms.at(instrument);
  const int program = ParseNumber<int>(instrument).value_or(-1);
  if (program < 0 || program > 127) Refuse(instrument, "an instrument");
  return program;
}

std::optional<int> ReadDrum(std::string_view instrument) {
  return kDrums.contains(instrument) ? std::optional(kDrums.at(instrument)) : std::nullopt;
}

Chord Chord::Read(std::string_view word) {
  std::vector<std::string_view> halves = Split(word, '/');
  Chord chord;
  // Reading the root also takes it off the word, so that only the kind is left to look up below:
  // "Gm7/Bb" leaves "m7", and nothing of the bass.
  chord.root = TakeNoteName(halves.front());
  chord.bass = halves.size() > 1 ? TakeNoteName(halves[1]) : chord.root;
  if (!kChordKinds.contains(halves.front()) || (halves.size() > 1 && !halves.back().empty())) Refuse(word, "a chord");
  chord.intervals = kChordKinds.at(halves.front());
  return chord;
}

std::vector<int> Chord::Keys(std::string_view figure, int low) const {
  if (figure == "0") return {FoldedAbove(bass, low)};
  if (figure == "*") {
    std::vector<int> keys;
    // Each note is folded by itself, so the keys need not ascend: Dm from 65 gives 74, 65, 69.
    for (const int interval : intervals) keys.push_back(FoldedAbove(root + interval, low));
    return keys;
  }
  const int degree = ParseNumber<int>(figure).value_or(0) - 1;
  if (degree < 0 || degree > 14 || degree % 7 % 2 != 0)
    Refuse(figure, "a note of a chord: 0, 1, 3, 5, 7, 8, 10, 12, 14, 15 or *");
  const std::size_t place = degree % 7 / 2;
  // Every second degree is a chord note, and seven degrees make an octave. For Dm from 60, "10" is
  // degree 9: an octave and the third, 62 + 12 + 3 = 77. A "7" on a chord of three notes becomes
  // the root an octave up.
  return {FoldedAbove(root, low) + 12 * (degree / 7) + (place < intervals.size() ? intervals[place] : 12)};
}

bool Phrase::TakeDynamic(std::string_view word) {
  if (!kDynamics.contains(word)) return false;
  m_velocity = kDynamics.at(word);
  return true;
}

void Phrase::AddBar(std::string_view bar) {
  double beats = 0;
  for (const std::string_view word : Words(bar)) {
    if (TakeDynamic(word)) continue;
    if (word == "-") {
      beats += m_beats_per_bar;
    } else {
      AddStroke(word, m_bars * m_beats_per_bar + beats);
      // AddStroke may have just changed the length, so it is added only afterwards, for rests and
      // ties as well.
      beats += m_length;
    }
  }
  // Triplets do not add up exactly in binary, hence the tolerance.
  if (std::abs(beats - m_beats_per_bar) > 1e-6) {
    throw NotationError(
        fmt::format("the bar \"{}\" has {:g} beats instead of {:g}", Trim(bar), beats, m_beats_per_bar));
  }
  ++m_bars;
}

void Phrase::AddStroke(std::string_view word, double start) {
  // Suffixes come off from the end, so the accent is written last, as in "D4/8'!".
  const int velocity = m_velocity + (TakeSuffix(word, '!') ? kAccent : 0);
  const double gate = TakeSuffix(word, '\'') ? kStaccato : kLegato;
  if (const std::size_t slash = word.find('/'); slash != word.npos) {
    m_length = ReadLength(word.substr(slash + 1));
    word = word.substr(0, slash);
  }
  if (word == "r") return;
  if (word == "~") {
    if (m_strokes.empty()) throw NotationError("a tie has no note before it");
    // Starts count from the beginning of the phrase, so a tie can cross a bar line: a note from
    // beat 3, tied at beat 4 for 2 beats, lasts 4 + 2 - 3 = 3.
    m_strokes.back().length = start + m_length - m_strokes.back().start;
    return;
  }
  Stroke& stroke = m_strokes.emplace_back(Stroke{start, m_length, gate, velocity, {}, {}});
  for (const std::string_view pitch : Split(word, '+')) {
    // An empty pitch, as in "D4+", goes to ReadKey to be refused.
    if (pitch.empty() || std::isalpha(static_cast<unsigned char>(pitch.front()))) {
      stroke.keys.push_back(ReadKey(pitch));
    } else {
      stroke.figures.emplace_back(pitch);
    }
  }
}

void Phrase::AddDrumBar(std::string_view bar, int key) {
  constexpr int kGhost = -26;
  constexpr double kRollStroke = 1.0 / 8;
  // The marks are gathered first because the length of a step depends on how many the whole bar
  // has. Each keeps the velocity in force where it was written.
  std::vector<std::pair<char, int>> marks;
  for (const std::string_view word : Words(bar)) {
    if (TakeDynamic(word)) continue;
    if (word.find_first_not_of("Xxoz.-") != word.npos) Refuse(word, "made of X, x, o, z and .");
    for (const char mark : word)
      marks.emplace_back(mark, m_velocity + (mark == 'X' ? kAccent : mark == 'x' ? 0 : kGhost));
  }
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const auto [mark, velocity] = marks[i];
    if (mark == '.' || mark == '-') continue;
    const double step = m_beats_per_bar / marks.size();
    // A roll on a step of half a beat is 0.5 / (1/8) = 4 strokes, and never fewer than two.
    const int strokes = mark == 'z' ? std::max(static_cast<int>(step / kRollStroke), 2) : 1;
    for (int k = 0; k < strokes; ++k) {
      const double start = m_bars * m_beats_per_bar + (i + static_cast<double>(k) / strokes) * step;
      m_strokes.push_back({start, step / strokes, 1, velocity, {key}, {}});
    }
  }
  ++m_bars;
}

}  // namespace vantora::bake
