/*
 * Plays a text script against the game. Each line is split into words, matched with a table row by
 * its first word and its number of words, and carried out through the playthrough or straight on
 * the input feed. Commands that need time to pass run frames themselves; the others act at once
 * and leave the frames to later lines. The first failure ends the script with an error that tells
 * where it happened.
 */
#include "drive/script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <set>
#include <sstream>

#include "drive/finder.h"
#include "drive/mission_start.h"
#include "drive/playthrough.h"
#include "drive/values.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

using Words = std::vector<std::string>;

/// Split at spaces, except inside double quotes. A word that starts with "#" begins a comment.
Words WordsOf(const std::string& line) {
  Words words;
  std::istringstream stream(line);
  // The peek sees the raw character, so a quoted "#1" is still a word, and so is a#b, where the
  // sign is not at the start.
  for (std::string word; (stream >> std::ws).peek() != '#' && stream >> std::quoted(word);) words.push_back(word);
  return words;
}

float Number(const std::string& word) {
  const auto number = ParseNumber<float>(word);
  if (!number) throw ScriptError(fmt::format("\"{}\" is not a number", word));
  return *number;
}

int Frames(const std::string& word) {
  // Takes seconds with an "s" and frames without: "1.5s" and "90" both give 90.
  return RoundToInt(word.ends_with('s') ? Number(word.substr(0, word.size() - 1)) * Playthrough::kFramesPerSecond
                                        : Number(word));
}

bool IsOn(const std::string& word) {
  if (word != "on" && word != "off") throw ScriptError("expected on or off");
  return word == "on";
}

Key KeyNamed(const std::string& name) {
  const auto key = ParseEnum<Key>(name);
  if (!key) throw ScriptError(fmt::format("there is no key \"{}\"", name));
  return *key;
}

/// In pixels, or with "%" in hundredths of the screen.
Vec2 Point(const std::string& x, const std::string& y) {
  const auto along = [](const std::string& word, float size) {
    // On a screen 1280 wide, "50%" gives 640 and "50" gives 50.
    return word.ends_with('%') ? Number(word.substr(0, word.size() - 1)) / 100 * size : Number(word);
  };
  return {along(x, Screen::Size().x), along(y, Screen::Size().y)};
}

/// Where a pointer reaches the widget of that name.
Vec2 PointOn(const std::string& name) {
  // Holds the reason for the last candidate that was on the screen but could not be reached. It
  // keeps this first text if none got that far.
  std::string problem = "there is no visible widget " + name;
  for (const Object* object : FindAllByPath(name)) {
    const auto point = object->IsActive() ? UIInputCamera::ScreenPositionOf(*object) : std::nullopt;
    if (!point || !Rect{0, 0, Screen::Size().x, Screen::Size().y}.Contains(*point)) continue;
    const Ref<Object> topmost = UIInputCamera::Raycast(*point);
    // A hit on something inside the widget, such as its label, counts as reaching it. Several
    // objects may share the name, so a covered one does not end the search.
    if (topmost && topmost->IsWithin(*object)) return *point;
    problem = topmost ? name + " is covered by " + topmost->Path() : name + " cannot be pressed";
  }
  throw ScriptError(problem);
}

// Holds what must outlast a single line: the table of commands and the keys that the script keeps
// down.
class Commands {
 public:
  explicit Commands(Playthrough& playthrough) : m_play(playthrough) {}

  // Needs at least one word. Rows may share a first word, and the number of words then chooses
  // between them: "until" with 6 words waits for one comparison, with 10 for either of two. If no
  // count fits, the error shows the first row of that name.
  void Run(const Words& words) {
    if (words[0] == "if") return RunIf(words);
    std::string_view expected;
    for (const auto& [usage, action] : m_table) {
      const std::vector<std::string_view> form = Split(usage, ' ');
      if (form[0] != words[0]) continue;
      if (form.size() == words.size()) return action(words);
      if (expected.empty()) expected = usage;
    }
    if (!expected.empty()) throw ScriptError(fmt::format("expected: {}", expected));
    throw ScriptError(fmt::format("there is no command \"{}\"", words[0]));
  }

