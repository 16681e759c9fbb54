/*
 * Keeps the journal that all probes of the program share, along with the reactions keyed by its
 * entries. A callback reaches `Note`, which writes the entry first and then runs its reaction, so
 * what the reaction causes is journalled after it.
 */
#include "support/probe.h"

#include <fmt/format.h>

#include "engine/base/text.h"

namespace vantora {
namespace {

std::vector<std::string> s_journal;

}  // namespace

VANTORA_COMPONENT(Probe);

void Probe::Describe(Type<Probe>& type) {
  type.Field("number", &Probe::number)
      .Field("object", &Probe::object)
      .Field("probes", &Probe::probes)
      .Field("event", &Probe::event)
      .Copied("copied", &Probe::copied)
      .Watch("uncopied", &Probe::uncopied)
      .Message("OnPing", &Probe::OnPing)
      .Message("OnNumber", &Probe::OnNumber)
      .Message("Note", &Probe::Note);
}

std::string Probe::Journal(std::string_view filter) {
  // Empties the journal before filtering: with "a.ping a.start" and the filter "ping", "a.start"
  // is lost to later calls too.
  std::vector<std::string> entries = std::exchange(s_journal, {});
  std::erase_if(entries, [filter](const std::string& entry) { return !Contains(entry, filter); });
  return fmt::format("{}", fmt::join(entries, " "));
}

void Probe::Reset() {
  s_journal.clear();
  s_reactions.clear();
}

void Probe::Note(const std::string& what) {
  const auto reaction = s_reactions.find(s_journal.emplace_back(Name() + "." + what));
  if (reaction != s_reactions.end()) reaction->second(*this);
}

}  // namespace vantora
