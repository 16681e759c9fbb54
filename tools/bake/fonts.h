#pragma once

#include "bake/job.h"

namespace vantora::bake {

/// Copies a font's description, and puts the system's files for the faces that it names beside it.
void BakeFont(Job& job);

/// The full path of an installed font file; empty if there is none of that name.
std::string FindSystemFont(const std::string& file_name);

}  // namespace vantora::bake
