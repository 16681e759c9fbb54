/*
 * Turns the text of a score into a flat list of notes timed in seconds. Lines are read from the
 * top and kept as state: players, patterns, the tempo, and sections whose bars stay plain text. A
 * play line makes sense of them: it reads the section's chords, then turns each player's bars into
 * strokes in beats and appends these as notes after what was played before. So players, patterns
 * and sections must stand above the lines that use them. A NotationError comes out as a
 * ContentError with the file and m_line.
 */
#include "bake/audio/score.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/core.h>

#include "bake/audio/notation.h"
#include "engine/base/text.h"
#include "engine/world/asset.h"

namespace vantora::bake {
namespace {

using Arguments = std::vector<std::string_view>;

constexpr std::string_view kChordLine = "chords";
// In beats. Shorter pieces of a stroke are taken for rounding errors and dropped.
constexpr double kInstant = 1e-6;

struct Bar {
  std::string text;
  // Where the bar was written, for errors found when it is played.
  int line;
};

struct Section {
  std::map<std::string, std::vector<Bar>, std::less<>> lines;  ///< By player.
  std::set<std::string, std::less<>> restated;                 ///< Those that it no longer takes from its model.
  // As in force when the section was opened; a later tempo line does not reach it.
  double tempo;
  double beats_per_bar;
};

// A chord and the beat, counted from the start of the pass, from which it holds.
struct ChordChange {
  double start;
  Chord chord;
};

/// One playing of a section.
struct Pass {
  const Section& section;
  int transposition;
  int bars = 0;
  std::vector<ChordChange> chords{};
};

// Both bounds are allowed. The test is put as a negation so that NaN, which fails these
// comparisons, is refused too.
template <class Number>
Number ReadNumber(std::string_view word, Number low, Number high) {
  const std::optional<Number> number = ParseNumber<Number>(word);
  if (!number || !(*number >= low && *number <= high)) {
    throw NotationError(fmt::format("\"{}\" is not a number from {} to {}", word, low, high));
  }
  return *number;
}

class ScoreReader {
 public:
  // Can be called once, since it moves the score out. The try covers the whole body, so a
  // NotationError thrown at any depth is given the line in m_line.
  Score Read(std::string_view text, const std::string& file) try {
    int number = 0;
    for (std::string_view line : Split(text, '\n')) {
      m_line = ++number;
      line = Trim(line.substr(0, line.find("//")));
      if (!line.empty()) ReadLine(line);
    }
    if (m_score.notes.empty()) throw NotationError("nothing is played: it needs a line such as \"play A B\"");
    return std::move(m_score);
  } catch (const NotationError& error) {
    throw ContentError(fmt::format("{}:{}: {}", file, m_line, error.what()));
  }

 private:
  void ReadLine(std::string_view line) {
    if (const std::size_t colon = line.find(':'); colon != line.npos) {
      return AddBars(line.substr(0, colon), line.substr(colon + 1));
    }
    Arguments words = Words(line);
    const std::string_view command = words.front();
    words.erase(words.begin());
    if (command == "once" && words.empty()) {
      m_score.loop = false;
    } else if (command == "tempo" && words.size() == 1) {
      m_tempo = ReadNumber(words[0], 20.0, 400.0);
    } else if (command == "beats" && words.size() == 1) {
      m_beats_per_bar = ReadNumber(words[0], 1.0, 16.0);
    } else if (command == "loudness" && words.size() == 1) {
      m_score.loudness = ReadNumber(words[0], -60.f, 0.f);
    } else if (command == "player" && words.size() >= 2) {
      AddPlayer(words);
    } else if (command == "pattern" && words.size() >= 2) {
      m_patterns[std::string(words[0])] = Expand({words[1].data(), line.data() + line.size()});
    } else if (command == "section" && (words.size() == 1 || (words.size() == 3 && words[1] == "like"))) {
      OpenSection(words);
    } else if (command == "play") {
      for (const std::string_view word : words) Play(word);
    } else {
      throw NotationError(fmt::format("\"{}\" is not understood", line));
    }
  }