 private:
  /// Long enough for what reads input every other frame, and for a selection to move.
  static constexpr int kPressFrames = 2;
  /// Between a window's taking the focus back and the next repeat of a key that is held.
  static constexpr int kRepeatFrames = 2;
  /// Apart from the one that `tap` uses.
  static constexpr int kStreamFinger = 9;

  // Takes four frames in all, two down and two up, so that a press right after this one starts
  // from a released state.
  void Press(const std::function<void(bool down)>& set) {
    for (const bool down : {true, false}) {
      set(down);
      m_play.Step(kPressFrames);
    }
  }

  void PressKey(Key key) {
    Press([key](bool down) { InputFeed::SetKey(key, down); });
  }

  static void PlugInPad() {
    // A pad that is already there is left as it is.
    if (Input::JoystickNames().empty()) InputFeed::SetJoystickNames({"Gamepad"});
  }

  void PressPad(const std::string& button) {
    PlugInPad();
    // The pad's directions are axes, not keys: "Left" sets `DPadX` to -1 and then back to 0, while
    // "A" presses the key `PadA`.
    const bool sideways = button == "Left" || button == "Right";
    if (!sideways && button != "Up" && button != "Down") return PressKey(KeyNamed("Pad" + button));
    const float value = button == "Right" || button == "Up" ? 1 : -1;
    Press([&](bool down) { InputFeed::SetAnalog(sideways ? Analog::DPadX : Analog::DPadY, down ? value : 0); });
  }

  /// The keys that the script holds stay down while the window has no focus, as a player's fingers do.
  void Hold(Key key, bool down) {
    InputFeed::SetKey(key, down);
    if (down) {
      // Remembered so that `Focus` can press it again.
      m_held.insert(key);
    } else {
      m_held.erase(key);
    }
  }

  /// A window that takes the focus back hears of a key still held with its next repeat, which comes as a new press.
  void Focus() {
    InputFeed::RegainFocus();
    Frame::SetFocused(true);
    // These frames run with the focus back but before the held keys are pressed again, so the game
    // meets that gap as well.
    m_play.Step(kRepeatFrames);
    for (const Key key : m_held) InputFeed::SetKey(key, true);
  }

  void Click(const std::string& name) {
    InputFeed::MoveMouse(PointOn(name));
    PressKey(Key::MouseLeft);
  }

  void Tap(const std::string& name) {
    // Found once, before the finger goes down. The lift needs no position, so it still works if
    // the press hides or moves the widget.
    const Vec2 point = PointOn(name);
    Press([point](bool down) {
      if (down) {
        InputFeed::SetTouch(0, point);
      } else {
        InputFeed::LiftTouch(0);
      }
    });
  }

  // Reads three words from `at` on: the value's name, the operator and what to compare with. The
  // caller makes sure that they are there.
  static bool Holds(const Words& words, size_t at) {
    return Compare(ReadValue(words[at]), words[at + 1], words[at + 2]);
  }

  void Until(const Words& words, int frames) {
    // The condition is tested before any frame runs, so `expect`, which passes 0 frames, judges
    // the present state without stepping. On failure the value is read again for the message.
    if (!m_play.StepUntil([&] { return Holds(words, 1); }, frames))
      throw ScriptError(fmt::format("it is {}", ReadValue(words[1])));
  }

  /// Ends as soon as either comparison holds.
  void UntilEither(const Words& words, int frames) {
    // The table matches only the number of words, so the joining word is checked here. The second
    // comparison starts right after it, at word 5.
    if (words[4] != "or") throw ScriptError("expected: or");
    if (!m_play.StepUntil([&] { return Holds(words, 1) || Holds(words, 5); }, frames))
      throw ScriptError(fmt::format("they are {} and {}", ReadValue(words[1]), ReadValue(words[5])));
  }

