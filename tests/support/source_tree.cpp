/*
 * Returns the `VANTORA_SOURCES` macro, which the build must define as text.
 */
#include "support/source_tree.h"

namespace vantora {

std::string SourceTree() { return VANTORA_SOURCES; }

}  // namespace vantora
