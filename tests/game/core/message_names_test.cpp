#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/world/type.h"
#include "support/source_tree.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

// Content's message names are checked when it is baked; these tests do the same for the names that the code sends. A
// name is a literal handed to a call that sends a message, and each call that takes a `MessageName` is in one of the
// two tables below, so that a new way of sending cannot slip past.

/// Calls that send, and which of their arguments is the message.
const std::map<std::string, int> kSenders = {
    {"Send", 0},           {"Broadcast", 0},         {"Call", 0}, {"Notify", 1}, {"SendToAll", 1},
    {"BroadcastToAll", 1}, {"SwitchRecursively", 1},
};
/// Calls that take a `MessageName` that is no message: the ones that describe handlers, find them, or name routines.
const std::set<std::string> kNotSenders = {"Message", "AddMethod", "FindMethod", "StartRoutine", "StopRoutines"};
/// Sent, without asking for a receiver, for scenes that may want them: none of the game's classes answers them.
const std::set<std::string> kForScenes = {
    "OnJointBreak",           // a joint gave way
    "OnGameStartShowShop",    // to the shop object when a mission opens with the pre-flight shop
    "OnMenuPageDeactivated",  // to a page of the menu, as it goes
    "OnNextButtonClick",      // to a page of the menu, on NEXT
    "OnObjectDestroy",        // from a boss's third broken part to its parent
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<fs::path> SourcesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == ".h" || entry.path().extension() == ".cpp") files.push_back(entry.path());
  }
  return files;
}

/// The arguments of the call whose parenthesis opens at `open`, each as written.
std::vector<std::string> Arguments(const std::string& code, std::size_t open) {
  std::vector<std::string> arguments(1);
  int depth = 0;
  for (std::size_t i = open + 1; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') {
      const std::size_t end = code.find('"', i + 1);
      arguments.back() += code.substr(i, end - i + 1);
      i = end;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if ((c == ')' || c == '}' || c == ']') && depth-- == 0) break;
    if (c == ',' && depth == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += c;
    }
  }
  return arguments;
}

/// The names that `code` hands as a literal, or as either literal of a choice, to a call that sends a message, and
/// those that it makes into a `MessageName` itself. `Call` counts only as a component's method, not as a function of
/// some class that happens to share the name.
std::vector<std::string> SentNames(const std::string& code) {
  static const std::regex kCall(R"((\.|->|::|\b)(\w+)\()");
  static const std::regex kLiteral(R"re(^\s*"([^"]*)"\s*$)re");
  static const std::regex kChoice(R"re(^[^"]*\?\s*"([^"]*)"\s*:\s*"([^"]*)"\s*$)re");
  static const std::regex kMade(R"re(\bMessageName\("([^"]*)"\))re");
  std::vector<std::string> names;
  for (auto match = std::sregex_iterator(code.begin(), code.end(), kCall); match != std::sregex_iterator(); ++match) {
    const auto sender = kSenders.find((*match)[2]);
    if (sender == kSenders.end() || (sender->first == "Call" && (*match)[1] == "::")) continue;
    const std::vector<std::string> arguments = Arguments(code, match->position() + match->length() - 1);
    if (std::ssize(arguments) <= sender->second) continue;
    std::smatch found;
    if (std::regex_match(arguments[sender->second], found, kLiteral)) {
      names.push_back(found[1]);
    } else if (std::regex_match(arguments[sender->second], found, kChoice)) {
      names.insert(names.end(), {found[1], found[2]});
    }
  }
  for (auto made = std::sregex_iterator(code.begin(), code.end(), kMade); made != std::sregex_iterator(); ++made) {
    names.push_back((*made)[1]);
  }
  return names;
}

/// The functions that a header declares with a parameter of type `MessageName`.
std::vector<std::string> TakersOfNames(const std::string& header) {
  static const std::regex kDeclaration(R"((\w+)\([^()]*\bMessageName\b[^()]*\))");
  std::vector<std::string> takers;
  for (auto match = std::sregex_iterator(header.begin(), header.end(), kDeclaration); match != std::sregex_iterator();
       ++match) {
    takers.push_back((*match)[1]);
  }
  return takers;
}

bool SomeClassHandles(std::string_view name) {
  const MessageName message(name);
  for (const TypeInfo* type : TypeInfo::All()) {
    if (type->FindMethod(message)) return true;
  }
  return false;
}

TEST(MessageNamesTest, FindsTheLiteralsHandedToEveryKindOfSender) {
  const struct {
    std::string code;
    std::vector<std::string> names;
  } cases[] = {
      {R"(GetObject().Send("OnDamgae");)", {"OnDamgae"}},
      {R"(player->Broadcast("OnHit", Vec3(1, 2, 3), Receiver::kRequired);)", {"OnHit"}},
      {R"(component.Call("OnGo"); StoreRequest::Call("count");)", {"OnGo"}},
      {R"(UiInputCamera::Notify(Find("a, b"), "OnPress", true);)", {"OnPress"}},
      {R"(SendToAll(objects, "OnSetAttackTime", {1, 2}); BroadcastToAll(objects, "OnSet", x);)",
       {"OnSetAttackTime", "OnSet"}},
      {R"(Send(on ? "OnA" : "OnB"); Send(on ? MessageName("OnC") : MessageName("OnD"));)",
       {"OnA", "OnB", "OnC", "OnD"}},
      {R"(Send(name); Send(fmt::format("On{}", kind)); Send(Name("OnE"));)", {}},
  };
  for (const auto& [code, names] : cases) EXPECT_THAT(SentNames(code), UnorderedElementsAreArray(names)) << code;
}

TEST(MessageNamesTest, EveryCallThatTakesAMessageNameIsKnown) {
  EXPECT_THAT(TakersOfNames("bool Send(MessageName name, const Argument& argument = {});"), ElementsAre("Send"));
  for (const fs::path& file : SourcesBelow(SourceTree() + "/src")) {
    if (file.extension() != ".h") continue;
    for (const std::string& taker : TakersOfNames(ReadFile(file))) {
      EXPECT_TRUE(kSenders.contains(taker) || kNotSenders.contains(taker))
          << file << ": " << taker << " takes a message name; say whether it sends one";
    }
  }
}

TEST(MessageNamesTest, EveryNameThatTheCodeSendsHasAHandler) {
  EXPECT_FALSE(SomeClassHandles("OnDamgae"));
  std::vector<std::string> unhandled;
  std::set<std::string> sent;
  for (const fs::path& file : SourcesBelow(SourceTree() + "/src")) {
    for (const std::string& name : SentNames(ReadFile(file))) {
      sent.insert(name);
      if (!SomeClassHandles(name) && !kForScenes.contains(name)) {
        unhandled.push_back(fmt::format("{}: {}", file.string(), name));
      }
    }
  }
  EXPECT_THAT(unhandled, IsEmpty());
  for (const std::string& name : kForScenes) EXPECT_TRUE(sent.contains(name)) << name << " is no longer sent";
}

}  // namespace
}  // namespace vantora