  void AddPlayer(const Arguments& words) {
    if (FindPlayer(words[0])) throw NotationError(fmt::format("there are two players called {}", words[0]));
    Score::Player& player = m_score.players.emplace_back(Score::Player{std::string(words[0])});
    // A drum's name is tried first, and what is not one is read as a program.
    player.drum_key = ReadDrum(words[1]).value_or(0);
    if (player.drum_key == 0) player.program = ReadProgram(words[1]);
    for (std::size_t i = 2; i < words.size(); ++i) {
      const Arguments setting = Split(words[i], '=');
      const std::string_view name = setting.size() == 2 ? setting[0] : "";
      if (name == "volume") {
        player.volume = ReadNumber(setting[1], 0, 127);
      } else if (name == "pan") {
        player.pan = ReadNumber(setting[1], -64, 63);
      } else if (name == "reverb") {
        player.reverb = ReadNumber(setting[1], 0, 127);
      } else if (name == "shift") {
        player.shift = ReadNumber(setting[1], -48, 48);
      } else if (name == "low") {
        player.low = ReadKey(setting[1]);
      } else {
        throw NotationError(fmt::format("\"{}\" is not one of volume=, pan=, reverb=, shift= and low=", words[i]));
      }
    }
  }

  const Score::Player* FindPlayer(std::string_view name) const {
    const auto found = std::ranges::find(m_score.players, name, &Score::Player::name);
    return found == m_score.players.end() ? nullptr : &*found;
  }

  const Section& FindSection(std::string_view name) const {
    const auto found = m_sections.find(name);
    if (found == m_sections.end()) throw NotationError(fmt::format("there is no section {} above", name));
    return found->second;
  }

  void OpenSection(const Arguments& words) {
    Section section{{}, {}, m_tempo, m_beats_per_bar};
    // The model's bars are copied, but its tempo and beats are not. With restated still empty, a
    // player's first line here replaces the copy.
    if (words.size() == 3) section.lines = FindSection(words[2]).lines;
    const auto [place, added] = m_sections.emplace(words[0], std::move(section));
    if (!added) throw NotationError(fmt::format("there are two sections called {}", words[0]));
    // A map's elements stay where they are when others are added, so the pointer holds.
    m_section = &place->second;
  }

  // A pattern is stored already expanded, so one look-up is enough and none can contain itself.
  std::string Expand(std::string_view text) const {
    std::string expanded;
    for (std::string_view word : Words(text)) {
      if (word.starts_with('@')) {
        const auto pattern = m_patterns.find(word.substr(1));
        if (pattern == m_patterns.end()) throw NotationError(fmt::format("there is no pattern {} above", word));
        word = pattern->second;
      }
      expanded.append(word).append(" ");
    }
    return expanded;
  }

  void AddBars(std::string_view names, std::string_view text) {
    if (!m_section) throw NotationError("notes must be inside a section");
    const std::string expanded = Expand(text);
    for (const std::string_view name : Words(names)) {
      if (name != kChordLine && !FindPlayer(name))
        throw NotationError(fmt::format("there is no player {} above", name));
      std::vector<Bar>& bars = m_section->lines[std::string(name)];
      // The first line for a player in this section drops the bars taken from the model; further
      // lines add to it. After "section B like A", the lines "x: c | d" and "x: e" give x three
      // bars.
      if (m_section->restated.emplace(name).second) bars.clear();
      for (const std::string_view piece : Split(expanded, '|')) {
        const std::string_view bar = Trim(piece);
        if (bar == "%" && bars.empty()) throw NotationError("% has no bar before it");
        // Empty pieces are skipped, so a line may begin or end with a bar line. "c | % | %"
        // becomes three bars of c.
        if (!bar.empty()) bars.push_back({bar == "%" ? bars.back().text : std::string(bar), m_line});
      }
    }
  }

  /// "A", "A+2" (semitones up), "A*2" (twice), "A-3*2".
  void Play(std::string_view word) {
    const std::size_t star = word.find('*');
    const int times = star == word.npos ? 1 : ReadNumber(word.substr(star + 1), 1, 64);
    word = word.substr(0, star);
    const std::size_t sign = word.find_first_of("+-");
    Pass pass{FindSection(word.substr(0, sign)), sign == word.npos ? 0 : ReadNumber(word.substr(sign), -24, 24)};
    for (const auto& [name, bars] : pass.section.lines) pass.bars = std::max(pass.bars, static_cast<int>(bars.size()));

    // Reading bars moves m_line to their lines; it is put back so that the next word is blamed on
    // the play line.
    const int play_line = m_line;
    ReadChords(pass);
    for (int i = 0; i < times; ++i) {
      for (const Score::Player& player : m_score.players) Perform(pass, player);
      // Added after all players, as AddNote counts from the length so far. Four bars of 4 beats at
      // tempo 120 add 4 * 4 * 60 / 120 = 8 seconds.
      m_score.length += pass.bars * pass.section.beats_per_bar * 60 / pass.section.tempo;
    }
    m_line = play_line;
  }

