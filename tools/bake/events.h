#pragma once

#include "bake/job.h"

namespace vantora::bake {

/// Joins the files of events/NAME/, in order of name, into the text NAME. The game reads a list of events as JSON texts
/// inside JSON texts, which nobody could write or review by hand.
void BakeEvents(Job& job);

}  // namespace vantora::bake
