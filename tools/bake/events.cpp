#include "bake/events.h"

#include "engine/world/template_expansion.h"

namespace vantora::bake {
namespace {

/// Turns each member that is a list or a record into its own JSON text. Settings have such members in turn.
ContentJson Flattened(ContentJson record) {
  for (ContentJson& member : record) {
    if (member.is_structured()) member = (member.is_object() ? Flattened(member) : member).dump();
  }
  return record;
}

}  // namespace

void BakeEvents(Job& job) {
  ContentJson list = ContentJson::array();
  for (const std::string& path : job.List(job.Source())) {
    ContentJson file = ParseContent(job.Read(path), path);
    if (!file.is_object() || !file["events"].is_array() || !file["defaults"].is_object()) {
      throw ContentError(path + ": expected {\"defaults\": {...}, \"events\": [...]}");
    }
    for (const ContentJson& event : file["events"]) {
      if (!event.is_object()) throw ContentError(path + ": an event must be a record, not " + event.dump());
      ContentJson row = file["defaults"];
      row.update(event);
      list.push_back(Flattened(row).dump());
    }
  }
  job.Write("texts/" + job.Name() + ".json", list.dump(1));
}

}  // namespace vantora::bake