  /// Each bar of a line for the whole of a pass. A line shorter than the section goes round.
  template <class Action>
  void ForEachBar(const Pass& pass, std::string_view name, Action action) {
    const auto line = pass.section.lines.find(name);
    if (line == pass.section.lines.end() || line->second.empty()) return;
    const std::vector<Bar>& bars = line->second;
    m_line = bars.back().line;
    // Two bars go round four times in a section of eight; three are refused.
    if (pass.bars % bars.size() != 0) {
      throw NotationError(
          fmt::format("{} has {} bars, which do not go into the section's {}", name, bars.size(), pass.bars));
    }
    for (int i = 0; i < pass.bars; ++i) {
      m_line = bars[i % bars.size()].line;
      action(bars[i % bars.size()].text, i);
    }
  }

  void ReadChords(Pass& pass) {
    ForEachBar(pass, kChordLine, [&](std::string_view bar, int index) {
      const Arguments words = Words(bar);
      for (std::size_t i = 0; i < words.size(); ++i) {
        const Chord chord = Chord::Read(words[i]).Transposed(pass.transposition);
        // The words share the bar evenly: in the second bar of 4 beats, two chords start at beats
        // 4 and 6.
        const double start = (index + static_cast<double>(i) / words.size()) * pass.section.beats_per_bar;
        // A chord that is merely repeated makes no change, so held figures are not struck again.
        if (pass.chords.empty() || pass.chords.back().chord != chord) pass.chords.push_back({start, chord});
      }
    });
  }

  void Perform(const Pass& pass, const Score::Player& player) {
    Phrase phrase(pass.section.beats_per_bar);
    ForEachBar(pass, player.name, [&](std::string_view bar, int) {
      if (player.drum_key != 0) {
        phrase.AddDrumBar(bar, player.drum_key);
      } else {
        phrase.AddBar(bar);
      }
    });
    for (const Stroke& stroke : phrase.Strokes()) {
      // A drum's key picks the drum, so it must not move. Figures follow chords that were
      // transposed already, and the player's shift does not reach them.
      const int shift = player.drum_key != 0 ? 0 : player.shift + pass.transposition;
      for (const int key : stroke.keys) AddNote(pass, player, stroke, key + shift);
      if (!stroke.figures.empty()) FollowChords(pass, player, stroke);
    }
  }

  /// A figure that is held across a change of chord is struck again there.
  void FollowChords(const Pass& pass, const Score::Player& player, const Stroke& stroke) {
    if (pass.chords.empty())
      throw NotationError(fmt::format("{} plays notes of chords, but the section has none", player.name));
    for (auto change = pass.chords.begin(); change != pass.chords.end(); ++change) {
      double end = stroke.start + stroke.length;
      if (change + 1 != pass.chords.end()) end = std::min(end, change[1].start);
      Stroke piece = stroke;
      piece.start = std::max(stroke.start, change->start);
      piece.length = end - piece.start;
      // Chords that do not overlap the stroke give a length of 0 or less. A stroke from beat 3 to
      // 5 with a change at 4 gives pieces from 3 to 4 and from 4 to 5.
      if (piece.length < kInstant) continue;
      // Figures may share a key, which is then struck once.
      std::set<int> keys;
      for (const std::string& figure : stroke.figures) {
        for (const int key : change->chord.Keys(figure, player.low)) keys.insert(key);
      }
      for (const int key : keys) AddNote(pass, player, piece, key);
    }
  }

  void AddNote(const Pass& pass, const Score::Player& player, const Stroke& stroke, int key) {
    if (key < 0 || key > 127)
      throw NotationError(fmt::format("{} is taken out of every instrument's range", player.name));
    const double beat = 60 / pass.section.tempo;
    // The index comes from the player's address, so the reference must be into m_score.players,
    // not to a copy.
    m_score.notes.push_back({static_cast<int>(&player - m_score.players.data()), m_score.length + stroke.start * beat,
                             stroke.length * stroke.gate * beat, key, std::min(stroke.velocity, 127)});
  }

  Score m_score;
  std::map<std::string, Section, std::less<>> m_sections;
  std::map<std::string, std::string, std::less<>> m_patterns;
  Section* m_section = nullptr;
  double m_tempo = 120;
  double m_beats_per_bar = 4;
  int m_line = 0;  ///< The one to blame.
};

}  // namespace

Score ReadScore(std::string_view text, const std::string& file) { return ScoreReader().Read(text, file); }

}  // namespace vantora::bake