  /// "if VALUE OP X" and then any other line, which runs only where the comparison holds.
  void RunIf(const Words& words) {
    // Four words for the condition and at least one for the command. Refusing a second "if" keeps
    // `Run` and this method from nesting further.
    if (words.size() < 5 || words[4] == "if") throw ScriptError("expected: if VALUE OP X COMMAND");
    // From "if lives > 0 key Space" it runs "key Space". Where the comparison fails the line is
    // passed over without an error, but a wrong command behind it also goes unnoticed until it
    // holds.
    if (Holds(words, 1)) Run(Words(words.begin() + 4, words.end()));
  }

  void Send(const Words& words, const Argument& argument) {
    const Ref<Object> object = FindByPath(words[1]);
    // A missing object and a message that nobody took give the same error.
    if (!object || !object->Send(words[2], argument)) throw ScriptError("nothing handled it");
  }

  // Does "preflight" and "takeoff" in one go, with the firepower raised in between. That step goes
  // by the open mission, so it has to come after `OpenMission`; a script that uses the two
  // separate commands does not get it.
  void Mission(const std::string& event_id) {
    OpenMission(m_play, event_id);
    GrantSuitableFirepower();
    CloseShop(m_play);
  }

  /// "stream key Space 10", "stream pad A 10", "stream touch X Y 10" or "stream off".
  void Stream(const Words& words) {
    if (words.size() == 2) {
      // "stream on" has the right number of words and would otherwise pass for a way to stop.
      if (IsOn(words[1])) throw ScriptError("expected: stream off");
      return m_play.SetStream(nullptr, 0);
    }
    if (words[1] == "touch") {
      // Worked out once, so a percentage goes by the screen's size now and does not follow a later
      // "resize".
      const Vec2 point = Point(words[2], words[3]);
      return m_play.SetStream(
          [point](bool down, FedAt at) {
            if (down) {
              InputFeed::SetTouch(kStreamFinger, point, at);
            } else {
              InputFeed::LiftTouch(kStreamFinger, at);
            }
          },
          Frames(words[4]));
    }
    if (words[1] != "key" && words[1] != "pad") throw ScriptError("expected: key, pad or touch");
    if (words[1] == "pad") PlugInPad();
    const Key key = KeyNamed(words[1] == "pad" ? "Pad" + words[2] : words[2]);
    // The key is captured by value because the playthrough keeps calling this long after the
    // method has returned. An interval under 3 frames is raised to 3 there, as the release comes
    // two frames after the press.
    m_play.SetStream([key](bool down, FedAt at) { InputFeed::SetKey(key, down, at); }, Frames(words[3]));
  }

  void Resize(const Words& words) { Screen::SetNativeSize(RoundToInt(Number(words[1])), RoundToInt(Number(words[2]))); }

  static void PushStick(const Words& words) {
    InputFeed::SetAnalog(Analog::LeftStickX, Number(words[1]));
    InputFeed::SetAnalog(Analog::LeftStickY, Number(words[2]));
  }

