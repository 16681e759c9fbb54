#include "engine/platform/stores.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/base/class_state.h"
#include "engine/base/log.h"
#include "engine/math/scalar.h"
#include "engine/platform/sqlite.h"
#include "engine/platform/store_file.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

/// Frames between attempts while the disk refuses.
constexpr int kRetryFrames = 120;

struct State {
  StoreFile::Contents contents;
  std::unique_ptr<StoreFile> file;
  std::string folder;
  bool flush_wanted = false;
  bool copy_wanted = false;
  bool failing = false;
  std::string problem;  ///< What the player is told while it fails.
  Stores::Refusal refusal;
  int frames_to_retry = 0;
};

State& TheState() {
  static State state;
  return state;
}

void CommitFrame() {
  if (--TheState().frames_to_retry > 0 && !Frame::QuitRequested()) return;
  TheState().frames_to_retry = Stores::Commit() ? 0 : kRetryFrames;
}

const bool kHooked = Frame::Hook(Phase::kCommit, CommitFrame);

/// Why the disk refused a commit, in the terms that tell the player what they can do about it.
Stores::Refusal RefusalOf(const std::exception& error) {
  const auto* refused = dynamic_cast<const SqlError*>(&error);
  const auto* system = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
  const bool full =
      refused ? refused->Fault() == SqlFault::kNoRoom
              : system && (system->code() == std::errc::no_space_on_device || system->code().value() == EDQUOT);
  return {.full = full, .reason = full ? std::string() : error.what()};
}

std::string ProblemOf(const std::string& folder, const Stores::Refusal& refusal) {
  if (refusal.full) {
    return fmt::format("Progress cannot be saved: the disk that holds {} is full. Make room on it.", folder);
  }
  return fmt::format("Progress cannot be saved in {} ({}).", folder, refusal.reason);
}

/// Commits what has changed. A flush that was asked for goes on on the file's own thread, and a later call tells if it
/// failed; with `wait`, it has ended by the return.
bool CommitNow(bool wait) {
  State& state = TheState();
  if (!state.file) {
    StoreFile::ForgetChanges(state.contents);
    return true;
  }
  try {
    if (StoreFile::HasChanges(state.contents)) state.file->Commit();
    if (state.flush_wanted) state.file->Synchronise();
    state.flush_wanted = false;
    if (state.copy_wanted) state.file->WriteGoodCopy();
    state.copy_wanted = false;
    // Whether the disk takes a flush that is tried again is known only once it has ended.
    if (state.file->Synchronising(wait) && state.failing) return false;
  } catch (const std::exception& error) {
    state.refusal = RefusalOf(error);
    state.problem = ProblemOf(state.folder, state.refusal);
    if (!std::exchange(state.failing, true)) {
      LogWarning("Progress cannot be saved in {} ({}); the game will keep trying", state.folder, error.what());
    }
    return false;
  }
  state.problem.clear();
  state.refusal = {};
  if (std::exchange(state.failing, false)) LogInfo("Progress is being saved again");
  return true;
}

template <class Integer>
std::optional<Integer> AsInteger(const KeyValueStore::Value* value) {
  // A whole number beyond the kind's range reads as the nearest that it holds: read as the fallback, a count that only
  // grows would start again from nothing.
  if (const auto* integer = std::get_if<std::int64_t>(value)) {
    return static_cast<Integer>(
        std::clamp<std::int64_t>(*integer, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
  }
  if (const auto* real = std::get_if<double>(value); real && std::isfinite(*real) && *real == std::trunc(*real)) {
    return ToInt<Integer>(*real);
  }
  return std::nullopt;
}

}  // namespace

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
  const auto entry = m_values.find(key);
  return entry == m_values.end() ? nullptr : &entry->second;
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : m_values) keys.push_back(entry.first);
  return keys;
}

bool KeyValueStore::GetBool(std::string_view key, bool fallback) const { return GetLong(key, fallback) != 0; }

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  return AsInteger<int>(Find(key)).value_or(fallback);
}

std::int64_t KeyValueStore::GetLong(std::string_view key, std::int64_t fallback) const {
  return AsInteger<std::int64_t>(Find(key)).value_or(fallback);
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  const double value = GetDouble(key, fallback);
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::isfinite(value) ? std::clamp(value, -kLargest, kLargest) : value);
}

double KeyValueStore::GetDouble(std::string_view key, double fallback) const {
  const Value* value = Find(key);
  if (const auto* integer = std::get_if<std::int64_t>(value)) return static_cast<double>(*integer);
  const auto* real = std::get_if<double>(value);
  return real ? *real : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto* text = std::get_if<std::string>(Find(key));
  return text ? *text : std::string(fallback);
}

void KeyValueStore::Set(std::string_view key, Value value) {
  // The file knows only one not-a-number, and its checksum must match what is read back.
  if (auto* real = std::get_if<double>(&value); real && std::isnan(*real)) {
    *real = std::numeric_limits<double>::quiet_NaN();
  }
  if (const Value* present = Find(key); present && *present == value) return;
  m_values.insert_or_assign(std::string(key), std::move(value));
  m_changed.emplace(key);
}

void KeyValueStore::Delete(std::string_view key) {
  const auto entry = m_values.find(key);
  if (entry == m_values.end()) return;
  m_changed.emplace(key);
  m_values.erase(entry);
}

void KeyValueStore::DeleteAll() {
  for (const auto& entry : m_values) m_changed.insert(entry.first);
  m_values.clear();
}

KeyValueStore& Stores::Settings() { return TheState().contents[0]; }
KeyValueStore& Stores::Plain() { return TheState().contents[1]; }
const std::string& Stores::Folder() { return TheState().folder; }
void Stores::Flush() { TheState().flush_wanted = true; }
void Stores::KeepGoodCopy() { TheState().copy_wanted = true; }
const std::string& Stores::Problem() { return TheState().problem; }
const Stores::Refusal& Stores::LastRefusal() { return TheState().refusal; }

void Stores::Open(const std::string& folder) {
  Close();
  State& state = TheState();
  state.file = std::make_unique<StoreFile>(folder, state.contents);
  state.folder = folder;
  KeepGoodCopy();
  Commit();
}

// A test's stores, open or only in memory, go with it.
VANTORA_CLASS_STATE(Stores, ClassState::Reset(Lasting::kProcess, &Stores::Close));

void Stores::Close() {
  Flush();
  CommitNow(true);
  TheState() = {};
}

bool Stores::Commit() { return CommitNow(Frame::QuitRequested()); }

}  // namespace vantora
