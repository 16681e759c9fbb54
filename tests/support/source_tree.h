#pragma once

#include <string>

namespace vantora {

/// The folder of the sources that the tests were built from, for a test that reads the content or the code as they
/// stand there. Only the file behind this is given that path, so that every other file compiles the same in any clone
/// of the tree, and the compiler's cache can serve one clone what it compiled for another.
std::string SourceTree();

}  // namespace vantora