  Playthrough& m_play;
  // Changed by "hold" and "release" alone, so losing the focus does not empty it.
  std::set<Key> m_held;
  // Each usage text is both the pattern to match and the help shown in errors. Its first word must
  // be typed as it stands, and the others are placeholders of which only the number counts. The
  // indexes in an action follow the places in its text: in "until VALUE OP X within TIME" the time
  // is word 5. Two rows with the same first word need different lengths, or the later one is never
  // reached.
  const std::vector<std::pair<std::string_view, std::function<void(const Words&)>>> m_table = {
      {"wait TIME", [this](const Words& w) { m_play.Step(Frames(w[1])); }},
      {"stall TIME", [this](const Words& w) { m_play.Stall(Frames(w[1])); }},
      {"key KEY", [this](const Words& w) { PressKey(KeyNamed(w[1])); }},
      {"hold KEY", [this](const Words& w) { Hold(KeyNamed(w[1]), true); }},
      {"release KEY", [this](const Words& w) { Hold(KeyNamed(w[1]), false); }},
      {"type TEXT", [](const Words& w) { InputFeed::Type(w[1]); }},
      {"pad BUTTON", [this](const Words& w) { PressPad(w[1]); }},
      {"stick X Y", PushStick},
      {"mouse X Y", [](const Words& w) { InputFeed::MoveMouse(Point(w[1], w[2])); }},
      {"touch ID X Y", [](const Words& w) { InputFeed::SetTouch(ToInt(Number(w[1])), Point(w[2], w[3])); }},
      {"lift ID", [](const Words& w) { InputFeed::LiftTouch(ToInt(Number(w[1]))); }},
      {"tilt X Y Z",
       [](const Words& w) {
         InputFeed::SetAcceleration({Number(w[1]), Number(w[2]), Number(w[3])});
       }},
      {"click NAME", [this](const Words& w) { Click(w[1]); }},
      {"tap NAME", [this](const Words& w) { Tap(w[1]); }},
      {"minimise", [](const Words&) { Frame::SetAppPaused(true); }},
      {"restore", [](const Words&) { Frame::SetAppPaused(false); }},
      {"resize WIDTH HEIGHT", [this](const Words& w) { Resize(w); }},
      {"unfocus",
       [](const Words&) {
         // The keys in `m_held` are kept for "focus" to press again.
         InputFeed::LoseFocus();
         Frame::SetFocused(false);
       }},
      {"focus", [this](const Words&) { Focus(); }},
      {"until VALUE OP X within TIME", [this](const Words& w) { Until(w, Frames(w[5])); }},
      {"until VALUE OP X or VALUE OP X within TIME", [this](const Words& w) { UntilEither(w, Frames(w[9])); }},
      {"expect VALUE OP X", [this](const Words& w) { Until(w, 0); }},
      // At once, for a test that reads it while the game waits for its next line.
      {"print VALUE",
       [](const Words& w) {
         fmt::print("{} = {}\n", w[1], ReadValue(w[1]));
         std::fflush(stdout);
       }},
      {"set VALUE X", [](const Words& w) { WriteValue(w[1], w[2]); }},
      {"send PATH MESSAGE", [this](const Words& w) { Send(w, {}); }},
      {"send-number PATH MESSAGE X", [this](const Words& w) { Send(w, Number(w[3])); }},
      {"mission EVENT", [this](const Words& w) { Mission(w[1]); }},
      {"preflight EVENT", [this](const Words& w) { OpenMission(m_play, w[1]); }},
      {"takeoff", [this](const Words&) { CloseShop(m_play); }},
      {"pilot on|off", [this](const Words& w) { m_play.SetPilot(IsOn(w[1])); }},
      {"stream off", [this](const Words& w) { Stream(w); }},
      {"stream key|pad NAME EVERY", [this](const Words& w) { Stream(w); }},
      {"stream touch X Y EVERY", [this](const Words& w) { Stream(w); }},
      {"monkey TIME", [this](const Words& w) { m_play.StepMonkey(Frames(w[1])); }},
      {"shot FILE", [this](const Words& w) { m_play.Shoot(w[1]); }},
      {"draw on|off", [this](const Words& w) { m_play.SetDrawing(IsOn(w[1])); }},
      {"measure", [this](const Words&) { m_play.RestartMeasuring(); }},
  };
};

}  // namespace

void RunScript(std::istream& script, const std::string& name, Playthrough& playthrough) {
  // One object serves the whole script, so a key held on one line can be released on another.
  Commands commands(playthrough);
  int number = 0;
  for (std::string line; std::getline(script, line);) {
    // Counts blank lines and comments too, so that the number in an error is the one an editor
    // shows.
    ++number;
    const Words words = WordsOf(line);
    if (words.empty()) continue;
    try {
      commands.Run(words);
    } catch (const std::exception& failure) {
      // Reads like "name:3, frame 120: wait x: "x" is not a number". The frame count goes on
      // through "measure", which clears the timings but keeps it, so it tells the place in the
      // whole run.
      throw ScriptError(fmt::format("{}:{}, frame {}: {}: {}", name, number, playthrough.GetReport().frames, Trim(line),
                                    failure.what()));
    }
  }
}

}  // namespace vantora
