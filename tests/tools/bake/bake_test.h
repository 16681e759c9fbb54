#pragma once

#include <gmock/gmock.h>

#include "bake/baker.h"
#include "bake/steps.h"
#include "support/temporary_folder.h"

namespace vantora::bake {

/// A content folder and an output folder, both empty.
class BakeTest : public testing::Test {
 protected:
  BakeResult Bake() { return bake::Bake(ContentSteps(), {m_content.Path(), m_output.Path()}); }
  std::string Output(const std::string& path) const { return m_output.Path() + "/" + path; }

  TemporaryFolder m_content;
  TemporaryFolder m_output;
};

}  // namespace vantora::bake
